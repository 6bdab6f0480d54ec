// General tables: the export's select with a filter and with the replication condition, and
// the import's statements as it builds them from a structure file. The structure used is the
// one the editor writes for the activities:
//
//   TABELA=VORK.KA060AK0
//   KLJUC=CODE_060 VARCHAR2
//   AUTO=SIFRA060 begin:naslednji:=   vork.getSequence('KA060AK0');end;
//   STRUKTURA
//   CODE_060,,VARCHAR2,10,,,,
//   OPIS_060,U,VARCHAR2,100,,,,
//   TRAJ_060,U,INTEGER,6,0,,,
//   SIFRA031,U,INTEGER,10,0,,CODE_031,KR031ORG
//   DATUMIPL,U,DATE,19,,,,
//
// and, for a date key, a memo column and two integer keys, the groups 023 (KLJUC=CODE_023
// VARCHAR2,DATUMCRE DATE), the XML documents (XML__003 as MEMO) and the group-activity links.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// Three activities of the source, with the dates the audit trigger would otherwise overwrite.
const std::vector<std::string> kActivities = {
    "alter trigger vork.btka060ak0 disable",
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(10,'INT','Interna','1')",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060,sifra031,datumipl) values "
    "(100,'A100','Pregled','1',10,to_date('05.03.2021 13:45:10','DD.MM.YYYY HH24:MI:SS'))",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060,datumipl) values "
    "(200,'A200','Kontrola','1',to_date('01.03.2021','DD.MM.YYYY'))",
    "insert into vork.ka060ak0 (sifra060,code_060,opis_060,stat_060,datumipl) values "
    "(300,'A300','Opuščeno','0',to_date('06.03.2021','DD.MM.YYYY'))"};

}  // namespace

