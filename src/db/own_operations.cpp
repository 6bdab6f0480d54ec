/*
 * Builds and runs the program's own statements on datasets and queries the caller passes in,
 * clearing their earlier text and variables first. Values placed in SQL text go through
 * sqlLiteral. Texts naming schema users go through zamenjave with a SchemaUsers, which
 * NapolniMUuser fills. Depending on the function, failures are shown through ShowMessage, ignored
 * or raised to the caller.
 */
#include "db/own_operations.h"

#include "db/database_error.h"

namespace zut::db {

void NapolniMUuser(SchemaUsers& users, TOracleDataSet& query, const std::string& currServer,
                   const std::string& currUser, bool currMoreInstall) {
    // The defaults are set before any check, so they stand when there is a single installation or
    // when the table has no row for the user.
    users.currInstanceAs = currServer;
    users.currUserAsVork = "VORK";
    users.currUserAsPelkor = "PELKOR";
    if (!currMoreInstall) {
        return;
    }
    query.Close();
    query.ClearSQL();
    query.DeleteVariables();
    query.AddSQL("select * from OLMA_UTIL.OLMA_INSTALATIONS where userName=" +
                 sqlLiteral(currUser));
    query.Open();
    // Only the first matching row is read; any others are ignored.
    if (!query.Eof()) {
        users.currInstanceAs = query.FieldByName("INSTANCE").AsString();
        users.currUserAsVork = query.FieldByName("USER_VORK").AsString();
        users.currUserAsPelkor = query.FieldByName("USER_PELKOR").AsString();
    }
    query.Close();
}

void preklopiTrigerje(bool replicationOn, const std::string& upor, const std::string& tabela,
                      const std::string& action, TOracleDataSet& quTmp, TOracleQuery& quTemporary,
                      const ShowMessage& show) {
    if (!replicationOn) {
        return;
    }
    quTmp.Close();
    quTmp.ClearSQL();
    quTmp.DeleteVariables();
    quTmp.AddSQL("select trigger_name from dba_triggers where table_owner=" + sqlLiteral(upor) +
                 " and table_name=" + sqlLiteral(tabela));
    try {
        quTmp.Open();
    } catch (const DatabaseError&) {
        // The statement text is shown, not the database's message, and the function returns
        // without switching anything.
        show(quTmp.GetSQL());
        quTmp.Close();
        return;
    }
    // An error from Execute leaves this loop with quTmp still open on the current trigger.
    for (; !quTmp.Eof(); quTmp.Next()) {
        quTemporary.ClearSQL();
        quTemporary.DeleteVariables();
        // The trigger name is put into the text as read, unquoted and without its owner.
        quTemporary.AddSQL("alter trigger " + quTmp.FieldByName("trigger_name").AsString() + " " +
                           action);
        quTemporary.Execute();
    }
    quTmp.Close();
}

void nastaviLogParam(TOracleSession& session, TOracleDataSet& quDyn1, const SchemaUsers& users) {
    if (!session.Connected()) {
        return;
    }
    try {
        quDyn1.Close();
        quDyn1.DeleteVariables();
        quDyn1.SetSQL(
            zamenjave("begin \n vork.pckLogParam.initParam('QAL'); \nend; ", "SQL", users));
        quDyn1.Open();
        quDyn1.Close();
    } catch (const DatabaseError&) {
        quDyn1.Close();  // the logging user code is a convenience; work goes on without it
    }
}

void LargeRollbackSegment::toggle(TOracleQuery& quTemporary, const std::string& currLargeRBName,
                                  bool interactive, const ShowMessage& show) {
    // checked means the segment is on, so the block asks for the opposite state: checked gives
    // OFFLINE, unchecked gives ONLINE.
    const std::string state = checked ? "OFFLINE" : "ONLINE";
    quTemporary.ClearSQL();
    quTemporary.DeleteVariables();
    quTemporary.AddSQL("begin");
    quTemporary.AddSQL("olma_util.activateLARGERB(" + sqlLiteral(currLargeRBName) + ",'" + state +
                       "');");
    quTemporary.AddSQL("end;");
    try {
        quTemporary.Execute();
    } catch (const DatabaseError&) {
        show("ERROR ON PUTING LARGE RB " + state);
        return;
    }
    // The mark flips only after the block has run without error.
    checked = !checked;
    if (interactive) {
        show("LARGE RB is " + state);
    }
}

std::string sequenceBlock(const std::string& table) {
    return "begin :naslednji:=vork.getSequence(" + sqlLiteral(table) + "); end;";
}

std::string sequenceCall(const std::string& table) {
    return "vork.getSequence(" + sqlLiteral(table) + ")";
}

std::int64_t nextKey(TOracleDataSet& dataset, const std::string& table, const SchemaUsers& users) {
    dataset.Close();
    dataset.DeleteVariables();
    dataset.SetSQL(zamenjave(sequenceBlock(table), "SQL", users));
    // The variable is declared after DeleteVariables cleared the old ones. Type 3 makes the output
    // an integer.
    dataset.DeclareVariable("naslednji", 3);
    // Opening runs the block, which yields no rows; the key is read from the output variable
    // afterwards.
    dataset.Open();
    const std::int64_t key = valueAsInteger(dataset.GetVariable("naslednji"));
    dataset.Close();
    return key;
}

}  // namespace zut::db
