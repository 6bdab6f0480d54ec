/*
 * Describes the ten tables the groups refresh writes as LinkedTable values, each paired with the
 * GroupFile it is read from, plus the code lookups that turn a file's codes into target ids.
 * tables() fills one LinkedTable per table, pushes a copy and resets it before the next.
 * groupsRefreshTables builds that vector once and hands out the same one afterwards. Each lookup's
 * last name matches the codeTable of the table that creates those codes, so a check-only run's
 * would-be additions are seen by later lookups.
 */
#include "families/groups/groups_tables.h"

namespace zut::families {
namespace {

// A code can stand twice, an inactive row beside the active one: a link goes to the active one.
const char* const kGroupSql =
    "select sifra061 from vork.ka061grp where code_061=:code_061 order by nvl(stat_061,'0') desc";
// Same ordering as kGroupSql: translate reads only the first row, so the row sorting first by the
// nvl'd status gives the id.
const char* const kActivitySql =
    "select sifra060 from vork.ka060ak0 where code_060=:code_060 order by nvl(stat_060,'0') desc";
const char* const kCodeSql =
    "select sifra055 from vork.ka055hc0 where code_055=:code_055 order by nvl(stat_055,'0') desc";
// No status ordering here: when several rows share a code, the first row the query returns is
// used.
const char* const kServiceSql = "select sifra011 from vork.ka011nhc where code_011=:code_011";

// Values in order: the lookup query, its bind variable, the file field holding the code, the bind
// name that receives the id, the message placed before a missing code, and the name under which
// check-only additions are recorded, which here matches GRUPE's codeTable.
CodeLookup group() {
    return {kGroupSql, "code_061", "CODE_061", "SIFRA061", "Ni grupe ", "KA061GRP"};
}
CodeLookup activity() {
    return {kActivitySql, "code_060", "CODE_060", "SIFRA060", "Ni aktivnosti ", "KA060AK0"};
}
// Takes the file field and id name as parameters so one code query serves two columns, as PO055SHC
// does with CODE_055 to SIFRA055 and CODEN055 to SIFNA055.
CodeLookup code(const char* field, const char* id, const char* message) {
    return {kCodeSql, "code_055", field, id, message, "KA055HC0"};
}
CodeLookup service() {
    return {kServiceSql, "code_011", "CODE_011", "SIFRA011", "Ni storitve ", "KA011NHC"};
}

// The push order is the refresh order. Moving a table after one that looks up its codes would make
// those lookups miss rows inserted in the same run.
std::vector<GroupsTable> tables() {
    std::vector<GroupsTable> all;

    // One LinkedTable is reused for every entry: push_back copies it, and each t = {} below clears
    // every field so no lookup, type list or flag carries over.
    LinkedTable t;
    t.label = "GRUPE";
    t.trigger = "VORK.BTKA061GRP";
    // Rows whose CODE_061 is empty are skipped before any lookup. With no emptyRequired message
    // they are neither counted as read nor refused.
    t.requiredField = "CODE_061";
    // Its datipl alias is the date row() compares. With stat_061 desc, only the first matching row
    // decides.
    t.existence = {
        "select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka061grp "
        "grp where code_061=:code_061 order by stat_061 desc"};
    // SIFRA061 comes from the sequence, so the insert binds no id. In the update, SIFRA061 is the
    // key taken from the existing row.
    t.insert = {"insert into vork.ka061grp",
                " (SIFRA061, DESC_061, LEVEL231, CODE_061, EMPTY061, DATUMIPL, USER_IPL,",
                "  TYPE_061, STAT_061,SIFRA038)",
                "  values",
                " (vork.getSequence('KA061GRP'),:DESC_061,:LEVEL231,:CODE_061,:EMPTY061,"
                "to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,",
                "  :TYPE_061,:STAT_061,:SIFRA038)"};
    t.update = {"update vork.ka061grp set ",
                " DESC_061=:DESC_061, LEVEL231=:LEVEL231, CODE_061=:CODE_061, EMPTY061=:EMPTY061,",
                "  DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL,"
                "TYPE_061=:TYPE_061, STAT_061=:STAT_061,SIFRA038=:SIFRA038 ",
                " WHERE SIFRA061=:SIFRA061"};
    t.key = "SIFRA061";
    // Newer: an existing group is rewritten only when the file's date compares later than the
    // target's.
    t.rule = UpdateRule::Newer;
    t.integers = {"SIFRA038"};
    // A check-only run records each CODE_061 it would insert under this name. group() lookups then
    // treat that code as found, with id -1.
    t.codeTable = "KA061GRP";
    t.codeField = "CODE_061";
    all.push_back({GroupFile::Groups, t});

    t = {};
    t.label = "AKTIVNOSTI";
    t.trigger = "VORK.BTKA060AK0";
    // Before the walk, an unconnected session is reported as NOT CONNECTED, and the walk still
    // goes on.
    t.checksConnection = true;
    // The seventh value, emptyIsNull, lets an empty CODE_031 bind SIFRA031 as null instead of
    // being looked up. Only departments with stat_031 '1' are found.
    t.lookups = {{"select sifra031 from vork.kr031org where code_031=:code_031 and stat_031='1'",
                  "code_031", "CODE_031", "SIFRA031", "Ni oddelka ", "KR031ORG", true}};
    t.existence = {
        "select ak.*,to_char(ak.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka060ak0 ak "
        "where code_060=:code_060 order by stat_060 desc"};
    t.insert = {
        "insert into vork.ka060ak0",
        " (SIFRA060, TIP__060, SIFR1061, OPIS_060, TIPIZ060, DOD__060, IZVID060,",
        "  TRAJ_060, SOCT_060, CASE_060, CODE_060, SSIF_NE4, DATUMIPL, USER_IPL,",
        "  PREV_060, SIFRA031, EXSTC060, STAT_060,TR_TP060, TR_PA060, TRTPR060,",
        "  TRTEX060, TRTAD060, TEZ__060, TTER_060, INFO_060, SIFR2060)",
        "  values",
        " (vork.getSequence('KA060AK0'),:TIP__060,:SIFR1061,:OPIS_060,:TIPIZ060,:DOD__060,"
        ":IZVID060,",
        "  :TRAJ_060,:SOCT_060,:CASE_060,:CODE_060,:SSIF_NE4, to_date(:DATUMIPL,'DD.MM.YYYY "
        "HH24:MI:SS'),:USER_IPL,",
        "  :PREV_060,:SIFRA031,:EXSTC060,:STAT_060,:TR_TP060, :TR_PA060, :TRTPR060,",
        "  :TRTEX060,:TRTAD060,:TEZ__060,:TTER_060,:INFO_060,:SIFR2060)"};
    t.update = {"update vork.ka060ak0 set ",
                " TIP__060=:TIP__060, SIFR1061=:SIFR1061, OPIS_060=:OPIS_060, TIPIZ060=:TIPIZ060,"
                "DOD__060=:DOD__060, IZVID060=:IZVID060,",
                " TRAJ_060=:TRAJ_060, SOCT_060=:SOCT_060, CASE_060=:CASE_060, SSIF_NE4=:SSIF_NE4,"
                "DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL,",
                " PREV_060=:PREV_060, SIFRA031=:SIFRA031, EXSTC060=:EXSTC060, STAT_060=:STAT_060,"
                "TR_TP060=:TR_TP060, TR_PA060=:TR_PA060, TRTPR060=:TRTPR060,",
                " TRTEX060=:TRTEX060, TRTAD060=:TRTAD060, TEZ__060=:TEZ__060, TTER_060=:TTER_060, "
                "INFO_060=:INFO_060, SIFR2060=:SIFR2060",
                " WHERE SIFRA060=:SIFRA060 "};
    t.key = "SIFRA060";
    t.rule = UpdateRule::Newer;
    // Bound as integers. Every other file field of this table stays a string unless it is listed
    // among the decimals or dates.
    t.integers = {"TRAJ_060", "TR_TP060", "TR_PA060", "TRTPR060",
                  "TRTEX060", "TRTAD060", "TEZ__060"};
    t.codeTable = "KA060AK0";
    t.codeField = "CODE_060";
    all.push_back({GroupFile::Activities, t});

    t = {};
    t.label = "PO061GRP";
    // Both ids come from lookups. Existence's :sifra060 and :sifra061 are upper-cased by
    // bindVariables, so they match the ids SIFRA060 and SIFRA061.
    t.lookups = {activity(), group()};
    // The query selects no datipl alias. It is never read, because the Never rule stops row()
    // before the date comparison.
    t.existence = {"select * from vork.po061grp where sifra061=:sifra061 and sifra060=:sifra060"};
    t.insert = {"insert into vork.po061grp", " (SIFRA061, SIFRA060, DATUMIPL, USER_IPL,IDPO_061)",
                "  values",
                " (:SIFRA061,:SIFRA060,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,"
                "vork.getSequence('PO061GRP'))"};
    // Never, and no update statement: an existing link is left untouched and counts as neither new
    // nor changed.
    t.rule = UpdateRule::Never;
    all.push_back({GroupFile::GroupActivities, t});

    t = {};
    t.label = "PO061SPG";
    t.trigger = "VORK.BTPO061SPG";
    // This department lookup has neither a status filter nor emptyIsNull. An unknown CODE_031
    // refuses the row with the message, and an empty one is looked up like any other.
    t.lookups = {{"select sifra031 from vork.kr031org where code_031=:code_031", "code_031",
                  "CODE_031", "SIFRA031", "Ni oddelka ", "KR031ORG"},
                 group()};
    t.existence = {
        "select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.po061spg po "
        "where sifra061=:sifra061 and sifra031=:sifra031"};
    t.insert = {"insert into vork.po061spg",
                " (SIFRA061, SIFRA031, ORDR_061, PERF_061,LABG_061,IDPO_061,DATUMIPL,USER_IPL)",
                "  values",
                " (:SIFRA061,:SIFRA031,:ORDR_061,:PERF_061,:LABG_061,vork.getSequence('PO061SPG'),"
                "to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL)"};
    t.update = {"update vork.po061spg set",
                "ORDR_061=:ORDR_061, PERF_061=:PERF_061,LABG_061=:LABG_061,DATUMIPL=to_date("
                ":DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),USER_IPL=:USER_IPL",
                "  WHERE idpo_061=:IDPO_061"};
    // The key is the generated IDPO_061, read from the existing row's po.* and bound to the
    // update's WHERE.
    t.key = "IDPO_061";
    t.rule = UpdateRule::Newer;
    all.push_back({GroupFile::GroupDepartments, t});

    t = {};
    t.label = "KA055HC0";
    t.trigger = "VORK.BTKA055HC0";
    t.existence = {
        "select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka055hc0 hc "
        "where code_055=:code_055 order by stat_055 desc"};
    t.insert = {"insert into vork.ka055hc0",
                " (SIFRA055, KONC_055, STRU_055, DATUMIPL, USER_IPL, SIFRA000, TYPE_055,",
                "  VALID055, DESC_055, STAT_055, CODE_055, INFO_055, CRIT_055, COTX_055,",
                "  COTXD055, COTXL055)",
                "  values",
                " (vork.getSequence('KA055HC0'),:KONC_055,:STRU_055,to_date(:DATUMIPL,'DD.MM.YYYY "
                "HH24:MI:SS'),:USER_IPL,:SIFRA000,:TYPE_055,",
                "  :VALID055, :DESC_055, :STAT_055, :CODE_055, :INFO_055, :CRIT_055, :COTX_055,",
                "  :COTXD055, :COTXL055)"};
    t.update = {"update vork.ka055hc0 set ",
                " KONC_055=:KONC_055, STRU_055=:STRU_055, DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
                "HH24:MI:SS'), USER_IPL=:USER_IPL, SIFRA000=:SIFRA000, TYPE_055=:TYPE_055,",
                "  VALID055=:VALID055, DESC_055=:DESC_055, STAT_055=:STAT_055, CODE_055=:CODE_055, "
                "INFO_055=:INFO_055, CRIT_055=:CRIT_055, COTX_055=:COTX_055,",
                "  COTXD055=:COTXD055, COTXL055=:COTXL055 ", "  WHERE SIFRA055=:SIFRA055"};
    t.key = "SIFRA055";
    // Always: every code found in the target is rewritten, whatever the dates.
    t.rule = UpdateRule::Always;
    t.integers = {"COTXL055"};
    t.codeTable = "KA055HC0";
    t.codeField = "CODE_055";
    all.push_back({GroupFile::Codes, t});

    t = {};
    t.label = "PO065HC0";
    t.trigger = "VORK.BTPO065HC0";
    // SIFRA055 and SIFRA061 are both target ids. Each one not found gets its own message line, and
    // the row is refused once.
    t.lookups = {code("CODE_055", "SIFRA055", "Ni HC-ja "), group()};
    t.existence = {
        "select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.po065hc0 po "
        "where sifra061=:sifra061 and sifra055=:sifra055"};
    t.insert = {"insert into vork.po065hc0",
                " (SIFRA055, DATUMIPL, USER_IPL, SIFRA061, ORDIN065, CARD_065, IDPO_065)",
                "  values",
                " (:SIFRA055,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,:SIFRA061,"
                ":ORDIN065,:CARD_065,vork.getSequence('PO065HC0'))"};
    t.update = {"update vork.po065hc0 set ",
                " DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL,"
                "ORDIN065=:ORDIN065, CARD_065=:CARD_065 ",
                " WHERE IDPO_065=:IDPO_065 "};
    t.key = "IDPO_065";
    t.rule = UpdateRule::Newer;
    all.push_back({GroupFile::GroupCodes, t});

    t = {};
    t.label = "PO055SHC";
    t.trigger = "VORK.BT055SHC";
    // Both ends of the link are codes, looked up by the same query under different file fields and
    // bind names.
    t.lookups = {code("CODE_055", "SIFRA055", "Ni HC-ja "),
                 code("CODEN055", "SIFNA055", "Ni HC-ja ")};
    t.existence = {
        "select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.po055shc po "
        "where sifra055=:sifra055 and sifna055=:sifna055"};
    t.insert = {"insert into vork.po055shc",
                " (SIFNA055,SIFRA055, DATUMIPL, USER_IPL, ORDIN055, CARD_055, IDPO_055)",
                "  values",
                " (:SIFNA055,:SIFRA055,to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'),:USER_IPL,"
                ":ORDIN055,:CARD_055,vork.getSequence('PO055SHC'))"};
    t.update = {"update vork.po055shc set ",
                " DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), USER_IPL=:USER_IPL, "
                "ORDIN055=:ORDIN055, CARD_055=:CARD_055",
                "  WHERE IDPO_055=:IDPO_055"};
    t.key = "IDPO_055";
    t.rule = UpdateRule::Newer;
    all.push_back({GroupFile::CodeLinks, t});

    t = {};
    t.label = "KA062NHC";
    t.trigger = "VORK.BTKA062NHC";
    t.lookups = {activity(), service()};
    t.existence = {
        "select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka062nhc ka "
        "where ka.sifra060=:sifra060 and ka.sifra011=:sifra011"};
    t.insert = {"insert into vork.ka062nhc",
                " (SIFRA060,SIFRA011, KOL1_062, STAT_062,DATUMIPL, USER_IPL, SIFRA062,OBV__110,"
                "DAY__231,TYPE_231,TYPES231)",
                "  values",
                " (:SIFRA060,:SIFRA011,:KOL1_062,:STAT_062,to_date(:DATUMIPL,'DD.MM.YYYY "
                "HH24:MI:SS'),:USER_IPL,vork.getSequence('KA062NHC'),:OBV__110,:DAY__231,"
                ":TYPE_231,:TYPES231)"};
    t.update = {"update vork.ka062nhc set ",
                " KOL1_062=:KOL1_062, STAT_062=:STAT_062,DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
                "HH24:MI:SS'),USER_IPL=:USER_IPL,OBV__110=:OBV__110,DAY__231=:DAY__231,"
                "TYPE_231=:TYPE_231,TYPES231=:TYPES231",
                "  WHERE SIFRA062=:SIFRA062"};
    // SIFRA062 is generated on insert. An update finds the row by the pair in the existence query
    // and rewrites it through this key.
    t.key = "SIFRA062";
    t.rule = UpdateRule::Newer;
    // Integer here, while KA062NHH declares the same KOL1_062 as a decimal.
    t.integers = {"KOL1_062"};
    all.push_back({GroupFile::ActivityServices, t});

    t = {};
    t.label = "KA055LAB";
    t.trigger = "VORK.BTKA055LAB";
    t.lookups = {code("CODE_055", "SIFRA055", "Ni HCja ")};
    t.existence = {
        "select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from vork.ka055lab ka "
        "where ka.sifra055=:sifra055"};
    t.insert = {
        "insert into vork.ka055lab (",
        "IZVID055, SSIF_GP1, REF__055, REFMI055, REFMA055, VRMIN055, VRMAX055, VRED_055, "
        "TOL__055,OPOZ_055, PREV_055, STIZP055, STDEC055, SIFRA055, RESUL055, SIFRA, INSTR, "
        "INSTRU,LAB, ULAB, TIP_IZPIS, SK_IZPIS, RSIFRA, PIKE, RED, VKLOP,RMIMO055,RMAMO055,"
        "RMIZE055,RMAZE055,SIFRA069,DATUMIPL,USER_IPL)",
        "  values (",
        ":IZVID055, :SSIF_GP1, :REF__055, :REFMI055, :REFMA055, :VRMIN055, :VRMAX055, :VRED_055, "
        ":TOL__055,:OPOZ_055, :PREV_055, :STIZP055, :STDEC055, :SIFRA055, :RESUL055, :SIFRA, "
        ":INSTR, :INSTRU,:LAB, :ULAB, :TIP_IZPIS, :SK_IZPIS, :RSIFRA, :PIKE, :RED, :VKLOP,"
        ":RMIMO055,:RMAMO055,:RMIZE055,:RMAZE055,:SIFRA069,to_date(:DATUMIPL,'DD.MM.YYYY "
        "HH24:MI:SS'),:USER_IPL)"};
    // SIFRA069 is left out of the update: a source's id means nothing here, and the target's
    // own value stays.
    t.update = {
        "update vork.ka055lab set ",
        "IZVID055=:IZVID055, SSIF_GP1=:SSIF_GP1, REF__055=:REF__055, REFMI055=:REFMI055, "
        "REFMA055=:REFMA055, VRMIN055=:VRMIN055, VRMAX055=:VRMAX055, VRED_055=:VRED_055, "
        "TOL__055=:TOL__055,OPOZ_055=:OPOZ_055, PREV_055=:PREV_055, STIZP055=:STIZP055, "
        "STDEC055=:STDEC055, RESUL055=:RESUL055, SIFRA=:SIFRA, INSTR=:INSTR, INSTRU=:INSTRU,"
        "LAB=:LAB, ULAB=:ULAB, TIP_IZPIS=:TIP_IZPIS, SK_IZPIS=:SK_IZPIS, RSIFRA=:RSIFRA, "
        "PIKE=:PIKE, RED=:RED, VKLOP=:VKLOP,RMIMO055=:RMIMO055,RMAMO055=:RMAMO055,"
        "RMIZE055=:RMIZE055,RMAZE055=:RMAZE055,DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
        "HH24:MI:SS'),USER_IPL=:USER_IPL",
        " where SIFRA055=:SIFRA055 "};
    // The key is also the lookup id. In the update, SIFRA055 binds from the existing row, because
    // prepare tests the key before the lookups. In the existence query and the insert it is the
    // looked-up id.
    t.key = "SIFRA055";
    // Different: rewritten whenever the compared dates differ, in either direction.
    t.rule = UpdateRule::Different;
    // These are declared with kFloat; STDEC055 below is the only integer.
    t.decimals = {"REFMI055", "REFMA055", "VRMIN055", "VRMAX055", "TOL__055",  "OPOZ_055", "SIFRA",
                  "INSTR",    "INSTRU",   "LAB",      "ULAB",     "TIP_IZPIS", "SK_IZPIS", "PIKE",
                  "RED",      "VKLOP",    "RMIMO055", "RMAMO055", "RMIZE055",  "RMAZE055"};
    t.integers = {"STDEC055"};
    // A source's id means nothing in the target.
    t.nullOnInsert = {"SIFRA069"};
    all.push_back({GroupFile::LaboratorySettings, t});

    t = {};
    t.label = "KA062NHH";
    t.trigger = "VORK.BTKA062NHH";
    t.lookups = {code("CODE_055", "SIFRA055", "Ni HCja "), service()};
    t.existence = {
        "select ka.*,to_char(ka.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka062nhh ka "
        "where ka.sifra055=:sifra055 and ka.sifra011=:sifra011"};
    t.insert = {"insert into vork.ka062NHH",
                "(SIFRA055, SIFRA011, SIFRA062, KOL1_062, STAT_062, DATUMIPL, USER_IPL)",
                "  values ",
                "(:SIFRA055, :SIFRA011, vork.getSequence('KA062NHH'), :KOL1_062, :STAT_062, "
                "to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS'), :USER_IPL)"};
    t.update = {"update vork.ka062NHH set ",
                "KOL1_062=:KOL1_062, STAT_062=:STAT_062, DATUMIPL=to_date(:DATUMIPL,'DD.MM.YYYY "
                "HH24:MI:SS'), USER_IPL=:USER_IPL ",
                "  where SIFRA062=:SIFRA062 "};
    t.key = "SIFRA062";
    // DifferentOrUser: rewritten when the dates differ, or when USER_IPL differs even with equal
    // dates.
    t.rule = UpdateRule::DifferentOrUser;
    t.decimals = {"KOL1_062"};
    all.push_back({GroupFile::CodeServices, t});
    return all;
}

}  // namespace

const std::vector<GroupsTable>& groupsRefreshTables() {
    // A function-local static: it is built on the first call, and every later call returns that
    // same vector.
    static const std::vector<GroupsTable> kTables = tables();
    return kTables;
}

}  // namespace zut::families
