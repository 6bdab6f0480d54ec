/*
 * Keeps a history row for each run from its start. startHistoryRow inserts it marked kUnfinished,
 * finishHistoryRow completes it, dropHistoryRow deletes it, and closeUnfinishedRuns marks rows
 * left by a killed run as failed. All four select the run's rows with the same condition and
 * bindings, and none touches the database when p_zutShrani is false.
 */
#include "runlog/unfinished_runs.h"

#include "db/oracle_query.h"

namespace zut::runlog {
namespace {

// The run's own rows: of the kind, unfinished, and in several installations the user's.
std::string whereUnfinished(const HistoryOwner& owner) {
    // With several installations this gives " where vrstazut=:vrstazut and napakezut='X' and
    // user_zut=:user_zut"; without them the user part is left out.
    return std::string(" where vrstazut=:vrstazut and napakezut='") + kUnfinished + "'" +
           (owner.currMoreInstall ? " and user_zut=:user_zut" : "");
}

// Declares exactly the variables whereUnfinished names: user_zut only with currMoreInstall, so the
// text and the bindings must change together.
void bindOwner(db::TOracleStatement& statement, const HistoryOwner& owner) {
    statement.DeclareVariable("vrstazut", 5);
    statement.SetVariable("vrstazut", owner.kind);
    if (owner.currMoreInstall) {
        statement.DeclareVariable("user_zut", 5);
        statement.SetVariable("user_zut", owner.currUser);
    }
}

}  // namespace

std::vector<UnfinishedRun> closeUnfinishedRuns(const RunHistory& history,
                                               db::TOracleSession& session,
                                               const HistoryOwner& owner) {
    std::vector<UnfinishedRun> found;
    if (!history.p_zutShrani) {
        return found;
    }
    db::TOracleDataSet rows(session);
    rows.SetSQL("select user_zut, to_char(datumzut,'DD.MM.YYYY HH24:MI') zacetek from "
                "olma_util.olma_zut" +
                whereUnfinished(owner) + " order by datumzut");
    bindOwner(rows, owner);
    rows.Open();
    for (; !rows.Eof(); rows.Next()) {
        found.push_back({rows.FieldByName("user_zut").AsString(),
                         rows.FieldByName("zacetek").AsString()});
    }
    rows.Close();
    // With no unfinished rows, no update runs and nothing is committed.
    if (found.empty()) {
        return found;
    }
    db::TOracleQuery failed(session);
    // Uses the same condition as the select, so under the run locks it marks exactly the rows
    // returned.
    failed.SetSQL("update olma_util.olma_zut set napakezut='D'" + whereUnfinished(owner));
    bindOwner(failed, owner);
    failed.Execute();
    session.Commit();
    return found;
}

void startHistoryRow(const RunHistory& history, db::TOracleDataSet& quDyn1,
                     db::TOracleQuery& quUpdateOlma_zut, const HistoryOwner& owner) {
    // Duration 0 and the mark kUnfinished; the time written is the start minute.
    shranivOLMAZUT(history, quDyn1, quUpdateOlma_zut, owner.currUser, owner.kind,
                   std::string(1, kUnfinished), 0);
}

void finishHistoryRow(const RunHistory& history, db::TOracleSession& session,
                      const HistoryOwner& owner, std::string_view napaka, std::int64_t seconds) {
    if (!history.p_zutShrani) {
        return;
    }
    db::TOracleQuery finished(session);
    // Updates every row still unfinished for the owner; after closeUnfinishedRuns and
    // startHistoryRow, that is only the run's own row.
    finished.SetSQL(
        "update olma_util.olma_zut set "
        "datumzut=to_date(to_char(sysdate,'DD.MM.YYYY HH24:MI'),'DD.MM.YYYY HH24:MI'), "
        "napakezut=:napakezut, izvajazut=:izvajazut" +
        whereUnfinished(owner));
    bindOwner(finished, owner);
    finished.DeclareVariable("napakezut", 5);
    finished.SetVariable("napakezut", std::string(napaka));
    finished.DeclareVariable("izvajazut", 3);
    finished.SetVariable("izvajazut", seconds);
    finished.Execute();
    session.Commit();
}

void dropHistoryRow(const RunHistory& history, db::TOracleSession& session,
                    const HistoryOwner& owner) {
    if (!history.p_zutShrani) {
        return;
    }
    db::TOracleQuery drop(session);
    // Deletes only rows still unfinished, so a row that finishHistoryRow has already completed
    // stays.
    drop.SetSQL("delete from olma_util.olma_zut" + whereUnfinished(owner));
    bindOwner(drop, owner);
    drop.Execute();
    session.Commit();
}

}  // namespace zut::runlog
