/*
 * Builds the fixed descriptions of the three tables the pallets refresh fills: pallets, services
 * and the links between them. Each description carries code lookups that turn a code from the file
 * into the target's id, an existence query, the insert text split into pieces, and, where set, the
 * table and field of the row's own code. The public accessors build each description once and hand
 * out the same object afterwards.
 */
#include "families/pallets/pallets_tables.h"

namespace zut::families {
namespace {

// A pallet's code resolved to its SIFRA116; the links use it to find the pallet a link row names.
CodeLookup pallet() {
    return {"select sifra116 from vork.ka116pal where code_116=:code_116",
            "code_116",
            "CODE_116",
            "SIFRA116",
            "Ni palete ",
            "KA116PAL"};
}

// A service's code resolved to its SIFRA011, the links' other end.
CodeLookup service() {
    return {"select sifra011 from vork.ka011nhc where code_011=:code_011",
            "code_011",
            "CODE_011",
            "SIFRA011",
            "Ni storitve ",
            "KA011NHC"};
}

LinkedTable pallets() {
    LinkedTable t;
    t.label = "PALETE";
    // A pallet without a department (the export joins it outer) arrives without one.
    t.lookups = {{"select sifra031 from vork.kr031org where code_031=:code_031", "code_031",
                  "CODE_031", "SIFRA031", "Ni oddelka ", "KR031ORG", true}};
    // A pallet is looked for by its code alone, not by its id.
    t.existence = {"select * from vork.ka116pal where code_116=:code_116"};
    // The id comes from vork.getSequence at insert time and the entry date from sysdate, with the
    // user fixed as 'QAL'; every other column is bound by name from the row.
    t.insert = {"insert into vork.ka116pal",
                " (SIFRA116, DATUMIPL, USER_IPL, CODE_116, DESC_116, SERV_116, STAT_116, SIFRA031)",
                "  values",
                " (vork.getSequence('KA116PAL'),sysdate,'QAL',:CODE_116,:DESC_116,:SERV_116,"
                ":STAT_116,:SIFRA031)"};
    t.codeTable = "KA116PAL";
    t.codeField = "CODE_116";
    return t;
}

LinkedTable services() {
    LinkedTable t;
    t.label = "STORITVE";
    // The export joins the article and the tax rate outer: an empty code is a service without
    // one, which arrives so.
    t.lookups = {{"select sifra010 from vork.ka010res where code_010=:code_010", "code_010",
                  "CODE_010", "SIFRA010", "Ni artikla ", "KA010RES", true},
                 {"select sifra170 from vork.pr170dk0 where code_170=:code_170", "code_170",
                  "CODE_170", "SIFRA170", "Ni davka ", "PR170DK0", true}};
    // A service is looked for by its code alone.
    t.existence = {"select * from vork.ka011nhc where code_011=:code_011"};
    t.insert = {"insert into vork.ka011nhc",
                " (SIFRA011, TYPE_011, OPIS_011, SSIF_K05, KOL__011, SSIF_P23, SIFRA081,",
                "  SSIF_P11, SSIF_Z07, CODE_011, SIFRA170, SSIF_Z17, COEF_011, SIFRA013,",
                "  KONTO011, DATUMIPL, USER_IPL, DATOD011, DATDO011, SSIF_Z68, SSIF_Z67,",
                "  DODOP011, DEJOB011, SIFRA010, STAT_011, DECL_011, SSIF_P20, INFO_011)",
                "  values",
                " (vork.getSequence('KA011NHC'),:TYPE_011,:OPIS_011,:SSIF_K05,:KOL__011,:SSIF_P23,"
                ":SIFRA081,",
                "  :SSIF_P11, :SSIF_Z07,:CODE_011,:SIFRA170,:SSIF_Z17,:COEF_011,:SIFRA013,",
                "  :KONTO011,sysdate,'QAL',:DATOD011,:DATDO011,:SSIF_Z68,:SSIF_Z67,",
                "  :DODOP011,:DEJOB011,:SIFRA010,:STAT_011,:DECL_011,:SSIF_P20,:INFO_011 )"};
    // KOL__011 is the one column listed as a whole number.
    t.integers = {"KOL__011"};
    // The file holds the source database's text of a date; bound as a date, the target takes it
    // whatever its own date format.
    t.dates = {"DATOD011", "DATDO011"};
    t.codeTable = "KA011NHC";
    t.codeField = "CODE_011";
    return t;
}

LinkedTable links() {
    LinkedTable t;
    t.label = "PO116NHC";
    // The service lookup and then the pallet lookup turn the link's two codes into the SIFRA011
    // and SIFRA116 its insert and existence query bind. A link is known by that pair, and no code
    // table or code field is set for it.
    t.lookups = {service(), pallet()};
    t.existence = {"select * from vork.po116nhc where sifra116=:sifra116 and sifra011=:sifra011"};
    t.insert = {"insert into vork.po116nhc", " (SIFRA116, SIFRA011, IDPO_116)", "  values",
                " (:SIFRA116,:SIFRA011,vork.getSequence('PO116NHC'))"};
    return t;
}

}  // namespace

const LinkedTable& palletsTable() {
    // The function-local static is built on the first call only, and C++ makes that first build
    // happen once even with concurrent callers.
    static const LinkedTable kTable = pallets();
    return kTable;
}

const LinkedTable& servicesTable() {
    static const LinkedTable kTable = services();
    return kTable;
}

const LinkedTable& linksTable() {
    static const LinkedTable kTable = links();
    return kTable;
}

}  // namespace zut::families
