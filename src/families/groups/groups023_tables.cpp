/*
 * Describes the three tables of the groups 023 refresh as linked-table descriptions: for each, the
 * query that finds an existing row, the insert and the update by key, and the lookups that turn
 * the file's codes into target ids. The list holds the groups table first, then the codes links,
 * then the services links, and both link tables resolve their group through group(), so they can
 * find a group written earlier in the same walk. groups023RefreshTables builds the list on its
 * first call and returns that same vector afterwards.
 */
#include "families/groups/groups023_tables.h"

namespace zut::families {
namespace {

// Builds the lookup that both link tables share, which resolves a group's code_023 to its SIFRA023
// in KA023GRP. A new value is built at each call.
CodeLookup group() {
    return {"select sifra023 from vork.ka023grp where code_023=:code_023", "code_023", "CODE_023",
            "SIFRA023", "NAPAKA : NE OBSTAJA GRUPA ", "KA023GRP"};
}

// Every insert and update stamps DATUMIPL with the time of writing: the file's rows are then
// older than the target's, and the same file writes them no second time.
std::vector<Groups023Table> tables() {
    std::vector<Groups023Table> all;

    // One description is filled and copied into the list, then reset with `t = {}` before the next
    // table, so no field set for one table carries over into another.
    LinkedTable t;
    t.label = "GRUPE";
    t.updateLabel = "GRUPE023";
    // Only the groups table sets a required field and its empty-field message; the two link tables
    // set neither.
    t.requiredField = "CODE_023";
    t.emptyRequired = "NAPAKA : PRAZNA KODA GRUPE";
    // Selects the row by its code, with DATUMIPL also formatted to the second as DATIPL.
    t.existence = {
        "select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from vork.ka023grp "
        "grp where code_023=:code_023"};
    // The new row's SIFRA023 comes from vork.getSequence('KA023GRP'), never from the file, so
    // target keys stay independent of the source's.
    t.insert = {"insert into vork.ka023grp",
                " (SIFRA023, DESC_023, CODE_023, STAT_023, TYPE_023,DATUMCRE,USER_CRE,DATUMIPL,"
                "USER_IPL)",
                "  values",
                " (vork.getSequence('KA023GRP'),:DESC_023,:CODE_023,:STAT_023, :TYPE_023,sysdate,"
                "vork.pckLogParam.getUser,sysdate,vork.pckLogParam.getUser",
                ")"};
    // Changes only the description, type and status; CODE_023 is left as it is, and the row is
    // found by the SIFRA023 that the existence query returned through grp.*.
    t.update = {"update vork.ka023grp set ",
                "  DESC_023=:DESC_023, TYPE_023=:TYPE_023, STAT_023=:STAT_023,",
                "  DATUMIPL=sysdate, USER_IPL=vork.pckLogParam.getUser ", " WHERE SIFRA023=:SIFRA023"};
    t.key = "SIFRA023";
    t.rule = UpdateRule::Newer;
    t.codeTable = "KA023GRP";
    t.codeField = "CODE_023";
    all.push_back({Group023File::Groups, t});

    t = {};
    t.label = "PO011HC0";
    // Two lookups, one from the HC code to SIFRA055 and one from the group code to SIFRA023; the
    // existence query binds both ids, so a link is identified by its pair.
    t.lookups = {{"select sifra055 from vork.ka055hc0 where code_055=:code_055", "code_055",
                  "CODE_055", "SIFRA055", "NAPAKA : NE OBSTAJA HC ", "KA055HC0"},
                 group()};
    t.existence = {
        "select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from vork.po011hc0 po "
        "where po.sifra023=:sifra023 and po.sifra055=:SIFRA055"};
    t.insert = {"insert into vork.po011hc0",
                " (IDPO_011, SIFRA023, SIFRA055, ORDIN011, CARD_011, INF__011, STAT_011, "
                "DATUMCRE,USER_CRE,DATUMIPL,USER_IPL)",
                "  values",
                " (vork.getSequence('PO011HC0'),:SIFRA023,:SIFRA055,:ORDIN011,:CARD_011,:INF__011,"
                ":STAT_011,sysdate,vork.pckLogParam.getUser,sysdate,vork.pckLogParam.getUser)"};
    t.update = {"update vork.po011hc0 set ",
                "  ORDIN011=:ORDIN011, CARD_011=:CARD_011,INF__011=:INF__011,STAT_011=:STAT_011,",
                "  DATUMIPL=sysdate, USER_IPL=vork.pckLogParam.getUser",
                " WHERE IDPO_011=:IDPO_011"};
    t.key = "IDPO_011";
    t.rule = UpdateRule::Newer;
    // Only ORDIN011 and CARD_011 are listed as integers; the other bound columns are not.
    t.integers = {"ORDIN011", "CARD_011"};
    all.push_back({Group023File::Codes, t});

    t = {};
    t.label = "PO023GRP";
    t.lookups = {{"select sifra011 from vork.ka011nhc where code_011=:code_011", "code_011",
                  "CODE_011", "SIFRA011", "NAPAKA : NE OBSTAJA STORITEV ", "KA011NHC"},
                 group()};
    t.existence = {
        "select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from vork.po023grp po "
        "where po.sifra023=:sifra023 and po.sifra011=:SIFRA011"};
    // Unlike the other two inserts, USER_CRE is bound from the row as :USER_CRE rather than taken
    // from vork.pckLogParam.getUser.
    t.insert = {"insert into vork.po023grp",
                " (IDPO_023, SIFRA023, SIFRA011, STAT_023, DATUMCRE,USER_CRE,DATUMIPL,USER_IPL)",
                "  values",
                " (vork.getSequence('PO023GRP'),:SIFRA023,:SIFRA011,:STAT_023,sysdate,:USER_CRE,"
                "sysdate,vork.pckLogParam.getUser)"};
    // An existing services link can change only its status.
    t.update = {"update vork.po023grp set ",
                "  STAT_023=:STAT_023, DATUMIPL=sysdate, USER_IPL=vork.pckLogParam.getUser",
                " WHERE IDPO_023=:IDPO_023"};
    t.key = "IDPO_023";
    t.rule = UpdateRule::Newer;
    all.push_back({Group023File::Services, t});
    return all;
}

}  // namespace

const std::vector<Groups023Table>& groups023RefreshTables() {
    // A function-local static is initialised once, on the first call, and in a thread-safe way;
    // every later call returns the same vector.
    static const std::vector<Groups023Table> kTables = tables();
    return kTables;
}

}  // namespace zut::families
