// Pallets and services: the preparation's queries (the pallet code list "P1,P2," and the
// outer joins to departments, services, articles and tax rates) and the refresh's lookups and
// inserts, which draw their ids inside the insert. These texts run as written, with the
// schema vork.
#include "sql_sweep_cases.h"

namespace zut::db::standin::sweep {
namespace {

// Pallet P1 of department INT with two services, P2 without a department, P3 not listed, and a
// pallet 1 whose code is the final part of the listed P1; the logging user code set, as the
// refresh sets it before it starts.
const std::vector<std::string> kPallets = {
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(10,'INT','Interna','1')",
    "insert into vork.ka010res (sifra010,code_010,desc_010) values (5,'ART5','Material')",
    "insert into vork.pr170dk0 (sifra170,code_170,rate_170) values (7,'DDV22',22)",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011,sifra010,sifra170) values "
    "(11,'S11','Pregled',5,7)",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011) values (12,'S12','Posvet')",
    "insert into vork.ka116pal (sifra116,code_116,desc_116,sifra031) values "
    "(1,'P1','Paleta ena',10)",
    "insert into vork.ka116pal (sifra116,code_116,desc_116) values (2,'P2','Paleta dva')",
    "insert into vork.ka116pal (sifra116,code_116,desc_116,sifra031) values "
    "(3,'P3','Paleta tri',10)",
    "insert into vork.ka116pal (sifra116,code_116,desc_116,sifra031) values "
    "(4,'1','Paleta 1',10)",
    "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (1,1,11)",
    "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (2,1,12)",
    "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (3,1,99)",
    "begin vork.pckLogParam.initParam('QAL'); end;"};

}  // namespace

