/*
 * Writes and reads rows of OLMA_UTIL.OLMA_ZUT. prepareHistoryInsert must set up quUpdateOlma_zut
 * before shranivOLMAZUT binds and runs it. preberiZadnjeRefresh fills RunHistory with the latest
 * successful refresh of each kind, and najdizadnjiRefresh looks one up there. Every database step
 * except the preparation is skipped when p_zutShrani is false.
 */
#include "runlog/run_history.h"

namespace zut::runlog {

void prepareHistoryInsert(db::TOracleQuery& quUpdateOlma_zut) {
    quUpdateOlma_zut.ClearSQL();
    quUpdateOlma_zut.AddSQL("insert into olma_util.olma_zut");
    quUpdateOlma_zut.AddSQL("(datumzut,user_zut,vrstazut,napakezut,izvajazut)");
    quUpdateOlma_zut.AddSQL("values");
    quUpdateOlma_zut.AddSQL("(:datumzut,:user_zut,:vrstazut,:napakezut,:izvajazut)");
    // Variables left from an earlier text are dropped, so the statement holds exactly these five.
    quUpdateOlma_zut.DeleteVariables();
    quUpdateOlma_zut.DeclareVariable("datumzut", 12);
    quUpdateOlma_zut.DeclareVariable("user_zut", 5);
    quUpdateOlma_zut.DeclareVariable("vrstazut", 5);
    quUpdateOlma_zut.DeclareVariable("napakezut", 5);
    quUpdateOlma_zut.DeclareVariable("izvajazut", 3);
}

void shranivOLMAZUT(const RunHistory& history, db::TOracleDataSet& quDyn1,
                    db::TOracleQuery& quUpdateOlma_zut, const std::string& currUser,
                    std::string_view vrsta, std::string_view napaka, std::int64_t seconds) {
    if (!history.p_zutShrani) {
        return;
    }
    quDyn1.Close();
    quDyn1.ClearSQL();
    quDyn1.DeleteVariables();
    // The end time is the database clock cut to the minute by the round trip through text:
    // 14:37:52 becomes 14:37.
    quDyn1.AddSQL(
        "select to_date(to_char(sysdate,'DD.MM.YYYY HH24:MI'),'DD.MM.YYYY HH24:MI') datum from "
        "dual  ");
    quDyn1.Open();
    const db::DateTime end = quDyn1.FieldByName("datum").AsDateTime();
    quDyn1.Close();
    quUpdateOlma_zut.SetVariable("datumzut", end);
    quUpdateOlma_zut.SetVariable("user_zut", currUser);
    quUpdateOlma_zut.SetVariable("vrstazut", std::string(vrsta));
    quUpdateOlma_zut.SetVariable("napakezut", std::string(napaka));
    quUpdateOlma_zut.SetVariable("izvajazut", seconds);
    quUpdateOlma_zut.Execute();
    // The commit covers the whole session, so anything else that session holds uncommitted is
    // committed with the row.
    quUpdateOlma_zut.Session().Commit();
}

void preberiZadnjeRefresh(RunHistory& history, db::TOracleDataSet& quDyn1) {
    if (!history.p_zutShrani) {
        return;
    }
    quDyn1.Close();
    quDyn1.ClearSQL();
    quDyn1.DeleteVariables();
    // For each kind present, the rows whose time equals that kind's latest 'N' row; two such rows
    // in the same minute both come back.
    quDyn1.AddSQL(
        "select vrstazut,to_char(datumzut,'DD.MM.YYYY HH24:MI') datumzut  from olma_util.olma_zut "
        "vrs  where vrstaZut "
        "in (select vrstaZut from olma_util.olma_zut group by vrstazut)        and "
        "datumzut=(select max(datumzut) "
        "from olma_util.olma_zut where vrstazut=vrs.vrstaZut            and napakezut='N')");
    quDyn1.Open();
    // The table grows with every call, as it always has; nothing read is dropped, so a long
    // process with many REPLIKACIJA commands keeps every entry.
    for (; !quDyn1.Eof(); quDyn1.Next()) {
        history.p_aRefrZadnji.emplace_back(quDyn1.FieldByName("vrstaZut").AsString(),
                                           quDyn1.FieldByName("datumZut").AsString());
        ++history.p_refrZadnji;
    }
    quDyn1.Close();
}

// Returns the first exact match, case included, so an earlier read of a kind wins over a later
// one.
std::string najdizadnjiRefresh(const RunHistory& history, std::string_view vrsta) {
    for (const auto& [kind, date] : history.p_aRefrZadnji) {
        if (kind == vrsta) {
            return date;
        }
    }
    // Returned when the kind was never read, also when the history was unavailable.
    return "1.1.1900";
}

}  // namespace zut::runlog
