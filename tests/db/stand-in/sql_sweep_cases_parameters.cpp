// Parameters and medical-data analyses: the preparations' queries with their filters, the
// trigger statements around the parameters refresh, and the refreshes' lookups, id blocks,
// inserts and updates, the analyses' XML documents written through a CLOB locator.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// Parameter 7001 (LAB/IZPIS) with a default value 1001 and its extended value, an inactive
// parameter 7002 and parameter 7003 whose only value depends on a workstation.
const std::vector<std::string> kParameters = {
    "insert into vork.ka007par (sifra007,class007,attr_007,desc_007,stat_007) values "
    "(7001,'LAB','IZPIS','Izpis izvidov','1')",
    "insert into vork.ka007par (sifra007,class007,attr_007,desc_007,stat_007) values "
    "(7002,'LAB','STARO','Opuščeno','0')",
    "insert into vork.ka007par (sifra007,class007,attr_007,desc_007,stat_007) values "
    "(7003,'AMB','TISK','Tiskalnik','1')",
    "insert into vork.pr107par (sifra107,sifra007,depen107,val1_107,stat_107) values "
    "(1001,7001,'0000','DA','1')",
    "insert into vork.pr107par (sifra107,sifra007,depen107,val1_107,stat_107) values "
    "(1002,7001,'PC12','NE','1')",
    "insert into vork.pr107par (sifra107,sifra007,depen107,val1_107,stat_107) values "
    "(1003,7003,'PC12','LPT1','1')",
    "insert into vork.pr207ext (sifra207,sifra107,val1_207,stat_207) values "
    "(2001,1001,'razširjena vrednost','1')"};

// The item HB with two analyses of it and their XML documents.
const std::vector<std::string> kAnalyses = {
    "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
    "(55,'HB','Hemoglobin','1')",
    "insert into vork.i_xml_x03 (sifrax03,type_x03,xml__003,stat_x03) values "
    "(7,'ANALIZA','<analiza koda=\"POR\"/>','1')",
    "insert into vork.pr908cxr (sifra908,sifra055,sifrax03,desc_908,stat_908,code_908) values "
    "(1,55,7,'Poročilo','1','POR')",
    "insert into vork.pr908cxr (sifra908,sifra055,desc_908,stat_908,code_908) values "
    "(2,55,'Analiza','1','AND')",
    "insert into vork.pr908cxr (sifra908,sifra055,desc_908,stat_908,code_908) values "
    "(3,55,'Bolezen','1','BOD')",
    "insert into vork.pr908cxr (sifra908,sifra055,desc_908,stat_908) values "
    "(4,55,'Brez kode','1')"};

// Builds one Statement case from an upper-case ALTER TRIGGER text. For DISABLE it runs the text
// with no setup and expects dba_triggers to report DISABLED. For any other ending it first
// disables the trigger in setup, so running the text must change the status to ENABLED. No
// rowsProcessed is given. Example: 'ALTER TRIGGER BTPR107PAR ENABLE' gives the name 'parameters
// refresh: triggers on, BTPR107PAR', the setup 'alter trigger BTPR107PAR disable' and the expected
// row 'ENABLED'.
SweepCase triggerSwitch(const std::string& text) {
    // ends_with is case sensitive, so only a text ending in upper-case DISABLE counts as off.
    // Every other ending, lower case included, builds an enabling case.
    const bool off = text.ends_with("DISABLE");
    // Drops the first fourteen characters without checking that they are the prefix; a text
    // shorter than that makes substr throw std::out_of_range. For 'ALTER TRIGGER BTKA007PAR
    // DISABLE' this leaves 'BTKA007PAR DISABLE'.
    std::string name = text.substr(std::string("ALTER TRIGGER ").size());
    // Keeps the text up to the first space, here 'BTKA007PAR'. With no space, find returns npos
    // and the whole remainder stays. The name goes as written into the after query's literal,
    // where the comparison with trigger_name is case sensitive, so the upper-case names are
    // needed.
    name = name.substr(0, name.find(' '));
    // The case name joins the direction and the trigger name, so the six texts below get six
    // distinct names.
    return {.name = "parameters refresh: triggers " + std::string(off ? "off" : "on") + ", " + name,
            .kind = SweepKind::Statement,
            .lines = {text},
            .setup = off ? std::vector<std::string>{}
                         : std::vector<std::string>{"alter trigger " + name + " disable"},
            .after = "select status from dba_triggers where trigger_name='" + name + "'",
            .afterRows = {off ? "DISABLED" : "ENABLED"}};
}

}  // namespace

