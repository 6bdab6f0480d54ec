// Groups and activities import: the trigger statements around every table, the lookups,
// existence queries, inserts (ids drawn inside the insert, dates of the DBF files without
// dots) and updates of the ten tables, and the link clean-up that deletes rows through the
// dataset. Lookups that other families share are swept once, under the family that names
// them first.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// The target installation: group NEGA with activities A100 and A200 and department INT, codes
// HB and KKS (KKS the parent of HB) with laboratory settings and a service of HB; an
// inactive department OLD. Triggers off, as the import has them while it writes.
const std::vector<std::string> kTarget = {
    "alter trigger vork.btka061grp disable",
    "alter trigger vork.btka060ak0 disable",
    "alter trigger vork.btpo061spg disable",
    "alter trigger vork.btka055hc0 disable",
    "alter trigger vork.btpo065hc0 disable",
    "alter trigger vork.bt055shc disable",
    "alter trigger vork.btka062nhc disable",
    "alter trigger vork.btka055lab disable",
    "alter trigger vork.btka062nhh disable",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(10,'INT','Interna','1')",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(11,'OLD','Stara interna','0')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061,type_061,stat_061,datumipl) values "
    "(1,'NEGA','Nega','H','1',to_date('05.03.2021 13:45:10','DD.MM.YYYY HH24:MI:SS'))",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060,sifra031) values "
    "(100,'A100','Pregled','1',10)",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(200,'A200','Kontrola','1')",
    "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (1,1,100)",
    "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (2,1,200)",
    "insert into vork.po061spg (idpo_061,sifra061,sifra031,ordr_061) values (1,1,10,1)",
    "insert into vork.po061spg (idpo_061,sifra061,sifra031,ordr_061) values (2,1,11,2)",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(55,'HB','Hemoglobin','1')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(56,'KKS','Krvna slika','1')",
    "insert into vork.po065hc0 (idpo_065,sifra061,sifra055,ordin065) values (1,1,55,1)",
    "insert into vork.po065hc0 (idpo_065,sifra061,sifra055,ordin065) values (2,1,56,2)",
    "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055) values (1,56,55,1)",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (11,'S11','Pregled')",
    "insert into vork.ka062nhc (sifra062,sifra060,sifra011,kol1_062,stat_062) values "
    "(1,100,11,1,'1')",
    "insert into vork.ka055lab (sifra055,ref__055,refmi055) values (55,'120-160',120)",
    "insert into vork.ka062nhh (sifra062,sifra055,sifra011,kol1_062,stat_062) values "
    "(2,55,11,1,'1')"};

// The date and user of the source's row, as the DBF file carries them.
const std::vector<SweepBind> kStamp = {{"DATUMIPL", 5, "05032021 13:45:10"},
                                       {"USER_IPL", 5, "ANA"}};

// Appends the two stamp binds, DATUMIPL and then USER_IPL, behind the binds a case lists itself,
// and returns the longer list. The parameter is taken by value, so each call works on its own copy
// of the braced list and kStamp is only read. Example: the group insert passes seven binds and
// gets nine back, the eighth DATUMIPL with "05032021 13:45:10" and the ninth USER_IPL with "ANA".
// Its after-query expects "05.03.2021 13:45:10" and "ANA", so each stamped case also checks that a
// date without dots is read through the dotted to_date mask.
std::vector<SweepBind> stamped(std::vector<SweepBind> binds) {
    // Inserting at end() keeps the case's own binds in their written order and puts the stamp pair
    // last. Every stamped case therefore carries the same date and user, and an after-row that
    // shows ANA or the 05.03.2021 date traces back to kStamp.
    binds.insert(binds.end(), kStamp.begin(), kStamp.end());
    // Every call sits directly in a .binds member of a designated initializer, so the returned
    // vector becomes that member.
    return binds;
}

// "ALTER TRIGGER VORK.BTKA061GRP DISABLE" and its ENABLE, run as written.
std::vector<SweepCase> triggerSwitches(const std::string& trigger) {
    // Collects exactly two cases for one trigger name. The name is expected in upper case because
    // it is spliced both into the statement and into the trigger_name literal of the after-query
    // against dba_triggers, where owner is also matched as 'VORK'.
    std::vector<SweepCase> cases;
    // Runs with off true first, so for each trigger the DISABLE case comes before the ENABLE case.
    // Example: for BTKA061GRP it yields "groups refresh: triggers off, BTKA061GRP", which runs
    // ALTER TRIGGER VORK.BTKA061GRP DISABLE and expects DISABLED. It then yields "groups refresh:
    // triggers on, BTKA061GRP", which runs the ENABLE and expects ENABLED.
    for (const bool off : {true, false}) {
        // The off case has an empty setup. The on case first disables the same trigger in its
        // setup, so the ENABLE has a state to change, and the ENABLED row reflects the statement
        // rather than the state the trigger started in. Neither case loads kTarget, because both
        // read back only the trigger status.
        cases.push_back(
            {.name = "groups refresh: triggers " + std::string(off ? "off" : "on") + ", " + trigger,
             .kind = SweepKind::Statement,
             .lines = {"ALTER TRIGGER VORK." + trigger + (off ? " DISABLE" : " ENABLE")},
             .setup = off ? std::vector<std::string>{}
                          : std::vector<std::string>{"alter trigger vork." + trigger + " disable"},
             .after = "select status from dba_triggers where owner='VORK' and trigger_name='" +
                      trigger + "'",
             .afterRows = {off ? "DISABLED" : "ENABLED"}});
    }
    // Two cases, off then on. groupImportCases moves them into its own list, so nothing here is
    // kept.
    return cases;
}

