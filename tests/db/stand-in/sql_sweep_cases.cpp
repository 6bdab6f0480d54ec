// The session layer's own texts (the column dictionary, the history dataset, the installation
// of the logon user, trigger switching, the logging user code, the large rollback segment),
// the run history, the script runner's installation list, the structure files' column check
// and the structure editors' dictionary queries; and the whole table of the sweep.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {

// Builds the cases for the session layer, the run history, the command scripts, the structure
// files and the structure editors. Each call returns a fresh vector, so the caller may move its
// elements out. Fields left out keep the defaults of SweepCase, a Query with no binds and no
// setup. An explicit empty rows vector, as for the run history dataset, states that the query
// gives no rows. Bind types use the codes of SweepBind: 5 for a string, 12 for a date written as
// DD.MM.YYYY HH:MM:SS text, and 3 for an integer.
std::vector<SweepCase> sessionAndDictionaryCases() {
    // In the latest-refresh case SKS has three runs, and the one of 03.03 failed ('D'), so SKS
    // appears with 02.03 09:30. OBR has only a failed run and is absent, and VORK.KA060AK0 has one
    // successful run; the order is left to the database. The installations case inserts index 3
    // before 2, so order by userIndex must put KLINIKA2's users first. The enabling case disables
    // the trigger in its setup, so the ENABLED read afterwards comes from the text itself.
    return {
        {.name = "session layer: column dictionary of a table (also DBF structures and the "
                 "structure editors)",
         .lines = {"select * from all_tab_columns where owner=:upor and table_name=:tabela",
                   "order by column_id"},
         .binds = {{"TABELA", 5, "KA000HED"}, {"UPOR", 5, "VORK"}},
         .columns = {"COLUMN_NAME", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE"},
         .rows = std::vector<std::string>{"SIFRA000|VARCHAR2|10||", "DOL__000|NUMBER|22|4|0",
                                          "DESC_000|VARCHAR2|60||", "TYPE_000|CHAR|1||",
                                          "PROD1000|VARCHAR2|20||", "PROD2000|VARCHAR2|20||",
                                          "PROD3000|VARCHAR2|20||", "PROD4000|VARCHAR2|20||",
                                          "STAT_000|CHAR|1||", "DATUMIPL|DATE|7||",
                                          "USER_IPL|VARCHAR2|10||"}},

        {.name = "session layer: the run history dataset, opened at logon",
         .lines = {"select * from olma_util.olma_zut"},
         .columns = {"VRSTAZUT"},
         .rows = std::vector<std::string>{}},

        {.name = "session layer: the installation of the logon user",
         .lines = {"select * from OLMA_UTIL.OLMA_INSTALATIONS where userName='KLINIKA2'"},
         .setup = {"insert into olma_util.olma_instalations (username, instance, user_vork, "
                   "pass_vork, user_pelkor, pass_pelkor, userindex) values ('KLINIKA2', 'CILJ', "
                   "'VORK2', 'GESLO2', 'PELKOR2', 'GESLO3', 2)"},
         .columns = {"INSTANCE", "USER_VORK", "USER_PELKOR"},
         .rows = std::vector<std::string>{"CILJ|VORK2|PELKOR2"}},

        {.name = "session layer: the triggers of a table before switching them",
         .lines = {"select trigger_name from dba_triggers where table_owner='VORK' and "
                   "table_name='KA061GRP'"},
         .rows = std::vector<std::string>{"BTKA061GRP"}},

        {.name = "session layer: a trigger switched off",
         .kind = SweepKind::Statement,
         .lines = {"alter trigger BTKA061GRP DISABLE"},
         .after = "select status from dba_triggers where trigger_name='BTKA061GRP'",
         .afterRows = {"DISABLED"}},

        {.name = "session layer: a trigger switched on again",
         .kind = SweepKind::Statement,
         .lines = {"alter trigger BTKA061GRP ENABLE"},
         .setup = {"alter trigger BTKA061GRP DISABLE"},
         .after = "select status from dba_triggers where trigger_name='BTKA061GRP'",
         .afterRows = {"ENABLED"}},

        {.name = "session layer: the logging user code",
         .kind = SweepKind::Block,
         .lines = {"begin ", " vork.pckLogParam.initParam('QAL'); ", "end; "},
         .after = "select vork.pckLogParam.getUser from dual",
         .afterRows = {"QAL"},
         .otherInstallation = true},

        {.name = "session layer: the large rollback segment switched on",
         .kind = SweepKind::ExecutedBlock,
         .lines = {"begin", "olma_util.activateLARGERB('LARGERB','ONLINE');", "end;"}},

        {.name = "session layer: the large rollback segment switched off",
         .kind = SweepKind::ExecutedBlock,
         .lines = {"begin", "olma_util.activateLARGERB('LARGERB','OFFLINE');", "end;"}},

        {.name = "run history: a refresh recorded",
         .kind = SweepKind::Statement,
         .lines = {"insert into olma_util.olma_zut",
                   "(datumzut,user_zut,vrstazut,napakezut,izvajazut)", "values",
                   "(:datumzut,:user_zut,:vrstazut,:napakezut,:izvajazut)"},
         .binds = {{"datumzut", 12, "15.03.2024 13:45:00"},
                   {"user_zut", 5, "VORK"},
                   {"vrstazut", 5, "SKS"},
                   {"napakezut", 5, "N"},
                   {"izvajazut", 3, "59"}},
         .rowsProcessed = 1,
         .after = "select to_char(datumzut,'DD.MM.YYYY HH24:MI:SS'),user_zut,vrstazut,napakezut,"
                  "izvajazut from olma_util.olma_zut",
         .afterRows = {"15.03.2024 13:45:00|VORK|SKS|N|59"},
         .otherInstallation = true},

        {.name = "run history: server time of the end of a run, to the minute",
         .lines = {"select to_date(to_char(sysdate,'DD.MM.YYYY HH24:MI'),'DD.MM.YYYY HH24:MI') "
                   "datum from dual  "},
         .columns = {"DATUM"},
         .someRows = true},

        {.name = "run history: the latest successful refresh of every kind",
         .lines = {"select vrstazut,to_char(datumzut,'DD.MM.YYYY HH24:MI') datumzut  from "
                   "olma_util.olma_zut vrs  where vrstaZut in (select vrstaZut from "
                   "olma_util.olma_zut group by vrstazut)        and datumzut=(select "
                   "max(datumzut) from olma_util.olma_zut where vrstazut=vrs.vrstaZut            "
                   "and napakezut='N')"},
         .setup = {"insert into olma_util.olma_zut values (to_date('01.03.2024 08:00','DD.MM.YYYY "
                   "HH24:MI'), 'VORK', 'SKS', 'N', 12)",
                   "insert into olma_util.olma_zut values (to_date('02.03.2024 09:30','DD.MM.YYYY "
                   "HH24:MI'), 'VORK', 'SKS', 'N', 14)",
                   "insert into olma_util.olma_zut values (to_date('03.03.2024 10:00','DD.MM.YYYY "
                   "HH24:MI'), 'VORK', 'SKS', 'D', 3)",
                   "insert into olma_util.olma_zut values (to_date('04.03.2024 11:00','DD.MM.YYYY "
                   "HH24:MI'), 'VORK', 'OBR', 'D', 5)",
                   "insert into olma_util.olma_zut values (to_date('05.03.2024 12:15','DD.MM.YYYY "
                   "HH24:MI'), 'VORK', 'VORK.KA060AK0', 'N', 7)"},
         .columns = {"VRSTAZUT", "DATUMZUT"},
         .rows = std::vector<std::string>{"SKS|02.03.2024 09:30", "VORK.KA060AK0|05.03.2024 12:15"},
         .unordered = true},

        {.name = "command scripts: the installations of a shared database",
         .lines = {"select * from OLMA_UTIL.OLMA_INSTALATIONS order by userIndex"},
         .setup = {"insert into olma_util.olma_instalations values ('KLINIKA3', 'CILJ', 'VORK3', "
                   "'G3', 'PELKOR3', 'P3', 3)",
                   "insert into olma_util.olma_instalations values ('KLINIKA2', 'CILJ', 'VORK2', "
                   "'G2', 'PELKOR2', 'P2', 2)"},
         .columns = {"USER_VORK", "PASS_VORK", "USER_PELKOR", "PASS_PELKOR", "INSTANCE"},
         .rows = std::vector<std::string>{"VORK2|G2|PELKOR2|P2|CILJ", "VORK3|G3|PELKOR3|P3|CILJ"}},

        {.name = "structure files: the column check finds a column",
         .lines = {"select count(*) obstaja from dba_tab_columns where owner=:lastnik  and "
                   "table_name=:tabela and column_name=:kolona"},
         .binds = {{"lastnik", 5, "VORK"}, {"tabela", 5, "KA060AK0"}, {"kolona", 5, "CODE_060"}},
         .columns = {"OBSTAJA"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "structure files: the column check misses a column",
         .lines = {"select count(*) obstaja from dba_tab_columns where owner=:lastnik  and "
                   "table_name=:tabela and column_name=:kolona"},
         .binds = {{"lastnik", 5, "VORK"}, {"tabela", 5, "KA060AK0"}, {"kolona", 5, "NAZIV"}},
         .columns = {"OBSTAJA"},
         .rows = std::vector<std::string>{"0"}},

        {.name = "structure editors: the users",
         .lines = {"select username from all_users", "order by userName"},
         .rows = std::vector<std::string>{"OLMA_UTIL", "PELKOR", "VORK"}},

        {.name = "structure editors: the tables of an owner",
         .lines = {"select table_name from all_tables where owner=:upor", "order by table_name"},
         .binds = {{"upor", 5, "VORK"}},
         .someRows = true},
    };
}

// Gathers the cases of every family into one vector, in the order of the family list, so the
// session layer's cases come first and the group import's last. Case names are not checked for
// duplicates.
const std::vector<SweepCase>& sweepCases() {
    // The function-local static is built on the first call only, and the language guards its
    // initialisation against concurrent first calls. Later calls return the same vector, which
    // lives until the program ends.
    static const std::vector<SweepCase> cases = [] {
        std::vector<SweepCase> all;
        // Each family name decays to a pointer to a function taking nothing and returning a vector
        // of cases, so auto deduces an initializer list of such pointers. A new family has to be
        // declared in the header and listed here as well.
        for (auto family :
             {sessionAndDictionaryCases, generalTableCases, codeListAndPrintFormCases,
              parameterAndAnalysisCases, palletCases, groupExportCases, groupImportCases}) {
            // family() returns a temporary vector that the range-for binds to a reference and
            // keeps alive for the whole loop, so its elements may be moved from.
            for (SweepCase& c : family()) {
                // Moving hands over each case's strings and vectors without copying them.
                all.push_back(std::move(c));
            }
        }
        return all;
    }();
    return cases;
}

}  // namespace zut::db::standin::sweep
