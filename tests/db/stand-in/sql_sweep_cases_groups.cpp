// Groups and activities export (the group list "NEGA,AMB,G1,"), and groups 023 in both
// directions (the list ",A1,B2,").
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// Group NEGA (type H) with two activities, a department, a code HB whose parent is KKS, the
// codes' laboratory settings and services; groups AMB, G, NEG, 1 and one without a code.
const std::vector<std::string> kGroups = {
    "alter trigger vork.btka061grp disable",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(10,'INT','Interna','1')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061,type_061,stat_061,datumipl) values "
    "(1,'NEGA','Nega','H','1',to_date('05.03.2021 13:45:10','DD.MM.YYYY HH24:MI:SS'))",
    "insert into vork.ka061grp (sifra061,code_061,desc_061,type_061,stat_061) values "
    "(2,'AMB','Ambulanta','A','1')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061) values (3,'G','G')",
    "insert into vork.ka061grp (sifra061,desc_061) values (4,'Brez kode')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061) values (5,'NEG','Neg')",
    "insert into vork.ka061grp (sifra061,code_061,desc_061) values (6,'1','Ena')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060,sifra031) values "
    "(100,'A100','Pregled','1',10)",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060) values "
    "(200,'A200','Kontrola','0')",
    "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (1,1,100)",
    "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (2,1,200)",
    "insert into vork.po061spg (idpo_061,sifra061,sifra031,ordr_061) values (1,1,10,1)",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(55,'HB','Hemoglobin','1')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(56,'KKS','Krvna slika','1')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(57,'X','Drugo','1')",
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(58,'HB','Stari hemoglobin','0')",
    "insert into vork.po065hc0 (idpo_065,sifra061,sifra055,ordin065,card_065) values "
    "(1,1,55,1,2)",
    "insert into vork.po055shc (idpo_055,sifna055,sifra055,ordin055,card_055) values "
    "(1,56,55,1,1)",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (11,'S11','Pregled')",
    "insert into vork.ka062nhc (sifra062,sifra060,sifra011,stat_062) values (1,100,11,'1')",
    "insert into vork.ka055lab (sifra055,ref__055) values (55,'120-160')",
    "insert into vork.ka062nhh (sifra062,sifra055,sifra011,stat_062) values (2,55,11,'1')"};

// Groups 023 A1, B2 and C3, each with a code and a service; the logging user code set, as the
// refresh sets it before it starts.
const std::vector<std::string> kGroups023 = {
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(55,'HB','Hemoglobin','1')",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (11,'S11','Pregled')",
    "insert into vork.ka023grp (sifra023,code_023,desc_023,stat_023) values "
    "(1,'A1','Skupina A1','1')",
    "insert into vork.ka023grp (sifra023,code_023,desc_023,stat_023) values "
    "(2,'B2','Skupina B2','1')",
    "insert into vork.ka023grp (sifra023,code_023,desc_023,stat_023) values "
    "(3,'C3','Skupina C3','1')",
    "insert into vork.po011hc0 (idpo_011,sifra023,sifra055,ordin011,stat_011) values "
    "(1,1,55,1,'1')",
    "insert into vork.po011hc0 (idpo_011,sifra023,sifra055,ordin011,stat_011) values "
    "(2,3,55,1,'1')",
    "insert into vork.po023grp (idpo_023,sifra023,sifra011,stat_023) values (1,1,11,'1')",
    "insert into vork.po023grp (idpo_023,sifra023,sifra011,stat_023) values (2,3,11,'1')",
    "begin vork.pckLogParam.initParam('QAL'); end;"};

}  // namespace