// Collects the parameter and analysis cases in a fixed order: the preparation queries, the trigger
// cases from triggerSwitch, then the refresh and analysis cases. Among the analyses, row 4 has no
// code_908, so no query that requires a code returns it. nvl(stat_055,'0') desc sorts '1' first,
// so 55 precedes the inactive 54. Dates bound without dots, such as '01022020', are expected back
// as '01.02.2020'. The XML cases insert or set empty_clob() and return the locator into xml__003,
// whose bound text is then expected in the column.
std::vector<SweepCase> parameterAndAnalysisCases() {
    // The expected rows follow from kParameters. The stat_007 filter drops the inactive 7002,
    // leaving 7001 and 7003. The value filter's subquery keeps only parameters that have a '0000'
    // value, so 7003, whose single value depends on PC12, falls out. Among the values of 7001,
    // depen107 '0000' with val1_107 like 'D%' matches just 1001 'DA', while without those filters
    // both 1001 and 1002 return.
    std::vector<SweepCase> cases = {
        {.name = "parameters preparation: every parameter",
         .lines = {"select * from vork.ka007par  where stat_007='1'  order by sifra007"},
         .setup = kParameters,
         .columns = {"SIFRA007"},
         .rows = std::vector<std::string>{"7001", "7003"}},

        {.name = "parameters preparation: a where clause and a value filter",
         .lines = {"select * from vork.ka007par  where class007 in ('LAB','AMB') and stat_007='1'  "
                   "and sifra007 in (select sifra007 from pr107par where depen107='0000') order by "
                   "sifra007"},
         .setup = kParameters,
         .columns = {"SIFRA007"},
         .rows = std::vector<std::string>{"7001"}},

        {.name = "parameters preparation: the default values of a parameter with a value filter",
         .lines = {"select * from vork.pr107par where sifra007=:sifra007 and stat_107='1'  and "
                   "depen107='0000'  and val1_107 like 'D%'   order by sifra107"},
         .binds = {{"sifra007", 3, "7001"}},
         .setup = kParameters,
         .columns = {"SIFRA107", "VAL1_107"},
         .rows = std::vector<std::string>{"1001|DA"}},

        {.name = "parameters preparation: every value of a parameter",
         .lines = {"select * from vork.pr107par where sifra007=:sifra007 and stat_107='1'   order "
                   "by sifra107"},
         .binds = {{"sifra007", 3, "7001"}},
         .setup = kParameters,
         .columns = {"SIFRA107"},
         .rows = std::vector<std::string>{"1001", "1002"}},

        {.name = "parameters preparation: the extended values of a value",
         .lines = {"select * from vork.pr207ext where sifra107=:sifra107 and stat_207='1' order by "
                   "sifra107"},
         .binds = {{"sifra107", 3, "1001"}},
         .setup = kParameters,
         .columns = {"SIFRA207", "VAL1_207"},
         .rows = std::vector<std::string>{"2001|razširjena vrednost"}},
    };
    // Disables the three triggers and then enables them again, giving six cases. For the enabling
    // texts, triggerSwitch adds the matching disable to the case's own setup. The braced list
    // deduces std::initializer_list<const char*>.
    for (const char* text :
         {"ALTER TRIGGER BTKA007PAR DISABLE", "ALTER TRIGGER BTPR107PAR DISABLE",
          "ALTER TRIGGER BTPR207EXT DISABLE", "ALTER TRIGGER BTKA007PAR ENABLE",
          "ALTER TRIGGER BTPR107PAR ENABLE", "ALTER TRIGGER BTPR207EXT ENABLE"}) {
        // Each const char* becomes a temporary std::string bound to triggerSwitch's reference
        // parameter. The returned case builds its own strings from it, so nothing outlives the
        // temporary.
        cases.push_back(triggerSwitch(text));
    }
    // The two count cases differ only in setup: the empty table counts 0, while kParameters, whose
    // one active LAB/IZPIS row is 7001, counts 1. The id blocks bind naslednji empty, list it in
    // drawn and have no setup. Each parameter insert disables only its own table's trigger in
    // setup and loads no rows, so its after query expects just the inserted row.
    std::vector<SweepCase> refresh = {
        {.name = "parameters refresh: a parameter the target lacks counts 0",
         .lines = {"select count(*) vseh from vork.ka007par where class007=:class007 and "
                   "attr_007=:attr_007 and stat_007='1'"},
         .binds = {{"attr_007", 5, "IZPIS"}, {"class007", 5, "LAB"}},
         .columns = {"VSEH"},
         .rows = std::vector<std::string>{"0"}},

        {.name = "parameters refresh: a parameter the target has counts 1",
         .lines = {"select count(*) vseh from vork.ka007par where class007=:class007 and "
                   "attr_007=:attr_007 and stat_007='1'"},
         .binds = {{"attr_007", 5, "IZPIS"}, {"class007", 5, "LAB"}},
         .setup = kParameters,
         .columns = {"VSEH"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "parameters refresh: parameter id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('KA007PAR'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "parameters refresh: value id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('PR107PAR'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "parameters refresh: extended value id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('PR207EXT'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "parameters refresh: parameter insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka007par (SIFRA007, APP__007, CLASS007, ATTR_007, DESC_007, "
                   "DEPEN007, PCODE007, DESCL007, STAT_007,USER_IPL,DATUMIPL) ",
                   " values(:SIFRA007,:APP__007,:CLASS007,:ATTR_007,:DESC_007,:DEPEN007,:PCODE007,:"
                   "DESCL007, '1','QAL',sysdate) "},
         .binds = {{"sifra007", 3, "8001"},
                   {"class007", 5, "LAB"},
                   {"app__007", 5, "LIS"},
                   {"attr_007", 5, "IZPIS"},
                   {"desc_007", 5, "Izpis izvidov"},
                   {"depen007", 5, "0000"},
                   {"pcode007", 5, ""},
                   {"descl007", 5, "Kako se izpišejo izvidi"}},
         .setup = {"alter trigger BTKA007PAR disable"},
         .rowsProcessed = 1,
         .after = "select sifra007,class007,attr_007,stat_007,user_ipl from vork.ka007par where "
                  "datumipl is not null",
         .afterRows = {"8001|LAB|IZPIS|1|QAL"}},

        {.name = "parameters refresh: value insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.pr107par (SIFRA007, APP__007, CLASS007, ATTR_007, DEPEN107, "
                   "WKSID107, SIFRAX31,",
                   "USERDEF1, VAL1_107, TIP__X31, SIFRA107, DATUMIPL, USER_IPL, STAT_107) ",
                   "values (:SIFRA007,:APP__007,:CLASS007,:ATTR_007,:DEPEN107,:WKSID107,:SIFRAX31,",
                   ":USERDEF1,:VAL1_107,:TIP__X31,:SIFRA107,sysdate,'QAL','1') "},
         .binds = {{"sifra007", 3, "8001"},
                   {"sifrax31", 3, ""},
                   {"sifra107", 3, "9001"},
                   {"app__007", 5, "LIS"},
                   {"class007", 5, "LAB"},
                   {"attr_007", 5, "IZPIS"},
                   {"depen107", 5, "0000"},
                   {"wksid107", 5, ""},
                   {"userdef1", 5, ""},
                   {"val1_107", 5, "DA"},
                   {"tip__x31", 5, ""}},
         .setup = {"alter trigger BTPR107PAR disable"},
         .rowsProcessed = 1,
         .after = "select sifra107,sifra007,sifrax31,val1_107,stat_107,user_ipl from vork.pr107par",
         .afterRows = {"9001|8001||DA|1|QAL"}},

        {.name = "parameters refresh: extended value insert, its value id bound as text",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.pr207ext (SIFRA207, VAL1_207, SIFRA107, "
                   "STAT_207,USER_IPL,DATUMIPL)",
                   "   values(:SIFRA207,:VAL1_207,:SIFRA107,'1','QAL',sysdate)"},
         .binds = {{"sifra207", 3, "9501"},
                   {"val1_207", 5, "razširjena vrednost"},
                   {"sifra107", 5, "9001"}},
         .setup = {"alter trigger BTPR207EXT disable"},
         .rowsProcessed = 1,
         .after = "select sifra207 from vork.pr207ext where sifra107=9001",
         .afterRows = {"9501"}},

        {.name = "analyses preparation: the analyses of a filter with their item code",
         .lines = {"select cxr.*,hc.code_055 from vork.pr908cxr cxr, vork.ka055hc0 hc where "
                   "code_908 in ('POR','AND') and stat_908='1' and code_908 IS NOT NULL  and "
                   "hc.sifra055=cxr.sifra055 order by sifra908"},
         .setup = kAnalyses,
         .columns = {"SIFRA908", "CODE_908", "CODE_055"},
         .rows = std::vector<std::string>{"1|POR|HB", "2|AND|HB"}},

        {.name = "analyses preparation: every analysis with a code",
         .lines = {"select cxr.*,hc.code_055 from vork.pr908cxr cxr, vork.ka055hc0 hc where  "
                   "stat_908='1' and code_908 IS NOT NULL  and hc.sifra055=cxr.sifra055 order by "
                   "sifra908"},
         .setup = kAnalyses,
         .columns = {"CODE_908"},
         .rows = std::vector<std::string>{"POR", "AND", "BOD"}},

        {.name = "analyses preparation: the XML document of an analysis",
         .lines = {"select * from vork.i_xml_x03 where sifrax03=:sifrax03 and stat_x03='1' "},
         .binds = {{"sifrax03", 3, "7"}},
         .setup = kAnalyses,
         .columns = {"TYPE_X03", "XML__003"},
         .rows = std::vector<std::string>{"ANALIZA|<analiza koda=\"POR\"/>"}},

        {.name = "analyses refresh: analysis lookup",
         .lines = {"select sifra908,sifrax03 from vork.pr908cxr where code_908=:code_908 and "
                   "stat_908='1' "},
         .binds = {{"code_908", 5, "POR"}},
         .setup = kAnalyses,
         .rows = std::vector<std::string>{"1|7"}},

        {.name = "item lookup: the code id of groups and groups 023)",
         .lines = {"select sifra055 from vork.ka055hc0 where code_055=:code_055"},
         .binds = {{"code_055", 5, "HB"}},
         .setup = kAnalyses,
         .rows = std::vector<std::string>{"55"}},

        {.name = "analyses refresh: item lookup, the active item before an inactive one",
         .lines = {"select sifra055 from vork.ka055hc0 where code_055=:code_055 order by "
                   "nvl(stat_055,'0') desc"},
         .binds = {{"code_055", 5, "HB"}},
         .setup = {"insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
                   "(54,'HB','Hemoglobin (staro)','0')",
                   "insert into vork.ka055hc0 (sifra055,code_055,desc_055,stat_055) values "
                   "(55,'HB','Hemoglobin','1')"},
         .rows = std::vector<std::string>{"55", "54"}},

        {.name = "analyses refresh: analysis id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('PR908CXR'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "analyses refresh: XML document id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('I_XML_X03'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "analyses refresh: analysis insert with the source's dates",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.pr908cxr (SIFRA908,SIFRA055,SIFRAX03,DESC_908,TYPE_908,"
                   "FILTR908,DATE_908,STAT_908,DATUMIPL,USER_IPL,CODE_908)  "
                   "values(:SIFRA908,:SIFRA055,:SIFRAX03,:DESC_908,:TYPE_908,:FILTR908,:DATE_908,'"
                   "1',:DATUMIPL,:USER_IPL,:CODE_908) "},
         .binds = {{"sifra908", 3, "11"},
                   {"sifra055", 3, "55"},
                   {"sifrax03", 3, "7"},
                   {"date_908", 12, "01.02.2020"},
                   {"datumipl", 12, "15.03.2024 13:45:10"},
                   {"desc_908", 5, "Poročilo o hemoglobinu"},
                   {"type_908", 5, "GRAF"},
                   {"filtr908", 5, "spol='Ž'"},
                   {"user_ipl", 5, "ANA"},
                   {"code_908", 5, "POR"}},
         .rowsProcessed = 1,
         .after = "select sifra908,date_908,datumipl,user_ipl,filtr908 from vork.pr908cxr",
         .afterRows = {"11|01.02.2020|15.03.2024 13:45:10|ANA|spol='Ž'"}},

        {.name = "analyses refresh: analysis update with the source's dates",
         .kind = SweepKind::Statement,
         .lines = {"update vork.pr908cxr set DESC_908=:DESC_908,TYPE_908=:TYPE_908,FILTR908=:"
                   "FILTR908,DATE_908=:DATE_908,DATUMIPL=:DATUMIPL,USER_IPL=:USER_IPL     where "
                   "sifra908=:sifra908"},
         .binds = {{"sifra908", 3, "1"},
                   {"date_908", 12, ""},
                   {"datumipl", 12, "16.03.2024 08:00:00"},
                   {"desc_908", 5, "Poročilo"},
                   {"type_908", 5, "TABELA"},
                   {"filtr908", 5, ""},
                   {"user_ipl", 5, "ANA"}},
         .setup = kAnalyses,
         .rowsProcessed = 1,
         .after = "select type_908,date_908,datumipl,user_ipl from vork.pr908cxr where sifra908=1",
         .afterRows = {"TABELA||16.03.2024 08:00:00|ANA"}},

        {.name = "analyses refresh: analysis insert with the dates as its DBF file holds them "
                 "(without dots)",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.pr908cxr (SIFRA908,SIFRA055,SIFRAX03,DESC_908,TYPE_908,"
                   "FILTR908,DATE_908,STAT_908,DATUMIPL,USER_IPL,CODE_908)  "
                   "values(:SIFRA908,:SIFRA055,:SIFRAX03,:DESC_908,:TYPE_908,:FILTR908,:DATE_908,'"
                   "1',:DATUMIPL,:USER_IPL,:CODE_908) "},
         .binds = {{"sifra908", 3, "12"},
                   {"sifra055", 3, "55"},
                   {"sifrax03", 3, "7"},
                   {"date_908", 12, "01022020"},
                   {"datumipl", 12, "15032024 13:45:10"},
                   {"desc_908", 5, "Poročilo"},
                   {"type_908", 5, "GRAF"},
                   {"filtr908", 5, ""},
                   {"user_ipl", 5, "ANA"},
                   {"code_908", 5, "POR"}},
         .rowsProcessed = 1,
         .after = "select sifra908,date_908,datumipl from vork.pr908cxr",
         .afterRows = {"12|01.02.2020|15.03.2024 13:45:10"},
         .otherInstallation = true},

        {.name = "analyses refresh: analysis update with the dates as its DBF file holds them "
                 "(without dots)",
         .kind = SweepKind::Statement,
         .lines = {"update vork.pr908cxr set DESC_908=:DESC_908,TYPE_908=:TYPE_908,FILTR908=:"
                   "FILTR908,DATE_908=:DATE_908,DATUMIPL=:DATUMIPL,USER_IPL=:USER_IPL     where "
                   "sifra908=:sifra908"},
         .binds = {{"sifra908", 3, "1"},
                   {"date_908", 12, "31122023"},
                   {"datumipl", 12, "16032024 08:00:05"},
                   {"desc_908", 5, "Poročilo"},
                   {"type_908", 5, "TABELA"},
                   {"filtr908", 5, ""},
                   {"user_ipl", 5, "ANA"}},
         .setup = kAnalyses,
         .rowsProcessed = 1,
         .after = "select date_908,datumipl from vork.pr908cxr where sifra908=1",
         .afterRows = {"31.12.2023|16.03.2024 08:00:05"}},

        {.name = "analyses refresh: XML document insert with its date without dots",
         .kind = SweepKind::Statement,
         .lines =
             {"insert into vork.i_xml_x03 ( SIFRAX03, TYPE_X03, XML__003, STAT_X03,DATUMIPL, "
              "USER_IPL) values (:SIFRAX03,:TYPE_X03,empty_clob(),'1'    ,:DATUMIPL,:USER_IPL) "
              "returning XML__003 into :XML__003"},
         .binds = {{"sifrax03", 3, "9"},
                   {"type_x03", 5, "ANALIZA"},
                   {"user_ipl", 5, "ANA"},
                   {"datumipl", 12, "15032024 13:45:10"},
                   {"xml__003", 112, "<analiza koda=\"AND\"/>"}},
         .rowsProcessed = 1,
         .after = "select sifrax03,datumipl,xml__003 from vork.i_xml_x03",
         .afterRows = {"9|15.03.2024 13:45:10|<analiza koda=\"AND\"/>"}},

        {.name = "analyses refresh: XML document insert, its text written through the locator",
         .kind = SweepKind::Statement,
         .lines =
             {"insert into vork.i_xml_x03 ( SIFRAX03, TYPE_X03, XML__003, STAT_X03,DATUMIPL, "
              "USER_IPL) values (:SIFRAX03,:TYPE_X03,empty_clob(),'1'    ,:DATUMIPL,:USER_IPL) "
              "returning XML__003 into :XML__003"},
         .binds = {{"sifrax03", 3, "8"},
                   {"type_x03", 5, "ANALIZA"},
                   {"user_ipl", 5, "ANA"},
                   {"datumipl", 12, "15.03.2024 13:45:10"},
                   {"xml__003", 112,
                    "<analiza koda=\"POR\"><opis>Število rdečih krvničk</opis>"
                    "</analiza>"}},
         .rowsProcessed = 1,
         .after = "select sifrax03,stat_x03,xml__003 from vork.i_xml_x03",
         .afterRows = {"8|1|<analiza koda=\"POR\"><opis>Število rdečih krvničk</opis></analiza>"}},

        {.name = "analyses refresh: XML document update, its text written through the locator",
         .kind = SweepKind::Statement,
         .lines = {"update vork.i_xml_x03 set TYPE_X03=:TYPE_X03, "
                   "XML__003=empty_clob(),DATUMIPL=:DATUMIPL, USER_IPL=:USER_IPL    where "
                   "sifrax03=:sifrax03  returning XML__003 INTO :XML__003 "},
         .binds = {{"sifrax03", 3, "7"},
                   {"type_x03", 5, "ANALIZA"},
                   {"user_ipl", 5, "ANA"},
                   {"datumipl", 12, "16.03.2024"},
                   {"xml__003", 112, "<analiza koda=\"POR\" verzija=\"2\"/>"}},
         .setup = kAnalyses,
         .rowsProcessed = 1,
         .after = "select datumipl,xml__003 from vork.i_xml_x03 where sifrax03=7",
         .afterRows = {"16.03.2024|<analiza koda=\"POR\" verzija=\"2\"/>"}},
    };
    // Moves each refresh case onto the end of cases, keeping their order. refresh is left holding
    // moved-from cases and is not read again.
    for (SweepCase& c : refresh) {
        cases.push_back(std::move(c));
    }
    // Holds thirty-four cases: five preparation queries, six trigger switches, and twenty-three
    // refresh and analysis cases.
    return cases;
}

}  // namespace zut::db::standin::sweep