// Returns fourteen cases: the first three cover the preparation's joins and the rest the refresh's
// lookups and inserts. Every case except the pallet insert loads kPallets first. The code list
// match depends on the trailing comma. Pallet 1 yields '1,', which instr finds inside the 'P1,' of
// 'P1,P2,', so it is listed along with P1 and P2, while 'P3,' is not found. P2 has no sifra031, so
// the outer join leaves its CODE_031 empty and gives the row 'P2|'. The three joins have no order
// by, which is why they set unordered.
std::vector<SweepCase> palletCases() {
    // In the pallet-1 cases, link 3 points at service 99, which kPallets never inserts. The links
    // join keeps that link with an empty code. The services query drops it, because its subquery's
    // 99 matches no ka011nhc row. S12 has no article or tax rate, so it comes back as 'S12||'. The
    // pallet insert starts from the initParam call alone, so its after query sees only the new
    // row. The link insert uses pallet 3 and service 11, which have no link yet, so a count of 1
    // is that row.
    return {
        {.name = "pallets preparation: the listed pallets with their department",
         .lines = {"select pal.*,odd.code_031 from vork.ka116pal pal,vork.kr031org odd",
                   "  where instr('P1,P2,' ,code_116||',')>0",
                   "   and odd.sifra031(+)=pal.sifra031 "},
         .setup = kPallets,
         .columns = {"CODE_116", "CODE_031"},
         .rows = std::vector<std::string>{"1|INT", "P1|INT", "P2|"},
         .unordered = true},

        {.name = "pallets preparation: the links of a pallet with their service code",
         .lines = {"select pov.*,sto.code_011 from vork.po116nhc pov,vork.ka011nhc sto",
                   "  where sifra116=:PALETA and ", "       sto.sifra011(+)=pov.sifra011 "},
         .binds = {{"PALETA", 3, "1"}},
         .setup = kPallets,
         .columns = {"IDPO_116", "CODE_011"},
         .rows = std::vector<std::string>{"1|S11", "2|S12", "3|"},
         .unordered = true},

        {.name = "pallets preparation: the services of a pallet with article and tax codes",
         .lines = {"select sto.*,art.code_010,dav.code_170 from vork.ka011nhc sto,vork.ka010res "
                   "art,vork.pr170dk0 dav",
                   " where sifra011 in (select sifra011 from vork.po116nhc where sifra116=:PALETA "
                   "group by sifra011) ",
                   "      and art.sifra010(+)=sto.sifra010 and dav.sifra170(+)=sto.sifra170 "},
         .binds = {{"PALETA", 3, "1"}},
         .setup = kPallets,
         .columns = {"CODE_011", "CODE_010", "CODE_170"},
         .rows = std::vector<std::string>{"S11|ART5|DDV22", "S12||"},
         .unordered = true},

        {.name = "pallets refresh: department lookup (also the groups' departments of any status)",
         .lines = {"select sifra031 from vork.kr031org where code_031=:code_031"},
         .binds = {{"code_031", 5, "INT"}},
         .setup = kPallets,
         .rows = std::vector<std::string>{"10"}},

        {.name = "pallets refresh: pallet lookup",
         .lines = {"select * from vork.ka116pal where code_116=:code_116"},
         .binds = {{"code_116", 5, "P1"}},
         .setup = kPallets,
         .columns = {"SIFRA116", "DESC_116"},
         .rows = std::vector<std::string>{"1|Paleta ena"}},

        {.name = "pallets refresh: pallet insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka116pal",
                   " (SIFRA116, DATUMIPL, USER_IPL, CODE_116, DESC_116, SERV_116, STAT_116, "
                   "SIFRA031)",
                   "  values",
                   " (vork.getSequence('KA116PAL'),sysdate,'QAL',:CODE_116,:DESC_116,:SERV_116,:"
                   "STAT_116,: SIFRA031)"},
         .binds = {{"CODE_116", 5, "P5"},
                   {"DESC_116", 5, "Paleta pet ČŠŽ"},
                   {"SERV_116", 5, "D"},
                   {"STAT_116", 5, "1"},
                   {"SIFRA031", 3, "10"}},
         .setup = {"begin vork.pckLogParam.initParam('QAL'); end;"},
         .rowsProcessed = 1,
         .after = "select code_116,desc_116,serv_116,sifra031,user_ipl from vork.ka116pal where "
                  "sifra116>0 and datumipl is not null",
         .afterRows = {"P5|Paleta pet ČŠŽ|D|10|QAL"}},

        {.name = "pallets refresh: pallet id",
         .lines = {"select sifra116 from vork.ka116pal where code_116=:code_116"},
         .binds = {{"code_116", 5, "P2"}},
         .setup = kPallets,
         .rows = std::vector<std::string>{"2"}},

        {.name = "pallets refresh: service id (also groups and groups 023)",
         .lines = {"select sifra011 from vork.ka011nhc where code_011=:code_011"},
         .binds = {{"code_011", 5, "S12"}},
         .setup = kPallets,
         .rows = std::vector<std::string>{"12"}},

        {.name = "pallets refresh: link lookup",
         .lines = {"select * from vork.po116nhc where sifra116=:sifra116 and sifra011=:sifra011"},
         .binds = {{"sifra116", 3, "1"}, {"sifra011", 3, "12"}},
         .setup = kPallets,
         .columns = {"IDPO_116"},
         .rows = std::vector<std::string>{"2"}},

        {.name = "pallets refresh: link insert, its ids bound as text",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.po116nhc", " (SIFRA116, SIFRA011, IDPO_116)", "  values",
                   " (:SIFRA116,:SIFRA011,vork.getSequence('PO116NHC'))"},
         .binds = {{"SIFRA116", 5, "3"}, {"SIFRA011", 5, "11"}},
         .setup = kPallets,
         .rowsProcessed = 1,
         .after = "select count(*) from vork.po116nhc where sifra116=3 and sifra011=11 and "
                  "idpo_116>0",
         .afterRows = {"1"}},

        {.name = "pallets refresh: tax rate lookup",
         .lines = {"select sifra170 from vork.pr170dk0 where code_170=:code_170"},
         .binds = {{"code_170", 5, "DDV22"}},
         .setup = kPallets,
         .rows = std::vector<std::string>{"7"}},

        {.name = "pallets refresh: article lookup",
         .lines = {"select sifra010 from vork.ka010res where code_010=:code_010"},
         .binds = {{"code_010", 5, "ART5"}},
         .setup = kPallets,
         .rows = std::vector<std::string>{"5"}},

        {.name = "pallets refresh: service lookup",
         .lines = {"select * from vork.ka011nhc where code_011=:code_011"},
         .binds = {{"code_011", 5, "S11"}},
         .setup = kPallets,
         .columns = {"SIFRA011", "SIFRA010", "SIFRA170"},
         .rows = std::vector<std::string>{"11|5|7"}},

        {.name = "pallets refresh: service insert drawing its id",
         .kind = SweepKind::Statement,
         .lines = {"insert into vork.ka011nhc",
                   " (SIFRA011, TYPE_011, OPIS_011, SSIF_K05, KOL__011, SSIF_P23, SIFRA081,",
                   "  SSIF_P11, SSIF_Z07, CODE_011, SIFRA170, SSIF_Z17, COEF_011, SIFRA013,",
                   "  KONTO011, DATUMIPL, USER_IPL, DATOD011, DATDO011, SSIF_Z68, SSIF_Z67,",
                   "  DODOP011, DEJOB011, SIFRA010, STAT_011, DECL_011, SSIF_P20, INFO_011)",
                   "  values",
                   " (vork.getSequence('KA011NHC'),:TYPE_011,:OPIS_011,:SSIF_K05,:KOL__011,:SSIF_"
                   "P23,:SIFRA081,",
                   "  :SSIF_P11, :SSIF_Z07,:CODE_011,:SIFRA170,:SSIF_Z17,:COEF_011,:SIFRA013,",
                   "  :KONTO011,sysdate,'QAL',:DATOD011,:DATDO011,:SSIF_Z68,:SSIF_Z67,",
                   "  :DODOP011,:DEJOB011,:SIFRA010,:STAT_011,:DECL_011,:SSIF_P20,:INFO_011 )"},
         .binds = {{"KOL__011", 3, "2"},
                   {"SIFRA170", 3, "7"},
                   {"SIFRA010", 3, ""},
                   {"DATOD011", 12, "01.01.2024"},
                   {"DATDO011", 12, ""},
                   {"TYPE_011", 5, "U"},
                   {"OPIS_011", 5, "Kontrolni pregled"},
                   {"SSIF_K05", 5, "K05"},
                   {"SSIF_P23", 5, ""},
                   {"SIFRA081", 5, "81"},
                   {"SSIF_P11", 5, ""},
                   {"SSIF_Z07", 5, ""},
                   {"CODE_011", 5, "S20"},
                   {"SSIF_Z17", 5, ""},
                   {"COEF_011", 5, "1.25"},
                   {"SIFRA013", 5, ""},
                   {"KONTO011", 5, "760000"},
                   {"SSIF_Z68", 5, ""},
                   {"SSIF_Z67", 5, ""},
                   {"DODOP011", 5, ""},
                   {"DEJOB011", 5, ""},
                   {"STAT_011", 5, "1"},
                   {"DECL_011", 5, ""},
                   {"SSIF_P20", 5, ""},
                   {"INFO_011", 5, "brez napotnice"}},
         .setup = kPallets,
         .rowsProcessed = 1,
         .after = "select code_011,kol__011,sifra081,sifra170,sifra010,coef_011,datod011,user_ipl "
                  "from vork.ka011nhc where code_011='S20' and sifra011>0",
         .afterRows = {"S20|2|81|7||1.25|01.01.2024|QAL"}},
    };
}

}  // namespace zut::db::standin::sweep