// Builds a fresh list on each call from kGroups or kGroups023. The list filters use instr(list,
// code||',')>0, which matches any substring that ends in a comma. With 'NEGA,AMB,G1,' the codes
// NEGA, AMB and 1 match, since '1,' sits inside 'G1,'. G and NEG do not match, because 'G,' and
// 'NEG,' never occur, and the row without a code is dropped by the is not null test. The 023 list
// ',A1,B2,' keeps A1 and B2 and leaves out C3, so C3's code and service links never appear in the
// 023 exports even though they exist.
std::vector<SweepCase> groupExportCases() {
    // Row order follows the query's order by where that decides it. The activities sort by
    // stat_060 desc, so A100 ('1') precedes A200 ('0'), and the outer join (+) keeps A200 with an
    // empty department. The parent query unions the group's code 55 with the sifna055 of its
    // links, giving HB and KKS; both have stat_055 '1', so that case is unordered. The code-id
    // lookup returns 55 before the inactive 58. The sequence-drawn inserts match on id>0 rather
    // than a known id; two also need DATUMCRE set with USER_CRE QAL from initParam, while the
    // service insert binds ANA itself.
    return {
        {.name = "groups export: the listed groups",
         .lines = {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka061grp grp where code_061 is not null and instr('NEGA,AMB,G1,' "
                   ",code_061||',')>0"},
         .setup = kGroups,
         .columns = {"CODE_061", "DATIPL"},
         .rows = std::vector<std::string>{"1|", "AMB|", "NEGA|05.03.2021 13:45:10"},
         .unordered = true,
         .otherInstallation = true},

        {.name = "groups export: the activities of a group with their department",
         .lines = {"select ak.*,to_char(ak.datumipl,'DD.MM.YYYY HH24:MI:SS') "
                   "datipl,odd.code_031 from vork.ka060ak0 ak,vork.kr031org odd",
                   "  where sifra060 in ",
                   "    ( select sifra060 from vork.po061grp where sifra061=:grupa group by "
                   "sifra060)",
                   "   and odd.sifra031(+)=ak.sifra031   order by ak.stat_060 desc"},
         .binds = {{"GRUPA", 3, "1"}},
         .setup = kGroups,
         .columns = {"CODE_060", "CODE_031"},
         .rows = std::vector<std::string>{"A100|INT", "A200|"}},

        {.name = "groups export: the activity links of a group",
         .lines = {"select code_060,to_char(datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,user_ipl from "
                   "vork.ka060ak0 where sifra060 in ",
                   "(select sifra060 from vork.po061grp where sifra061=:grupa group by sifra060) "},
         .binds = {{"GRUPA", 3, "1"}},
         .setup = kGroups,
         .columns = {"CODE_060"},
         .rows = std::vector<std::string>{"A100", "A200"},
         .unordered = true},

        {.name = "groups export: the departments of a group",
         .lines = {"select po.ORDR_061, po.PERF_061, po. LABG_061,to_char(po.datumipl,'DD.MM.YYYY "
                   "HH24:MI:SS') datipl,po.user_ipl,odd.code_031",
                   "   from vork.po061spg po,vork.kr031org odd",
                   "       where po.sifra061=:grupa and odd.sifra031=po.sifra031"},
         .binds = {{"GRUPA", 3, "1"}},
         .setup = kGroups,
         .columns = {"CODE_031", "ORDR_061", "LABG_061"},
         .rows = std::vector<std::string>{"INT|1|"}},

        {.name = "groups export: the codes of a group",
         .lines = {"select po.ORDIN065, po.CARD_065,po.SIFRA055,to_char(po.datumipl,'DD.MM.YYYY "
                   "HH24:MI:SS') datipl,po.user_ipl,hc.code_055",
                   "   from vork.po065hc0 po,vork.ka055hc0 hc",
                   "       where po.sifra061=:grupa and hc.sifra055=po.sifra055"},
         .binds = {{"GRUPA", 3, "1"}},
         .setup = kGroups,
         .columns = {"CODE_055", "ORDIN065", "CARD_065", "SIFRA055"},
         .rows = std::vector<std::string>{"HB|1|2|55"}},

        {.name = "groups export: the code definitions of a group with their parents",
         .lines = {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka055hc0 hc",
                   "  where sifra055 in (select sifra055 from",
                   "      (select sifra055 from vork.po065hc0 where sifra061=:grupa",
                   "       union", "       select sifna055 from vork.po055shc where sifra055 in",
                   "          (select sifra055 from vork.po065hc0 where sifra061=:grupa)",
                   "      ) vsiHc  group by sifra055) order by stat_055 desc"},
         .binds = {{"GRUPA", 3, "1"}},
         .setup = kGroups,
         .columns = {"CODE_055"},
         .rows = std::vector<std::string>{"HB", "KKS"},
         .unordered = true},

        {.name = "groups export: the services of an activity",
         .lines = {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,sto.code_011 "
                   "from vork.ka062nhc hc,vork.ka011nhc sto",
                   "where sifra060=:AKTIVNOST and sto.sifra011=hc.sifra011 order by stat_062 desc"},
         .binds = {{"AKTIVNOST", 3, "100"}},
         .setup = kGroups,
         .columns = {"SIFRA062", "CODE_011"},
         .rows = std::vector<std::string>{"1|S11"}},

        {.name = "groups export: one code definition",
         .lines = {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka055hc0 hc where hc.sifra055=:sifra055 order by stat_055 desc"},
         .binds = {{"SIFRA055", 3, "56"}},
         .setup = kGroups,
         .columns = {"CODE_055", "DESC_055"},
         .rows = std::vector<std::string>{"KKS|Krvna slika"}},

        {.name = "groups export: the laboratory settings of a code",
         .lines = {"select lab.*,to_char(lab.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka055lab lab where sifra055=:sifra055"},
         .binds = {{"SIFRA055", 3, "55"}},
         .setup = kGroups,
         .columns = {"SIFRA055", "REF__055"},
         .rows = std::vector<std::string>{"55|120-160"}},

        {.name = "groups export: the services of a code",
         .lines = {"select ka062nhh.*,to_char(ka062nhh.datumipl,'DD.MM.YYYY HH24:MI:SS') "
                   "datipl,vork.ka011nhc.code_011 from vork.ka062nhh ,vork.ka011nhc ",
                   "  where sifra055=:sifra055 and ka011nhc.sifra011=ka062nhh.sifra011 order by "
                   "stat_062 desc"},
         .binds = {{"SIFRA055", 3, "55"}},
         .setup = kGroups,
         .columns = {"SIFRA062", "CODE_011"},
         .rows = std::vector<std::string>{"2|S11"},
         .otherInstallation = true},

        {.name = "groups export: a code's id by its code, the active one first",
         .lines = {"select sifra055 from vork.ka055hc0 where code_055=:code_055 order by stat_055 "
                   "desc"},
         .binds = {{"CODE_055", 5, "HB"}},
         .setup = kGroups,
         .rows = std::vector<std::string>{"55", "58"}},

        {.name = "groups export: the links under a code",
         .lines = {"select to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,po.user_ipl, "
                   "po.sifra055,po.ordin055,card_055,hc1.code_055 code_055,hc2.code_055  coden055",
                   "from vork.po055shc po, vork.ka055hc0 hc1,vork.ka055hc0 hc2",
                   "where po.sifna055=:sifna055",
                   "and hc1.sifra055=po.sifra055 and hc2.sifra055=po.sifna055"},
         .binds = {{"SIFNA055", 3, "56"}},
         .setup = kGroups,
         .columns = {"SIFRA055", "ORDIN055", "CARD_055", "CODE_055", "CODEN055"},
         .rows = std::vector<std::string>{"55|1|1|HB|KKS"}},

        {.name = "groups 023 export: the listed groups",
         .lines = {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka023grp grp where code_023 is not null and instr(',A1,B2,' "
                   ",code_023||',')>0"},
         .setup = kGroups023,
         .columns = {"CODE_023", "DESC_023"},
         .rows = std::vector<std::string>{"A1|Skupina A1", "B2|Skupina B2"},
         .unordered = true},

        {.name = "groups 023 export: the codes of the listed groups",
         .lines = {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') "
                   "datipl,to_char(hc.datumcre,'DD.MM.YYYY HH24:MI:SS') datumcre, "
                   "kat.code_055,grp.code_023  from vork.po011hc0 hc, vork.ka055hc0 kat , "
                   "vork.ka023grp grp where hc.sifra023 in (select sifra023 from vork.ka023grp "
                   "where instr(',A1,B2,' ,code_023||',')>0 )        and kat.sifra055=hc.sifra055  "
                   "and grp.sifra023=hc.sifra023"},
         .setup = kGroups023,
         .columns = {"IDPO_011", "CODE_023", "CODE_055"},
         .rows = std::vector<std::string>{"1|A1|HB"}},

        {.name = "groups 023 export: the services of the listed groups",
         .lines = {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') "
                   "datipl,to_char(grp.datumcre,'DD.MM.YYYY HH24:MI:SS') datumcre, hc.code_011, "
                   "kat.code_023  from vork.po023grp grp, vork.ka011nhc hc, vork.ka023grp kat  "
                   "where grp.sifra023 in (select sifra023 from vork.ka023grp where "
                   "instr(',A1,B2,' ,code_023||',')>0 )        and hc.sifra011=grp.sifra011  and "
                   "kat.sifra023=grp.sifra023 "},
         .setup = kGroups023,
         .columns = {"IDPO_023", "CODE_023", "CODE_011"},
         .rows = std::vector<std::string>{"1|A1|S11"}},

        {.name = "groups 023 refresh: group by its code",
         .lines = {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl from "
                   "vork.ka023grp grp where code_023=:code_023"},
         .binds = {{"CODE_023", 5, "B2"}},
         .setup = kGroups023,
         .columns = {"SIFRA023", "DESC_023"},
         .rows = std::vector<std::string>{"2|Skupina B2"}},

        {.name = "groups 023 refresh: group insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka023grp",
                   " (SIFRA023, DESC_023, CODE_023, STAT_023, TYPE_023,DATUMCRE,USER_CRE)",
                   "  values",
                   " (vork.getSequence('KA023GRP'),:DESC_023,:CODE_023,:STAT_023, "
                   ":TYPE_023,sysdate,vork.pckLogParam.getUser",
                   ")"},
         .binds = {{"DESC_023", 5, "Skupina D4"},
                   {"CODE_023", 5, "D4"},
                   {"STAT_023", 5, "1"},
                   {"TYPE_023", 5, "L"}},
         .setup = {"begin vork.pckLogParam.initParam('QAL'); end;"},
         .rowsProcessed = 1,
         .after = "select code_023,desc_023,type_023,user_cre from vork.ka023grp where sifra023>0 "
                  "and datumcre is not null",
         .afterRows = {"D4|Skupina D4|L|QAL"},
         .otherInstallation = true},

        {.name = "groups 023 refresh: group update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka023grp set ",
                   "  DESC_023=:DESC_023, TYPE_023=:TYPE_023, STAT_023=:STAT_023,",
                   "  DATUMIPL=sysdate, USER_IPL=vork.pckLogParam.getUser ",
                   " WHERE SIFRA023=:SIFRA023"},
         .binds = {{"DESC_023", 5, "Skupina A1 nova"},
                   {"TYPE_023", 5, "L"},
                   {"STAT_023", 5, "1"},
                   {"SIFRA023", 3, "1"}},
         .setup = kGroups023,
         .rowsProcessed = 1,
         .after = "select desc_023,user_ipl from vork.ka023grp where sifra023=1 and datumipl is "
                  "not null",
         .afterRows = {"Skupina A1 nova|QAL"}},

        {.name = "groups 023 refresh: group id",
         .lines = {"select sifra023 from vork.ka023grp where code_023=:code_023"},
         .binds = {{"code_023", 5, "B2"}},
         .setup = kGroups023,
         .rows = std::vector<std::string>{"2"}},

        {.name = "groups 023 refresh: code of a group",
         .lines = {"select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from "
                   "vork.po011hc0 po where po.sifra023=:sifra023 and po.sifra055=:SIFRA055"},
         .binds = {{"sifra023", 3, "1"}, {"SIFRA055", 3, "55"}},
         .setup = kGroups023,
         .columns = {"IDPO_011"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "groups 023 refresh: code insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po011hc0",
                   " (IDPO_011, SIFRA023, SIFRA055, ORDIN011, CARD_011, INF__011, STAT_011, "
                   "DATUMCRE,USER_CRE)",
                   "  values",
                   " (vork.getSequence('PO011HC0'),:SIFRA023,:SIFRA055,:ORDIN011,:CARD_011,:INF__"
                   "011,:STAT_011,sysdate,vork.pckLogParam.getUser)"},
         .binds = {{"SIFRA023", 3, "2"},
                   {"SIFRA055", 3, "55"},
                   {"ORDIN011", 3, "3"},
                   {"CARD_011", 3, ""},
                   {"INF__011", 5, "obvezno"},
                   {"STAT_011", 5, "1"}},
         .setup = kGroups023,
         .rowsProcessed = 1,
         .after = "select ordin011,card_011,inf__011,user_cre from vork.po011hc0 where sifra023=2 "
                  "and idpo_011>0 and datumcre is not null",
         .afterRows = {"3||obvezno|QAL"}},

        {.name = "groups 023 refresh: code update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.po011hc0 set ",
                   "  ORDIN011=:ORDIN011, CARD_011=:CARD_011,INF__011=:INF__011,STAT_011=:STAT_011",
                   " WHERE IDPO_011=:IDPO_011"},
         .binds = {{"ORDIN011", 3, "2"},
                   {"CARD_011", 3, "1"},
                   {"INF__011", 5, ""},
                   {"STAT_011", 5, "0"},
                   {"IDPO_011", 3, "1"}},
         .setup = kGroups023,
         .rowsProcessed = 1,
         .after = "select ordin011,card_011,stat_011 from vork.po011hc0 where idpo_011=1",
         .afterRows = {"2|1|0"}},

        {.name = "groups 023 refresh: service of a group",
         .lines = {"select po.*,to_char(po.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl  from "
                   "vork.po023grp po where po.sifra023=:sifra023 and po.sifra011=:SIFRA011"},
         .binds = {{"sifra023", 3, "3"}, {"SIFRA011", 3, "11"}},
         .setup = kGroups023,
         .columns = {"IDPO_023"},
         .rows = std::vector<std::string>{"2"}},

        {.name = "groups 023 refresh: service insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po023grp",
                   " (IDPO_023, SIFRA023, SIFRA011, STAT_023, DATUMCRE,USER_CRE)", "  values",
                   " (vork.getSequence('PO023GRP'),:SIFRA023,:SIFRA011,:STAT_023,sysdate,:USER_"
                   "CRE)"},
         .binds = {{"SIFRA023", 3, "2"},
                   {"SIFRA011", 3, "11"},
                   {"STAT_023", 5, "1"},
                   {"USER_CRE", 5, "ANA"}},
         .setup = kGroups023,
         .rowsProcessed = 1,
         .after = "select stat_023,user_cre from vork.po023grp where sifra023=2 and idpo_023>0",
         .afterRows = {"1|ANA"}},

        {.name = "groups 023 refresh: service update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.po023grp set ", "  STAT_023=:STAT_023",
                   " WHERE IDPO_023=:IDPO_023"},
         .binds = {{"STAT_023", 5, "0"}, {"IDPO_023", 3, "2"}},
         .setup = kGroups023,
         .rowsProcessed = 1,
         .after = "select stat_023 from vork.po023grp where idpo_023=2",
         .afterRows = {"0"}},
    };
}

}  // namespace zut::db::standin::sweep
