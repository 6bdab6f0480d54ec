// Common code lists and print forms: the preparations' queries (the code list filter
// "Z%,P1%,G34", the form filter "40,41,42") and the refreshes' lookups, inserts, updates and
// id statements.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// Sets the logging user code to QAL. Cases whose text writes user_ipl through
// vork.pckLogParam.getUser run this block in their setup, so the after query can expect QAL in
// that column. The print forms text insert writes 'QAL' as a literal and needs no such setup.
const std::string kLogParam = "begin vork.pckLogParam.initParam('QAL'); end;";

// Headers of every kind a preparation must tell apart, and some of their values.
const std::vector<std::string> kCodeLists = {
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('Z1','Zavarovalnice','S','1')",
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('P10','Poklici','S','1')",
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('G34','Skupina 34','S','1')",
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('G345','Skupina 345','S','1')",
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('Z2','Uporabniški','U','1')",
    "insert into vork.ka000hed (sifra000,desc_000,type_000,stat_000) values "
    "('Z3','Opuščeni','S','0')",
    "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
    "(1,'Z1','02','Druga','1')",
    "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
    "(2,'Z1','01','Prva','1')",
    "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
    "(3,'Z1','03','Opuščena','0')",
    "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
    "(4,'Z2','01','Uporabniška','1')",
    "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
    "(5,'G34','A','Prva','1')"};

// Form 40 with two active fields and one active text, an inactive form 41 and form 43.
const std::vector<std::string> kForms = {
    "insert into vork.ka900rep (sifra900,desc_900,stat_900) values (40,'Račun','1')",
    "insert into vork.ka900rep (sifra900,desc_900,stat_900) values (41,'Stari račun','0')",
    "insert into vork.ka900rep (sifra900,desc_900,stat_900) values (43,'Dobavnica','1')",
    "insert into vork.ka901rat (sifra901,sifra900,ordin901,stat_901) values (402,40,2,'1')",
    "insert into vork.ka901rat (sifra901,sifra900,ordin901,stat_901) values (401,40,1,'1')",
    "insert into vork.ka901rat (sifra901,sifra900,ordin901,stat_901) values (403,40,3,'0')",
    "insert into vork.ka902rpr (sifra902,sifra900,desc_902,stat_902) values (501,40,'Naslov','1')",
    "insert into vork.ka902rpr (sifra902,sifra900,desc_902,stat_902) values (502,40,'Stari','0')"};

}  // namespace