// Declared here so that groupImportCases, which is defined outside the anonymous namespace just
// below, can call it. The definition further down reopens the anonymous namespace of the same
// translation unit, which is the same namespace, so the declaration and the definition name one
// function with internal linkage. In its SQL text, adjacent string literals with no comma between
// them join at compile time into one element of .lines. That is why an element can split an
// identifier such as TYPE_061 across two literals, and why adding a comma there would break the
// statement in two.
std::vector<SweepCase> tableCases();

}  // namespace

// Builds the whole groups and activities sweep in a fixed order. First come two trigger cases for
// each of nine triggers, eighteen in all, then the thirty-six table cases, fifty-four cases
// altogether. The trigger cases need no rows. Table cases that read, update or delete existing
// rows name kTarget in their own setup. The inserts that draw an id list only the disable of their
// table's trigger.
std::vector<SweepCase> groupImportCases() {
    // Filled only by moving cases in, first from the trigger loop and then from tableCases.
    std::vector<SweepCase> cases;
    // The nine names match the nine disable statements at the head of kTarget, in the same order.
    // Each const char* becomes a temporary std::string for the const std::string& parameter of
    // triggerSwitches.
    for (const char* trigger :
         {"BTKA061GRP", "BTKA060AK0", "BTPO061SPG", "BTKA055HC0", "BTPO065HC0", "BT055SHC",
          "BTKA062NHC", "BTKA055LAB", "BTKA062NHH"}) {
        // triggerSwitches returns a temporary vector. The range-for keeps that vector alive for
        // the whole loop, and the non-const reference lets each case be moved out instead of
        // copied.
        for (SweepCase& c : triggerSwitches(trigger)) {
            // The move takes over the case's strings and vectors. The moved-from cases are
            // destroyed with the temporary vector when the inner loop ends.
            cases.push_back(std::move(c));
        }
    }
    // The table cases come after every trigger case, in the order tableCases lists them, with the
    // same move out of a temporary as above.
    for (SweepCase& c : tableCases()) {
        cases.push_back(std::move(c));
    }
    // Returning the local vector moves it out at worst; the cases are not copied.
    return cases;
}