// Builds a fresh list on each call, and each case that names kActivities gets its own copy of
// those setup statements. A column that a setup insert leaves unset comes back as an empty field
// between the '|' separators, as TRAJ_060 does in the key lookup ('100|Pregled||10|...'). Cases of
// kind Statement check rowsProcessed and then the rows of the after query. Block cases name their
// output bind in drawn, with an empty bound value. A case that sets error expects that failure
// instead of rows.
std::vector<SweepCase> generalTableCases() {
    // The replication cases trace the cutoff. With 1.1.1900 all three activities pass, the
    // inactive A300 included. With the filter and the cutoff 05.03.2021 13:45, only A100 remains:
    // its 13:45:10 is at or after the cutoff, and A200's 01.03.2021 is before it. The two date-key
    // lookups share one statement; the DD.MM.YYYY mask accepts '05.03.2021', but the same value
    // with a time of day left over is expected to fail with ORA-01830. The memo update binds
    // XML__003, yet the statement sets it to empty_clob(), so the after row expects an empty memo.
    return {
        {.name = "general export: the rows of a table with a filter",
         .lines = {"select * from VORK.KA060AK0 ", "where stat_060='1' order by code_060"},
         .setup = kActivities,
         .columns = {"CODE_060", "DATUMIPL"},
         .rows = std::vector<std::string>{"A100|05.03.2021 13:45:10", "A200|01.03.2021"}},

        {.name = "general export: replication without a filter, never refreshed",
         .lines = {"select * from VORK.KA060AK0 ",
                   " where  datumipl>= to_date('1.1.1900','DD.MM.YYYY HH24:MI')"},
         .setup = kActivities,
         .columns = {"CODE_060"},
         .rows = std::vector<std::string>{"A100", "A200", "A300"},
         .unordered = true},

        {.name = "general export: replication after a filter",
         .lines = {"select * from VORK.KA060AK0 ",
                   "where stat_060='1' and  datumipl>= to_date('05.03.2021 "
                   "13:45','DD.MM.YYYY HH24:MI')"},
         .setup = kActivities,
         .columns = {"CODE_060"},
         .rows = std::vector<std::string>{"A100"}},

        {.name = "structure files: the numbering block of the example",
         .kind = SweepKind::Block,
         .lines = {"begin:naslednji:=   vork.getSequence('KA000HED');end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "general import: the numbering block as the structure holds it, in capitals",
         .kind = SweepKind::Block,
         .lines = {"BEGIN:NASLEDNJI:=   VORK.GETSEQUENCE('KA060AK0');END;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"},
         .otherInstallation = true},

        {.name = "general import: a master reference translated through its code",
         .lines = {"select SIFRA031 SIFRA from VORK.KR031ORG  where CODE_031 =:KODA"},
         .binds = {{"KODA", 5, "INT"}},
         .setup = kActivities,
         .columns = {"SIFRA"},
         .rows = std::vector<std::string>{"10"}},

        {.name = "general import: the row of a key",
         .lines = {"select * from VORK.KA060AK0 where CODE_060=:CODE_060"},
         .binds = {{"CODE_060", 5, "A100"}},
         .setup = kActivities,
         .columns = {"SIFRA060", "OPIS_060", "TRAJ_060", "SIFRA031", "DATUMIPL"},
         .rows = std::vector<std::string>{"100|Pregled||10|05.03.2021 13:45:10"}},

        {.name = "general import: the row of a date key",
         .lines = {"select * from VORK.KA023GRP where CODE_023=:CODE_023 and "
                   "DATUMCRE=to_date(:DATUMCRE,'DD.MM.YYYY')"},
         .binds = {{"CODE_023", 5, "A1"}, {"DATUMCRE", 5, "05.03.2021"}},
         .setup = {"insert into vork.ka023grp (sifra023,code_023,desc_023,datumcre) values "
                   "(1,'A1','Skupina A1',to_date('05.03.2021','DD.MM.YYYY'))"},
         .columns = {"SIFRA023"},
         .rows = std::vector<std::string>{"1"}},

        {.name = "general import: a date key with a time of day fails",
         .lines = {"select * from VORK.KA023GRP where CODE_023=:CODE_023 and "
                   "DATUMCRE=to_date(:DATUMCRE,'DD.MM.YYYY')"},
         .binds = {{"CODE_023", 5, "A1"}, {"DATUMCRE", 5, "05.03.2021 13:45:10"}},
         .setup = {"insert into vork.ka023grp (sifra023,code_023,desc_023,datumcre) values "
                   "(1,'A1','Skupina A1',to_date('05.03.2021','DD.MM.YYYY'))"},
         .error = "ORA-01830"},

        {.name = "general import: the row of two integer keys",
         .lines = {"select * from VORK.PO061GRP where SIFRA061=:SIFRA061 and SIFRA060=:SIFRA060"},
         .binds = {{"SIFRA061", 3, "1"}, {"SIFRA060", 3, "100"}},
         .setup = {"insert into vork.po061grp (idpo_061,sifra061,sifra060) values (7,1,100)",
                   "insert into vork.po061grp (idpo_061,sifra061,sifra060) values (8,1,200)"},
         .columns = {"IDPO_061"},
         .rows = std::vector<std::string>{"7"}},

        {.name = "general import: a new row with its drawn number",
         .kind = SweepKind::Statement,
         .lines = {"insert into VORK.KA060AK0",
                   " (SIFRA060,CODE_060,OPIS_060,TRAJ_060,SIFRA031,DATUMIPL) ",
                   " values(:SIFRA060,:CODE_060,:OPIS_060,:TRAJ_060,:SIFRA031,to_date(:DATUMIPL,'"
                   "DD.MM.YYYY HH24:MI:SS')) "},
         .binds = {{"SIFRA060", 3, "101"},
                   {"CODE_060", 5, "A101"},
                   {"OPIS_060", 5, "Odvzem krvi ČŠŽ"},
                   {"TRAJ_060", 3, "15"},
                   {"SIFRA031", 3, "10"},
                   {"DATUMIPL", 5, "05.03.2021 13:45:10"}},
         .setup = {"alter trigger vork.btka060ak0 disable"},
         .rowsProcessed = 1,
         .after =
             "select sifra060,code_060,opis_060,traj_060,sifra031,to_char(datumipl,'DD.MM.YYYY "
             "HH24:MI:SS') from vork.ka060ak0",
         .afterRows = {"101|A101|Odvzem krvi ČŠŽ|15|10|05.03.2021 13:45:10"}},

        {.name = "general import: a changed row updated by its key",
         .kind = SweepKind::Statement,
         .lines =
             {"update VORK.KA060AK0",
              " set OPIS_060=:OPIS_060,TRAJ_060=:TRAJ_060,SIFRA031=:SIFRA031,DATUMIPL=to_date(:"
              "DATUMIPL,'DD.MM.YYYY HH24:MI:SS') ",
              "  where CODE_060=:CODE_060"},
         .binds = {{"OPIS_060", 5, "Pregled zdravnika"},
                   {"TRAJ_060", 3, "20"},
                   {"SIFRA031", 3, ""},
                   {"DATUMIPL", 5, "07.03.2021"},
                   {"CODE_060", 5, "A200"}},
         .setup = kActivities,
         .rowsProcessed = 1,
         .after = "select opis_060,traj_060,sifra031,datumipl from vork.ka060ak0 where "
                  "code_060='A200'",
         .afterRows = {"Pregled zdravnika|20||07.03.2021"}},

        {.name = "general import: a new row with a memo column",
         .kind = SweepKind::Statement,
         .lines = {"insert into VORK.I_XML_X03", " (SIFRAX03,TYPE_X03,XML__003,STAT_X03) ",
                   " values(:SIFRAX03,:TYPE_X03,empty_clob(),:STAT_X03) "},
         .binds = {{"SIFRAX03", 3, "7"}, {"TYPE_X03", 5, "ANALIZA"}, {"STAT_X03", 5, "1"}},
         .rowsProcessed = 1,
         .after = "select sifrax03,type_x03 from vork.i_xml_x03 where xml__003 is not null",
         .afterRows = {"7|ANALIZA"}},

        {.name = "general import: a changed row with a memo column",
         .kind = SweepKind::Statement,
         .lines = {"update VORK.I_XML_X03", " set TYPE_X03=:TYPE_X03,XML__003=empty_clob() ",
                   "  where SIFRAX03=:SIFRAX03"},
         .binds = {{"TYPE_X03", 5, "OPIS"}, {"XML__003", 112, ""}, {"SIFRAX03", 3, "7"}},
         .setup = {"insert into vork.i_xml_x03 (sifrax03,type_x03,xml__003,stat_x03) values "
                   "(7,'ANALIZA','<stara/>','1')"},
         .rowsProcessed = 1,
         .after = "select type_x03,xml__003 from vork.i_xml_x03",
         .afterRows = {"OPIS|"}},
    };
}

}  // namespace zut::db::standin::sweep