// Builds the cases for the common code lists and the print forms, most of them with the rows of
// kCodeLists or kForms as their setup. The filter query expects G34, P10 and Z1: like 'G34' has no
// wildcard, so G345 drops out, Z2 is of type U and Z3 has status 0. The values query keeps only
// active values of those system lists, ordered by list and key, giving G34|A, Z1|01 and Z1|02,
// because Z1's key 03 is inactive and Z2 is not a system list.
std::vector<SweepCase> codeListAndPrintFormCases() {
    // The value lookup compares rTrim(kljuc000), so 'K1  ' and 'K1' both match and order by
    // stat_000 desc puts the active 12 before 11, while K12 does not match. The plain update with
    // kljuc000 'K1' is expected to match no row keyed 'K1  ', hence rowsProcessed 0 and the old
    // row unchanged. The form filter 40,41,42 keeps only 40, because 41 is inactive and 42 absent.
    // The maximum over the empty text table is NULL, read as an empty string, and a bind with an
    // empty value is NULL, which shows as an empty column in afterRows.
    return {
        {.name = "common code lists preparation: the headers of a filter",
         .lines =
             {"select * from vork.ka000hed where (sifra000 like 'Z%' or sifra000 like 'P1%' or "
              "sifra000 like 'G34')",
              "   and type_000='S' and stat_000='1' order by sifra000"},
         .setup = kCodeLists,
         .columns = {"SIFRA000"},
         .rows = std::vector<std::string>{"G34", "P10", "Z1"}},

        {.name = "common code lists preparation: the headers of every type in replication",
         .lines = {"select * from vork.ka000hed where (sifra000 like '%')",
                   "   and stat_000='1' order by sifra000"},
         .setup = kCodeLists,
         .columns = {"SIFRA000"},
         .rows = std::vector<std::string>{"G34", "G345", "P10", "Z1", "Z2"}},

        {.name = "common code lists preparation: the values of the system lists",
         .lines = {"select * from vork.kg000ss0 where sifra000 in ",
                   "   (select sifra000 from vork.ka000hed where (sifra000 like 'Z%' or sifra000 "
                   "like 'P1%' or sifra000 like 'G34') and type_000='S' and stat_000='1') ",
                   "   and stat_000='1' order by sifra000,kljuc000"},
         .setup = kCodeLists,
         .columns = {"SIFRA000", "KLJUC000", "OPIS_000"},
         .rows = std::vector<std::string>{"G34|A|Prva", "Z1|01|Prva", "Z1|02|Druga"}},

        {.name = "common code lists refresh: header lookup",
         .lines = {"select * from vork.ka000hed where sifra000=:s000 and stat_000='1'"},
         .binds = {{"s000", 5, "Z1"}},
         .setup = kCodeLists,
         .columns = {"SIFRA000", "DESC_000"},
         .rows = std::vector<std::string>{"Z1|Zavarovalnice"}},

        {.name = "common code lists refresh: an inactive header is not found",
         .lines = {"select * from vork.ka000hed where sifra000=:s000 and stat_000='1'"},
         .binds = {{"s000", 5, "Z3"}},
         .setup = kCodeLists,
         .rows = std::vector<std::string>{}},

        {.name = "common code lists refresh: header insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka000hed (sifra000,dol__000,desc_000,type_000,prod1000,"
                   "prod2000,",
                   " prod3000,prod4000,stat_000,datumipl,user_ipl)",
                   " values (:sifra000,:dol__000,:desc_000,'S',:prod1000,:prod2000,:prod3000,:"
                   "prod4000,'1',sysdate,vork.pckLogParam.getUser) "},
         .binds = {{"sifra000", 5, "Z9"},
                   {"dol__000", 3, "3"},
                   {"desc_000", 5, "Nove šifre ČŠŽ"},
                   {"prod1000", 5, "D"},
                   {"prod2000", 5, "N"},
                   {"prod3000", 5, ""},
                   {"prod4000", 5, ""}},
         .setup = {kLogParam},
         .rowsProcessed = 1,
         .after = "select sifra000,dol__000,desc_000,type_000,prod1000,prod3000,stat_000,user_ipl "
                  "from vork.ka000hed where datumipl is not null",
         .afterRows = {"Z9|3|Nove šifre ČŠŽ|S|D||1|QAL"},
         .otherInstallation = true},

        {.name = "common code lists refresh: header update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka000hed set dol__000=:dol__000,",
                   " desc_000=:desc_000,prod1000=:prod1000,prod2000=:prod2000,",
                   " prod3000=:prod3000,prod4000=:prod4000,user_ipl=vork.pckLogParam.getUser,"
                   "datumipl=sysdate ",
                   " where sifra000=:sifra000"},
         .binds = {{"dol__000", 3, "4"},
                   {"desc_000", 5, "Zavarovalnice d.d."},
                   {"prod1000", 5, "D"},
                   {"prod2000", 5, ""},
                   {"prod3000", 5, ""},
                   {"prod4000", 5, "X"},
                   {"sifra000", 5, "Z1"}},
         .setup =
             [] {
                 // kCodeLists is const, so the lambda copies it and appends kLogParam after the
                 // inserts. The lambda is invoked at once, each time the cases are built.
                 std::vector<std::string> s = kCodeLists;
                 // With the logging user code set, the update's user_ipl=vork.pckLogParam.getUser
                 // writes QAL, which the after query expects next to dol__000 4 and the new
                 // description.
                 s.push_back(kLogParam);
                 // The copy becomes this case's setup, and kCodeLists stays as it was for the
                 // other cases.
                 return s;
             }(),
         .rowsProcessed = 1,
         .after = "select dol__000,desc_000,prod4000,user_ipl from vork.ka000hed where "
                  "sifra000='Z1' and datumipl is not null",
         .afterRows = {"4|Zavarovalnice d.d.|X|QAL"}},

        {.name = "common code lists refresh: value lookup, the active value first",
         .lines = {"select * from vork.kg000ss0 where sifra000=:s000 and rTrim(kljuc000)=:kljuc000 "
                   "order by stat_000 desc"},
         .binds = {{"s000", 5, "Z1"}, {"kljuc000", 5, "K1"}},
         .setup =
             {"insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
              "(11,'Z1','K1  ','Stara','0')",
              "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
              "(12,'Z1','K1','Nova','1')",
              "insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
              "(13,'Z1','K12','Druga','1')"},
         .columns = {"ID___000", "OPIS_000"},
         .rows = std::vector<std::string>{"12|Nova", "11|Stara"}},

        {.name = "common code lists refresh: value insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.kg000ss0 (sifra000,kljuc000,opis_000,opis1000,stat_000,id___"
                   "000,datumipl,user_ipl) ",
                   " values(:sifra000,:kljuc000,:opis_000,:opis1000,'1',:id___000,sysdate,vork."
                   "pckLogParam.getUser) "},
         .binds = {{"sifra000", 5, "Z1"},
                   {"kljuc000", 5, "04"},
                   {"opis_000", 5, "Četrta"},
                   {"opis1000", 5, ""},
                   {"id___000", 3, "1001"}},
         .setup = {kLogParam},
         .rowsProcessed = 1,
         .after = "select id___000,kljuc000,opis_000,stat_000,user_ipl from vork.kg000ss0",
         .afterRows = {"1001|04|Četrta|1|QAL"}},

        {.name = "common code lists refresh: value update makes the value active",
         .kind = SweepKind::Statement,
         .lines = {"update vork.kg000ss0 set opis_000=:opis_000,opis1000=:opis1000,stat_000='1' ",
                   "  where sifra000=:sifra000 and kljuc000=:kljuc000"},
         .binds = {{"opis_000", 5, "Tretja"},
                   {"opis1000", 5, "opomba"},
                   {"sifra000", 5, "Z1"},
                   {"kljuc000", 5, "03"}},
         .setup = kCodeLists,
         .rowsProcessed = 1,
         .after = "select opis_000,opis1000,stat_000 from vork.kg000ss0 where id___000=3",
         .afterRows = {"Tretja|opomba|1"}},

        {.name = "common code lists refresh: a value whose key ends in blanks is not updated",
         .kind = SweepKind::Statement,
         .lines = {"update vork.kg000ss0 set opis_000=:opis_000,opis1000=:opis1000,stat_000='1' ",
                   "  where sifra000=:sifra000 and kljuc000=:kljuc000"},
         .binds = {{"opis_000", 5, "Nova"},
                   {"opis1000", 5, ""},
                   {"sifra000", 5, "Z1"},
                   {"kljuc000", 5, "K1"}},
         .setup =
             {"insert into vork.kg000ss0 (id___000,sifra000,kljuc000,opis_000,stat_000) values "
              "(11,'Z1','K1  ','Stara','0')"},
         .rowsProcessed = 0,
         .after = "select opis_000,stat_000 from vork.kg000ss0",
         .afterRows = {"Stara|0"}},

        {.name = "common code lists refresh: value id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('KG000SS0'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"},
         .otherInstallation = true},

        {.name = "print forms preparation: the forms of a filter",
         .lines =
             {"select * from vork.ka900rep where sifra900 in (40,41,42) and stat_900='1' order "
              "by sifra900"},
         .setup = kForms,
         .columns = {"SIFRA900", "DESC_900"},
         .rows = std::vector<std::string>{"40|Račun"}},

        {.name = "print forms preparation: every form",
         .lines = {"select * from vork.ka900rep where stat_900='1' order by sifra900"},
         .setup = kForms,
         .columns = {"SIFRA900"},
         .rows = std::vector<std::string>{"40", "43"}},

        {.name = "print forms preparation: the fields of a form",
         .lines = {"select * from vork.ka901rat where sifra900=:sifra900 and stat_901='1' order by "
                   "sifra901"},
         .binds = {{"sifra900", 3, "40"}},
         .setup = kForms,
         .columns = {"SIFRA901", "ORDIN901"},
         .rows = std::vector<std::string>{"401|1", "402|2"}},

        {.name = "print forms preparation: the texts of a form",
         .lines = {"select * from vork.ka902rpr where sifra900=:sifra900 and stat_902='1' order by "
                   "sifra902"},
         .binds = {{"sifra900", 3, "40"}},
         .setup = kForms,
         .columns = {"SIFRA902", "DESC_902"},
         .rows = std::vector<std::string>{"501|Naslov"}},

        {.name = "print forms refresh: form lookup",
         .lines = {"select * from vork.ka900rep where desc_900=:desc_900 and stat_900='1'"},
         .binds = {{"desc_900", 5, "Račun"}},
         .setup = kForms,
         .columns = {"SIFRA900"},
         .rows = std::vector<std::string>{"40"},
         .otherInstallation = true},

        {.name = "print forms refresh: the highest form id",
         .lines = {"select max(sifra900)zadnja from vork.ka900rep"},
         .setup = kForms,
         .columns = {"ZADNJA"},
         .rows = std::vector<std::string>{"43"}},

        {.name = "print forms refresh: the highest text id of an empty table is NULL",
         .lines = {"select max(sifra902)zadnja from vork.ka902rpr"},
         .columns = {"ZADNJA"},
         .rows = std::vector<std::string>{""}},

        {.name = "print forms refresh: field id",
         .kind = SweepKind::Block,
         .lines = {"begin :naslednji:=vork.getSequence('KA901RAT'); end;"},
         .binds = {{"naslednji", 3, ""}},
         .drawn = {"naslednji"}},

        {.name = "print forms refresh: field lookup",
         .lines =
             {"select * from vork.ka901rat where sifra900=:sifra900 and ordin901=:ordin901 and "
              "stat_901='1'"},
         .binds = {{"sifra900", 3, "40"}, {"ordin901", 3, "2"}},
         .setup = kForms,
         .columns = {"SIFRA901"},
         .rows = std::vector<std::string>{"402"}},

        {.name = "print forms refresh: text lookup",
         .lines =
             {"select * from vork.ka902rpr where sifra900=:sifra900 and desc_902=:desc_902 and "
              "stat_902='1'"},
         .binds = {{"sifra900", 3, "40"}, {"desc_902", 5, "Naslov"}},
         .setup = kForms,
         .columns = {"SIFRA902"},
         .rows = std::vector<std::string>{"501"}},

        {.name = "print forms refresh: form insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka900rep (sifra900,desc_900,left_900,top_900,relx_900,rely_"
                   "900,stat_900,SIFRAX03,CODE_900,CLASS900,NAME_900,ACTIV900,NAME2900,PARAM900) ",
                   " values(:sifra900,:desc_900,:left_900,:top_900,:relx_900,:rely_900,'1',:"
                   "SIFRAX03,:CODE_900,:CLASS900,:NAME_900,:ACTIV900,:NAME2900,:PARAM900) "},
         .binds = {{"sifra900", 3, "44"},
                   {"left_900", 3, "10"},
                   {"top_900", 3, "20"},
                   {"relx_900", 3, ""},
                   {"rely_900", 3, ""},
                   {"sifrax03", 3, "7"},
                   {"desc_900", 5, "Izvid"},
                   {"code_900", 5, "IZV"},
                   {"class900", 5, "TfrmIzvid"},
                   {"name_900", 5, "izvid.frm"},
                   {"activ900", 5, "D"},
                   {"name2900", 5, ""},
                   {"param900", 5, "A4;POKONCI"}},
         .rowsProcessed = 1,
         .after = "select sifra900,desc_900,left_900,relx_900,sifrax03,param900,stat_900 from "
                  "vork.ka900rep",
         .afterRows = {"44|Izvid|10||7|A4;POKONCI|1"}},

        {.name = "print forms refresh: form update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka900rep set left_900=:left_900,",
                   " top_900=:top_900,relx_900=:relx_900,rely_900=:rely_900,",
                   " SIFRAX03=:SIFRAX03,CODE_900=:CODE_900,CLASS900=:CLASS900,NAME_900=:NAME_900,"
                   "ACTIV900=:ACTIV900,NAME2900=:NAME2900,PARAM900=:PARAM900",
                   " where sifra900=:sifra900"},
         .binds = {{"sifra900", 3, "40"},
                   {"left_900", 3, "15"},
                   {"top_900", 3, "25"},
                   {"relx_900", 3, "1"},
                   {"rely_900", 3, "1"},
                   {"sifrax03", 3, ""},
                   {"code_900", 5, "RAC"},
                   {"class900", 5, "TfrmRacun"},
                   {"name_900", 5, "racun.frm"},
                   {"activ900", 5, "D"},
                   {"name2900", 5, "racun2.frm"},
                   {"param900", 5, ""}},
         .setup = kForms,
         .rowsProcessed = 1,
         .after = "select left_900,top_900,code_900,name2900 from vork.ka900rep where sifra900=40",
         .afterRows = {"15|25|RAC|racun2.frm"}},

        {.name = "print forms refresh: field insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka901rat (sifra900,sifra901,desc_901,type_901,axisx901,axisy"
                   "901,",
                   "leng_901,pict_901,font_901,cond_901,ordin901,stat_901,deflt901,info901,"
                   "ratid901) ",
                   "values (:sifra900,:sifra901,:desc_901,:type_901,:axisx901,:axisy901,",
                   ":leng_901,:pict_901,:font_901,:cond_901,:ordin901,'1',:deflt901,:info901,:"
                   "ratid901) "},
         .binds = {{"sifra900", 3, "40"},
                   {"sifra901", 3, "1001"},
                   {"axisx901", 3, "120"},
                   {"axisy901", 3, "40"},
                   {"leng_901", 3, "30"},
                   {"ordin901", 3, "4"},
                   {"desc_901", 5, "Priimek"},
                   {"type_901", 5, "T"},
                   {"pict_901", 5, "X(30)"},
                   {"font_901", 5, "Arial,10"},
                   {"cond_901", 5, ""},
                   {"deflt901", 5, ""},
                   {"info901", 5, "priimek bolnika"},
                   {"ratid901", 5, "PRIIMEK"}},
         .setup = kForms,
         .rowsProcessed = 1,
         .after = "select sifra901,desc_901,leng_901,ordin901,stat_901 from vork.ka901rat where "
                  "sifra900=40 and ordin901=4",
         .afterRows = {"1001|Priimek|30|4|1"}},

        {.name = "print forms refresh: field update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka901rat set type_901=:type_901,axisx901=:axisx901,axisy901=:"
                   "axisy901,",
                   " leng_901=:leng_901,pict_901=:pict_901,font_901=:font_901,cond_901=:cond_901,",
                   " deflt901=:deflt901,info901=:info901,desc_901=:desc_901 ,ratid901=:ratid901",
                   " where sifra900=:sifra900 and  sifra901=:sifra901"},
         .binds = {{"sifra900", 3, "40"},
                   {"sifra901", 3, "402"},
                   {"axisx901", 3, "130"},
                   {"axisy901", 3, "45"},
                   {"leng_901", 3, "20"},
                   {"desc_901", 5, "Ime"},
                   {"type_901", 5, "T"},
                   {"pict_901", 5, ""},
                   {"font_901", 5, "Arial,9"},
                   {"cond_901", 5, ""},
                   {"deflt901", 5, ""},
                   {"info901", 5, ""},
                   {"ratid901", 5, "IME"}},
         .setup = kForms,
         .rowsProcessed = 1,
         .after = "select desc_901,axisx901,ratid901 from vork.ka901rat where sifra901=402",
         .afterRows = {"Ime|130|IME"}},

        {.name = "print forms refresh: text insert",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka902rpr (sifra902,sifra900,desc_902,init_902,left_902,top__"
                   "902,",
                   "  relx_902,rely_902,stat_902,datumipl,user_ipl) ",
                   "   values(:sifra902,:sifra900,:desc_902,:init_902,:left_902,:top__902,",
                   "    :relx_902,:rely_902,'1',sysdate,'QAL') "},
         .binds = {{"sifra902", 3, "503"},
                   {"sifra900", 3, "40"},
                   {"left_902", 3, "10"},
                   {"top__902", 3, "5"},
                   {"relx_902", 3, ""},
                   {"rely_902", 3, ""},
                   {"desc_902", 5, "Podpis"},
                   {"init_902", 5, "Podpis zdravnika:"}},
         .setup = kForms,
         .rowsProcessed = 1,
         .after = "select sifra902,desc_902,init_902,stat_902,user_ipl from vork.ka902rpr where "
                  "sifra902=503 and datumipl is not null",
         .afterRows = {"503|Podpis|Podpis zdravnika:|1|QAL"}},

        {.name = "print forms refresh: text update",
         .kind = SweepKind::Statement,
         .lines = {"update vork.ka902rpr set init_902=:init_902,left_902=:left_902,",
                   " top__902=:top__902,relx_902=:relx_902,rely_902=:rely_902 ",
                   " where sifra900=:sifra900 and sifra902=:sifra902"},
         .binds = {{"sifra900", 3, "40"},
                   {"sifra902", 3, "501"},
                   {"left_902", 3, "12"},
                   {"top__902", 3, "6"},
                   {"relx_902", 3, ""},
                   {"rely_902", 3, ""},
                   {"init_902", 5, "NASLOV"}},
         .setup = kForms,
         .rowsProcessed = 1,
         .after = "select init_902,left_902 from vork.ka902rpr where sifra902=501",
         .afterRows = {"NASLOV|12"}},
    };
}

}  // namespace zut::db::standin::sweep