namespace {

// Builds the table cases in four shapes. Lookups have no kind and load kTarget; .rows gives,
// joined by '|', the expected values of the columns named in .columns, or of the single selected
// column when none are named. For example, the group lookup by NEGA must give SIFRA061 1 and
// DATIPL "05.03.2021 13:45:10". Inserts drawing ids through vork.getSequence only disable their
// table's trigger, or have no setup for po061grp, and expect one row with an id above zero.
// Updates load kTarget, expect rowsProcessed 1 and read the row back by key. Clean-ups delete
// through the dataset.
std::vector<SweepCase> tableCases() {
    // Several cases pin edge cases of kTarget. Department OLD has stat_031 '0', so the active-only
    // lookup returns no row, yet the department-of-a-group lookup, which has no status filter,
    // still finds link 2 to department 11. The activity update binds an empty SIFRA031 and expects
    // an empty column where kTarget had 10. The group update binds "06032021" and expects
    // "06.03.2021". The laboratory and code-service cases bind decimals such as 3.5, 0.25 and 1.5.
    // Each clean-up locks group 1's two links, deletes the first fetched row and expects a count
    // of 1.
    return {
        {.name = "groups refresh: group by its code",
         .lines = {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka061grp grp where code_061=:code_061 order by stat_061 desc"},
         .binds = {{"CODE_061", 5, "NEGA"}},
         .setup = kTarget,
         .columns = {"SIFRA061", "DATIPL"},
         .rows = std::vector<std::string>{"1|05.03.2021 13:45:10"}},

        {.name = "groups refresh: group insert drawing its id",
         .kind = SweepKind::Statement,
         .lines =
             {"insert into vork.ka061grp",
              " (SIFRA061, DESC_061, LEVEL231, CODE_061, EMPTY061, DATUMIPL, USER_IPL,",
              "  TYPE_061, STAT_061,SIFRA038)", "  values",
              " (vork.getSequence('KA061GRP'),:DESC_061,:LEVEL231,:CODE_061,:EMPTY061,to_date(:"
              "DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,",
              "  :TYPE_061,:STAT_061,:SIFRA038)"},
         .binds = stamped({{"DESC_061", 5, "Nega na domu"},
                           {"LEVEL231", 5, "2"},
                           {"CODE_061", 5, "NEGAD"},
                           {"EMPTY061", 5, "N"},
                           {"TYPE_061", 5, "H"},
                           {"STAT_061", 5, "1"},
                           {"SIFRA038", 3, ""}}),
         .setup = {"alter trigger vork.btka061grp disable"},
         .rowsProcessed = 1,
         .after =
             "select code_061,to_char(datumipl,'DD.MM.YYYY HH24:MI:SS'),user_ipl,type_061 from "
             "vork.ka061grp where sifra061>0",
         .afterRows = {"NEGAD|05.03.2021 13:45:10|ANA|H"},
         .otherInstallation = true},

        {.name = "groups refresh: group update",
         .kind = SweepKind::Statement,
         .lines =
             {"update vork.ka061grp set ",
              " DESC_061=:DESC_061, LEVEL231=:LEVEL231, CODE_061=:CODE_061, EMPTY061=:EMPTY061,",
              "  DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL,TYPE_"
              "061=:TYPE_061, STAT_061=:STAT_061,SIFRA038=:SIFRA038 ",
              " WHERE SIFRA061=:SIFRA061"},
         .binds = {{"DESC_061", 5, "Nega bolnikov"},
                   {"LEVEL231", 5, ""},
                   {"CODE_061", 5, "NEGA"},
                   {"EMPTY061", 5, "N"},
                   {"DATUMIPL", 5, "06032021"},
                   {"USER_IPL", 5, "ANA"},
                   {"TYPE_061", 5, "H"},
                   {"STAT_061", 5, "1"},
                   {"SIFRA038", 3, "3"},
                   {"SIFRA061", 3, "1"}},
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select desc_061,datumipl,user_ipl,sifra038 from vork.ka061grp where sifra061=1",
         .afterRows = {"Nega bolnikov|06.03.2021|ANA|3"}},

        {.name = "groups refresh: an inactive department is not found for an activity",
         .lines = {"select sifra031 from vork.kr031org where code_031=:code_031 and stat_031='1'"},
         .binds = {{"CODE_031", 5, "OLD"}},
         .setup = kTarget,
         .rows = std::vector<std::string>{}},

        {.name = "groups refresh: activity by its code",
         .lines = {"select ak.*,to_char(ak.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka060ak0 ak where code_060=:code_060 order by stat_060 desc"},
         .binds = {{"CODE_060", 5, "A100"}},
         .setup = kTarget,
         .columns = {"SIFRA060", "SIFRA031"},
         .rows = std::vector<std::string>{"100|10"}},

        {.name = "groups refresh: activity insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka060ak0",
                   " (SIFRA060, TIP__060, SIFR1061, OPIS_060, TIPIZ060, DOD__060, IZVID060,",
                   "  TRAJ_060, SOCT_060, CASE_060, CODE_060, SSIF_NE4, DATUMIPL, USER_IPL,",
                   "  PREV_060, SIFRA031, EXSTC060, STAT_060,TR_TP060, TR_PA060, TRTPR060,",
                   "  TRTEX060, TRTAD060, TEZ__060, TTER_060, INFO_060, SIFR2060)", "  values",
                   " (vork.getSequence('KA060AK0'),:TIP__060,:SIFR1061,:OPIS_060,:TIPIZ060,:DOD__"
                   "060,:IZVID060,",
                   "  :TRAJ_060,:SOCT_060,:CASE_060,:CODE_060,:SSIF_NE4, to_date(:DATUMIPL,'DD.MM."
                   "YYYY HH24:MI:SS'),:USER_IPL,",
                   "  :PREV_060,:SIFRA031,:EXSTC060,:STAT_060,:TR_TP060, :TR_PA060, :TRTPR060,",
                   "  :TRTEX060,:TRTAD060,:TEZ__060,:TTER_060,:INFO_060,:SIFR2060)"},
         .binds = stamped({{"TIP__060", 5, "P"},
                           {"SIFR1061", 5, ""},
                           {"OPIS_060", 5, "Prvi pregled"},
                           {"TIPIZ060", 5, ""},
                           {"DOD__060", 5, ""},
                           {"IZVID060", 5, "IZV1"},
                           {"TRAJ_060", 3, "30"},
                           {"SOCT_060", 5, ""},
                           {"CASE_060", 5, ""},
                           {"CODE_060", 5, "A300"},
                           {"SSIF_NE4", 5, ""},
                           {"PREV_060", 5, ""},
                           {"SIFRA031", 3, "10"},
                           {"EXSTC060", 5, ""},
                           {"STAT_060", 5, "1"},
                           {"TR_TP060", 3, "5"},
                           {"TR_PA060", 3, ""},
                           {"TRTPR060", 3, ""},
                           {"TRTEX060", 3, ""},
                           {"TRTAD060", 3, ""},
                           {"TEZ__060", 3, "1"},
                           {"TTER_060", 5, ""},
                           {"INFO_060", 5, "ob prvem obisku"},
                           {"SIFR2060", 5, ""}}),
         .setup = {"alter trigger vork.btka060ak0 disable"},
         .rowsProcessed = 1,
         .after = "select code_060,traj_060,sifra031,tr_tp060,to_char(datumipl,'DD.MM.YYYY "
                  "HH24:MI:SS'),user_ipl from vork.ka060ak0 where sifra060>0",
         .afterRows = {"A300|30|10|5|05.03.2021 13:45:10|ANA"}},

        {.name = "groups refresh: activity update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka060ak0 set ",
                   " TIP__060=:TIP__060, SIFR1061=:SIFR1061, OPIS_060=:OPIS_060, "
                   "TIPIZ060=:TIPIZ060,DOD__060=:DOD__060, IZVID060=:IZVID060,",
                   " TRAJ_060=:TRAJ_060, SOCT_060=:SOCT_060, CASE_060=:CASE_060, "
                   "SSIF_NE4=:SSIF_NE4,DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), "
                   "USER_IPL=:USER_IPL,",
                   " PREV_060=:PREV_060, SIFRA031=:SIFRA031, EXSTC060=:EXSTC060, "
                   "STAT_060=:STAT_060,TR_TP060=:TR_TP060, TR_PA060=:TR_PA060, TRTPR060=:TRTPR060,",
                   " TRTEX060=:TRTEX060, TRTAD060=:TRTAD060, TEZ__060=:TEZ__060, TTER_060=:TTER_"
                   "060, INFO_060=:INFO_060, SIFR2060=:SIFR2060",
                   " WHERE SIFRA060=:SIFRA060 "},
         .binds = stamped(
             {{"TIP__060", 5, "P"},  {"SIFR1061", 5, ""},  {"OPIS_060", 5, "Pregled internista"},
              {"TIPIZ060", 5, ""},   {"DOD__060", 5, ""},  {"IZVID060", 5, ""},
              {"TRAJ_060", 3, "45"}, {"SOCT_060", 5, ""},  {"CASE_060", 5, ""},
              {"SSIF_NE4", 5, ""},   {"PREV_060", 5, ""},  {"SIFRA031", 3, ""},
              {"EXSTC060", 5, ""},   {"STAT_060", 5, "1"}, {"TR_TP060", 3, ""},
              {"TR_PA060", 3, ""},   {"TRTPR060", 3, ""},  {"TRTEX060", 3, ""},
              {"TRTAD060", 3, ""},   {"TEZ__060", 3, ""},  {"TTER_060", 5, ""},
              {"INFO_060", 5, ""},   {"SIFR2060", 5, ""},  {"SIFRA060", 3, "100"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after =
             "select opis_060,traj_060,sifra031,user_ipl from vork.ka060ak0 where sifra060=100",
         .afterRows = {"Pregled internista|45||ANA"}},

        {.name = "groups refresh: group id (group links, departments and codes)",
         .lines = {"select sifra061 from vork.ka061grp where code_061=:code_061"},
         .binds = {{"CODE_061", 5, "NEGA"}},
         .setup = kTarget,
         .rows = std::vector<std::string>{"1"}},

        {.name = "groups refresh: activity id (group links and activity services)",
         .lines = {"select sifra060 from vork.ka060ak0 where code_060=:code_060"},
         .binds = {{"CODE_060", 5, "A200"}},
         .setup = kTarget,
         .rows = std::vector<std::string>{"200"}},

        {.name = "groups refresh: group-activity link",
         .lines = {"select * from vork.po061grp where sifra061=:sifra061 and sifra060=:sifra060"},
         .binds = {{"SIFRA061", 3, "1"}, {"SIFRA060", 3, "200"}},
         .setup = kTarget,
         .columns = {"IDPO_061"},
         .rows = std::vector<std::string>{"2"}},

        {.name = "groups refresh: group-activity link insert drawing its id",
         .kind = SweepKind::Statement,
         .lines =
             {"insert into vork.po061grp", " (SIFRA061, SIFRA060, DATUMIPL, USER_IPL,IDPO_061)",
              "  values",
              " (:SIFRA061,:SIFRA060,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,vork."
              "getSequence('PO061GRP'))"},
         .binds = stamped({{"SIFRA061", 3, "1"}, {"SIFRA060", 3, "300"}}),
         .rowsProcessed = 1,
         .after = "select sifra061,sifra060 from vork.po061grp where idpo_061>0 and datumipl is "
                  "not null",
         .afterRows = {"1|300"}},

        {.name = "groups refresh: department of a group",
         .lines = {"select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.po061spg po where sifra061=:sifra061 and sifra031=:sifra031"},
         .binds = {{"SIFRA061", 3, "1"}, {"SIFRA031", 3, "11"}},
         .setup = kTarget,
         .columns = {"IDPO_061", "ORDR_061"},
         .rows = std::vector<std::string>{"2|2"}},

        {.name = "groups refresh: department of a group insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po061spg",
                   " (SIFRA061, SIFRA031, ORDR_061, PERF_061,LABG_061,IDPO_061,DATUMIPL,USER_IPL)",
                   "  values",
                   " (:SIFRA061,:SIFRA031,:ORDR_061,:PERF_061,:LABG_061,vork.getSequence('PO061SPG'"
                   "),to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL)"},
         .binds = stamped({{"SIFRA061", 3, "2"},
                           {"SIFRA031", 3, "10"},
                           {"ORDR_061", 5, "1"},
                           {"PERF_061", 5, "D"},
                           {"LABG_061", 5, ""}}),
         .setup = {"alter trigger vork.btpo061spg disable"},
         .rowsProcessed = 1,
         .after = "select sifra061,sifra031,ordr_061,perf_061,user_ipl from vork.po061spg where "
                  "idpo_061>0",
         .afterRows = {"2|10|1|D|ANA"}},

        {.name = "groups refresh: department of a group update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.po061spg set",
                   "ORDR_061=:ORDR_061, PERF_061=:PERF_061,LABG_061=:LABG_061,DATUMIPL=to_date(:"
                   "DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),USER_IPL=:USER_IPL",
                   "  WHERE idpo_061=:IDPO_061"},
         .binds = stamped({{"ORDR_061", 5, "3"},
                           {"PERF_061", 5, ""},
                           {"LABG_061", 5, "D"},
                           {"IDPO_061", 3, "1"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select ordr_061,labg_061,user_ipl from vork.po061spg where idpo_061=1",
         .afterRows = {"3|D|ANA"}},

        {.name = "groups refresh: code definition by its code",
         .lines = {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka055hc0 hc where code_055=:code_055 order by stat_055 desc"},
         .binds = {{"CODE_055", 5, "KKS"}},
         .setup = kTarget,
         .columns = {"SIFRA055"},
         .rows = std::vector<std::string>{"56"}},

        {.name = "groups refresh: code definition insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka055hc0",
                   " (SIFRA055, KONC_055, STRU_055, DATUMIPL, USER_IPL, SIFRA000, TYPE_055,",
                   "  VALID055, DESC_055, STAT_055, CODE_055, INFO_055, CRIT_055, COTX_055,",
                   "  COTXD055, COTXL055)", "  values",
                   " (vork.getSequence('KA055HC0'),:KONC_055,:STRU_055,to_date(:DATUMIPL,'DD.MM."
                   "YYYY HH24:MI:SS'),:USER_IPL,:SIFRA000,:TYPE_055,",
                   "  :VALID055, :DESC_055, :STAT_055, :CODE_055, :INFO_055, :CRIT_055, :COTX_055,",
                   "  :COTXD055, :COTXL055)"},
         .binds = stamped({{"KONC_055", 5, "N"},
                           {"STRU_055", 5, ""},
                           {"SIFRA000", 5, "LAB"},
                           {"TYPE_055", 5, "L"},
                           {"VALID055", 5, ""},
                           {"DESC_055", 5, "Glukoza v krvi"},
                           {"STAT_055", 5, "1"},
                           {"CODE_055", 5, "GLU"},
                           {"INFO_055", 5, ""},
                           {"CRIT_055", 5, ""},
                           {"COTX_055", 5, ""},
                           {"COTXD055", 5, ""},
                           {"COTXL055", 3, "12"}}),
         .setup = {"alter trigger vork.btka055hc0 disable"},
         .rowsProcessed = 1,
         .after = "select code_055,desc_055,cotxl055,user_ipl from vork.ka055hc0 where sifra055>0",
         .afterRows = {"GLU|Glukoza v krvi|12|ANA"}},

        {.name = "groups refresh: code definition update",
         .kind = SweepKind::Statement,
         .lines =
             {"update vork.ka055hc0 set ",
              " KONC_055=:KONC_055, STRU_055=:STRU_055, DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
              "HH24:MI:SS'), USER_IPL=:USER_IPL, SIFRA000=:SIFRA000, TYPE_055=:TYPE_055,",
              "  VALID055=:VALID055, DESC_055=:DESC_055, STAT_055=:STAT_055, CODE_055=:CODE_"
              "055, INFO_055=:INFO_055, CRIT_055=:CRIT_055, COTX_055=:COTX_055,",
              "  COTXD055=:COTXD055, COTXL055=:COTXL055 ", "  WHERE SIFRA055=:SIFRA055"},
         .binds = stamped({{"KONC_055", 5, "D"},
                           {"STRU_055", 5, ""},
                           {"SIFRA000", 5, "LAB"},
                           {"TYPE_055", 5, "L"},
                           {"VALID055", 5, ""},
                           {"DESC_055", 5, "Hemoglobin (g/L)"},
                           {"STAT_055", 5, "1"},
                           {"CODE_055", 5, "HB"},
                           {"INFO_055", 5, ""},
                           {"CRIT_055", 5, ""},
                           {"COTX_055", 5, ""},
                           {"COTXD055", 5, ""},
                           {"COTXL055", 3, ""},
                           {"SIFRA055", 3, "55"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select konc_055,desc_055,user_ipl from vork.ka055hc0 where sifra055=55",
         .afterRows = {"D|Hemoglobin (g/L)|ANA"}},

        {.name = "groups refresh: code of a group",
         .lines = {"select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.po065hc0 po where sifra061=:sifra061 and sifra055=:sifra055"},
         .binds = {{"SIFRA061", 3, "1"}, {"SIFRA055", 3, "56"}},
         .setup = kTarget,
         .columns = {"IDPO_065", "ORDIN065"},
         .rows = std::vector<std::string>{"2|2"}},

        {.name = "groups refresh: code of a group insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po065hc0",
                   " (SIFRA055, DATUMIPL, USER_IPL, SIFRA061, ORDIN065, CARD_065, IDPO_065)",
                   "  values",
                   " (:SIFRA055,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,:SIFRA061,:"
                   "ORDIN065,:CARD_065,vork.getSequence('PO065HC0'))"},
         .binds = stamped({{"SIFRA055", 3, "56"},
                           {"SIFRA061", 3, "2"},
                           {"ORDIN065", 5, "3"},
                           {"CARD_065", 5, "1"}}),
         .setup = {"alter trigger vork.btpo065hc0 disable"},
         .rowsProcessed = 1,
         .after = "select sifra061,sifra055,ordin065,card_065,user_ipl from vork.po065hc0 where "
                  "idpo_065>0",
         .afterRows = {"2|56|3|1|ANA"}},

        {.name = "groups refresh: code of a group update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.po065hc0 set ",
                   " DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), "
                   "USER_IPL=:USER_IPL,ORDIN065=:ORDIN065, CARD_065=:CARD_065 ",
                   " WHERE IDPO_065=:IDPO_065 "},
         .binds = stamped({{"ORDIN065", 5, "4"}, {"CARD_065", 5, ""}, {"IDPO_065", 3, "1"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select ordin065,user_ipl from vork.po065hc0 where idpo_065=1",
         .afterRows = {"4|ANA"}},

        {.name = "groups refresh: link between codes",
         .lines = {"select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.po055shc po where sifra055=:sifra055 and sifna055=:sifna055"},
         .binds = {{"SIFRA055", 3, "55"}, {"SIFNA055", 3, "56"}},
         .setup = kTarget,
         .columns = {"IDPO_055"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "groups refresh: link between codes insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po055shc",
                   " (SIFNA055,SIFRA055, DATUMIPL, USER_IPL, ORDIN055, CARD_055, IDPO_055)",
                   "  values",
                   " (:SIFNA055,:SIFRA055,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,:"
                   "ORDIN055,:CARD_055,vork.getSequence('PO055SHC'))"},
         .binds = stamped({{"SIFNA055", 3, "55"},
                           {"SIFRA055", 3, "56"},
                           {"ORDIN055", 5, "1"},
                           {"CARD_055", 5, ""}}),
         .setup = {"alter trigger vork.bt055shc disable"},
         .rowsProcessed = 1,
         .after = "select sifna055,sifra055,user_ipl from vork.po055shc where idpo_055>0",
         .afterRows = {"55|56|ANA"}},

        {.name = "groups refresh: link between codes update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.po055shc set ",
                   " DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL, "
                   "ORDIN055=:ORDIN055, CARD_055=:CARD_055",
                   "  WHERE IDPO_055=:IDPO_055"},
         .binds = stamped({{"ORDIN055", 5, "2"}, {"CARD_055", 5, "1"}, {"IDPO_055", 3, "1"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select ordin055,card_055,user_ipl from vork.po055shc where idpo_055=1",
         .afterRows = {"2|1|ANA"}},

        {.name = "groups refresh: service of an activity",
         .lines = {"select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka062nhc ka where ka.sifra060=:sifra060 and ka.sifra011=:sifra011"},
         .binds = {{"SIFRA060", 3, "100"}, {"SIFRA011", 3, "11"}},
         .setup = kTarget,
         .columns = {"SIFRA062", "KOL1_062"},
         .rows = std::vector<std::string>{"1|1"}},

        {.name = "groups refresh: service of an activity insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka062nhc",
                   " (SIFRA060,SIFRA011, KOL1_062, STAT_062,DATUMIPL, USER_IPL, "
                   "SIFRA062,OBV__110,DAY__231,TYPE_231,TYPES231)",
                   "  values",
                   " (:SIFRA060,:SIFRA011,:KOL1_062,:STAT_062,to_date(:DATUMIPL,'DD.MM.YYYY "
                   "HH24:MI:SS'),:USER_IPL,vork.getSequence('KA062NHC'),:OBV__110,:DAY__231,:TYPE_"
                   "231,:TYPES231)"},
         .binds = stamped({{"SIFRA060", 3, "200"},
                           {"SIFRA011", 3, "11"},
                           {"KOL1_062", 3, "2"},
                           {"STAT_062", 5, "1"},
                           {"OBV__110", 5, ""},
                           {"DAY__231", 5, "7"},
                           {"TYPE_231", 5, ""},
                           {"TYPES231", 5, ""}}),
         .setup = {"alter trigger vork.btka062nhc disable"},
         .rowsProcessed = 1,
         .after = "select sifra060,sifra011,kol1_062,day__231,user_ipl from vork.ka062nhc where "
                  "sifra062>0",
         .afterRows = {"200|11|2|7|ANA"}},

        {.name = "groups refresh: service of an activity update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka062nhc set ",
                   " KOL1_062=:KOL1_062, STAT_062=:STAT_062,DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
                   "HH24:MI:SS'),USER_IPL=:USER_IPL,OBV__110=:OBV__110,DAY__231=:DAY__231,TYPE_"
                   "231=:TYPE_231,TYPES231=:TYPES231",
                   "  WHERE SIFRA062=:SIFRA062"},
         .binds = stamped({{"KOL1_062", 3, "3"},
                           {"STAT_062", 5, "0"},
                           {"OBV__110", 5, ""},
                           {"DAY__231", 5, ""},
                           {"TYPE_231", 5, ""},
                           {"TYPES231", 5, ""},
                           {"SIFRA062", 3, "1"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select kol1_062,stat_062,user_ipl from vork.ka062nhc where sifra062=1",
         .afterRows = {"3|0|ANA"}},

        {.name = "groups refresh: laboratory settings of a code",
         .lines = {"select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from "
                   "vork.ka055lab ka where ka.sifra055=:sifra055"},
         .binds = {{"SIFRA055", 3, "55"}},
         .setup = kTarget,
         .columns = {"REF__055", "REFMI055"},
         .rows = std::vector<std::string>{"120-160|120"}},

        {.name = "groups refresh: laboratory settings insert with decimals",
         .kind = SweepKind::Statement,
         .lines =
             {"insert into vork.ka055lab (",
              "IZVID055, SSIF_GP1, REF__055, REFMI055, REFMA055, VRMIN055, VRMAX055, VRED_055, "
              "TOL__055,OPOZ_055, PREV_055, STIZP055, STDEC055, SIFRA055, RESUL055, SIFRA, "
              "INSTR, INSTRU,LAB, ULAB, TIP_IZPIS, SK_IZPIS, RSIFRA, PIKE, RED, "
              "VKLOP,RMIMO055,RMAMO055,RMIZE055,RMAZE055,SIFRA069,DATUMIPL,USER_IPL)",
              "  values (",
              ":IZVID055, :SSIF_GP1, :REF__055, :REFMI055, :REFMA055, :VRMIN055, :VRMAX055, "
              ":VRED_055, :TOL__055,:OPOZ_055, :PREV_055, :STIZP055, :STDEC055, :SIFRA055, "
              ":RESUL055, :SIFRA, :INSTR, :INSTRU,:LAB, :ULAB, :TIP_IZPIS, :SK_IZPIS, "
              ":RSIFRA, :PIKE, :RED, "
              ":VKLOP,:RMIMO055,:RMAMO055,:RMIZE055,:RMAZE055,:SIFRA069,to_date(:DATUMIPL,'"
              "DD.MM.YYYY HH24:MI:SS'),:USER_IPL)"},
         .binds =
             stamped({{"IZVID055", 5, ""},    {"SSIF_GP1", 5, ""},    {"REF__055", 5, "3.5-5.5"},
                      {"REFMI055", 4, "3.5"}, {"REFMA055", 4, "5.5"}, {"VRMIN055", 4, ""},
                      {"VRMAX055", 4, ""},    {"VRED_055", 5, ""},    {"TOL__055", 4, "0.25"},
                      {"OPOZ_055", 4, ""},    {"PREV_055", 5, ""},    {"STIZP055", 5, ""},
                      {"STDEC055", 3, "1"},   {"SIFRA055", 3, "56"},  {"RESUL055", 5, ""},
                      {"SIFRA", 4, ""},       {"INSTR", 4, ""},       {"INSTRU", 4, ""},
                      {"LAB", 4, "1"},        {"ULAB", 4, ""},        {"TIP_IZPIS", 4, ""},
                      {"SK_IZPIS", 4, ""},    {"RSIFRA", 5, ""},      {"PIKE", 4, ""},
                      {"RED", 4, "2"},        {"VKLOP", 4, "1"},      {"RMIMO055", 4, ""},
                      {"RMAMO055", 4, ""},    {"RMIZE055", 4, ""},    {"RMAZE055", 4, ""},
                      {"SIFRA069", 5, ""}}),
         .setup = {"alter trigger vork.btka055lab disable"},
         .rowsProcessed = 1,
         .after = "select sifra055,refmi055,refma055,tol__055,stdec055,red,sifra069,user_ipl from "
                  "vork.ka055lab",
         .afterRows = {"56|3.5|5.5|0.25|1|2||ANA"}},

        {.name = "groups refresh: laboratory settings update",
         .kind = SweepKind::Statement,
         .lines =
             {"update vork.ka055lab set ",
              "IZVID055=:IZVID055, SSIF_GP1=:SSIF_GP1, REF__055=:REF__055, REFMI055=:REFMI055, "
              "REFMA055=:REFMA055, VRMIN055=:VRMIN055, VRMAX055=:VRMAX055, VRED_055=:VRED_055, "
              "TOL__055=:TOL__055,OPOZ_055=:OPOZ_055, PREV_055=:PREV_055, STIZP055=:STIZP055, "
              "STDEC055=:STDEC055, RESUL055=:RESUL055, SIFRA=:SIFRA, INSTR=:INSTR, "
              "INSTRU=:INSTRU,LAB=:LAB, ULAB=:ULAB, TIP_IZPIS=:TIP_IZPIS, SK_IZPIS=:SK_IZPIS, "
              "RSIFRA=:RSIFRA, PIKE=:PIKE, RED=:RED, "
              "VKLOP=:VKLOP,RMIMO055=:RMIMO055,RMAMO055=:RMAMO055,RMIZE055=:RMIZE055,RMAZE055=:"
              "RMAZE055,SIFRA069=:SIFRA069,DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
              "HH24:MI:SS'),USER_IPL=:USER_IPL",
              " where SIFRA055=:SIFRA055 "},
         .binds =
             stamped({{"IZVID055", 5, ""},    {"SSIF_GP1", 5, ""},      {"REF__055", 5, "130-170"},
                      {"REFMI055", 4, "130"}, {"REFMA055", 4, "170.5"}, {"VRMIN055", 4, ""},
                      {"VRMAX055", 4, ""},    {"VRED_055", 5, ""},      {"TOL__055", 4, ""},
                      {"OPOZ_055", 4, ""},    {"PREV_055", 5, ""},      {"STIZP055", 5, ""},
                      {"STDEC055", 3, "0"},   {"RESUL055", 5, ""},      {"SIFRA", 4, ""},
                      {"INSTR", 4, ""},       {"INSTRU", 4, ""},        {"LAB", 4, ""},
                      {"ULAB", 4, ""},        {"TIP_IZPIS", 4, ""},     {"SK_IZPIS", 4, ""},
                      {"RSIFRA", 5, ""},      {"PIKE", 4, ""},          {"RED", 4, ""},
                      {"VKLOP", 4, ""},       {"RMIMO055", 4, ""},      {"RMAMO055", 4, ""},
                      {"RMIZE055", 4, ""},    {"RMAZE055", 4, ""},      {"SIFRA069", 5, ""},
                      {"SIFRA055", 3, "55"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select ref__055,refmi055,refma055,user_ipl from vork.ka055lab where sifra055=55",
         .afterRows = {"130-170|130|170.5|ANA"}},

        {.name = "groups refresh: service of a code",
         .lines = {"select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka062nhh ka where ka.sifra055=:sifra055 and ka.sifra011=:sifra011"},
         .binds = {{"SIFRA055", 3, "55"}, {"SIFRA011", 3, "11"}},
         .setup = kTarget,
         .columns = {"SIFRA062"},
         .rows = std::vector<std::string>{"2"}},

        {.name = "groups refresh: service of a code insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka062NHH",
                   "(SIFRA055, SIFRA011, SIFRA062, KOL1_062, STAT_062, DATUMIPL, USER_IPL)",
                   "  values ",
                   "(:SIFRA055, :SIFRA011, vork.getSequence('KA062NHH'), :KOL1_062, :STAT_062, "
                   "to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), :USER_IPL)"},
         .binds = stamped({{"SIFRA055", 3, "56"},
                           {"SIFRA011", 3, "11"},
                           {"KOL1_062", 4, "1.5"},
                           {"STAT_062", 5, "1"}}),
         .setup = {"alter trigger vork.btka062nhh disable"},
         .rowsProcessed = 1,
         .after = "select sifra055,kol1_062,user_ipl from vork.ka062nhh where sifra062>0",
         .afterRows = {"56|1.5|ANA"}},

        {.name = "groups refresh: service of a code update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka062NHH set ",
                   "KOL1_062=:KOL1_062, STAT_062=:STAT_062, DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
                   "HH24:MI:SS'), USER_IPL=:USER_IPL ",
                   "  where SIFRA062=:SIFRA062 "},
         .binds = stamped({{"KOL1_062", 4, "2.5"}, {"STAT_062", 5, "1"}, {"SIFRA062", 3, "2"}}),
         .setup = kTarget,
         .rowsProcessed = 1,
         .after = "select kol1_062,user_ipl from vork.ka062nhh where sifra062=2",
         .afterRows = {"2.5|ANA"}},

        {.name = "groups refresh clean-up: a listed group",
         .lines = {"select * from vork.ka061grp where code_061=:KODA"},
         .binds = {{"KODA", 5, "NEGA"}},
         .setup = kTarget,
         .columns = {"SIFRA061"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "groups refresh clean-up: an activity link deleted",
         .lines =
             {"select grp.rowid,grp.idpo_061,akt.code_060 from vork.po061grp grp,vork.ka060ak0 "
              "akt ",
              " where sifra061=1 and akt.sifra060=grp.sifra060 for update"},
         .setup = kTarget,
         .deleteFirstRow = true,
         .after = "select count(*) from vork.po061grp where sifra061=1",
         .afterRows = {"1"}},

        {.name = "groups refresh clean-up: a department link deleted",
         .lines = {"select spg.rowid,spg.*,org.code_031 from vork.po061spg spg,vork.kr031org org ",
                   " where sifra061=1 and org.sifra031=spg.sifra031 for update"},
         .setup = kTarget,
         .deleteFirstRow = true,
         .after = "select count(*) from vork.po061spg where sifra061=1",
         .afterRows = {"1"}},

        {.name = "groups refresh clean-up: a code link deleted",
         .lines = {"select spg.rowid,spg.idpo_065,org.code_055 from vork.po065hc0 "
                   "spg,vork.ka055hc0 org ",
                   " where sifra061=1 and org.sifra055=spg.sifra055 for update"},
         .setup = kTarget,
         .deleteFirstRow = true,
         .after = "select count(*) from vork.po065hc0 where sifra061=1",
         .afterRows = {"1"}},
    };
}

}  // namespace
}  // namespace zut::db::standin::sweep
