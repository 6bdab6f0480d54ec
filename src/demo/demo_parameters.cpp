// Parameters: KA007PAR with their values PR107PAR and extended values PR207EXT. The refresh
// only adds parameters the target lacks (by class and attribute among its active ones), so the
// target lacks some, holds one only as inactive, and holds others with another description and
// other values, which the refresh leaves alone.
//
// Besides, a new parameter has a value without an extended value before one with it, so a
// search for a value's extended value that only moves forward through the file would lose the
// later one; and the target refuses the second value of one new parameter: its values carry a
// unique index on the type row they stand for (SIFRAX31), which that value shares with a value
// of the target's own parameter. That parameter must not arrive at all.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "demo/demo_families.h"

namespace zut::db::demo {
namespace {

struct ParameterValue {
    const char* depends;  // DEPEN107: '0000' for the default, else a department's code
    const char* workstation;
    const char* userDefined;
    const char* value;
    const char* type;
    const char* extended;  // PR207EXT.VAL1_207, or empty for none
    int typeRow = 0;       // SIFRAX31, 0 for none (NULL)
};

struct Parameter {
    const char* application;
    const char* parameterClass;
    const char* attribute;
    const char* description;
    const char* code;
    const char* longDescription;
    char status;  // in the source
    Difference target;
    std::span<const ParameterValue> values;
};

constexpr ParameterValue kTubePrefix[] = {{"0000", "", "N", "EP", "C", ""},
                                          {"OKB", "", "N", "BK", "C", ""}};
constexpr ParameterValue kReferences[] = {{"0000", "", "D", "D", "L", ""}};
constexpr ParameterValue kSignature[] = {
    {"0000", "", "N", "N", "L", "Podpisnik: vodja laboratorija, dr. Špela Žagar"},
    {"HEM", "", "D", "D", "L", ""},
    {"OKB", "", "D", "D", "L", "Podpisuje dežurni specialist klinične biokemije"}};
constexpr ParameterValue kLabelPrinter[] = {
    {"0000", "", "N", "LPT1", "C", ""},
    {"0000", "LAB-PC-07", "N", "\\\\tiskalnik\\zebra-lab", "C", "Zebra ZD421, 203 dpi"}};
constexpr ParameterValue kLock[] = {{"0000", "", "N", "15", "N", ""}};
constexpr ParameterValue kUrgentHours[] = {{"0000", "", "N", "4", "N", ""},
                                           {"URG", "", "N", "1", "N", ""}};
constexpr ParameterValue kDefaultVat[] = {
    {"0000", "", "N", "DDV0", "C", "Zdravstvene storitve so oproščene DDV."}};
constexpr ParameterValue kLanguage[] = {{"0000", "", "N", "SL", "C", ""}};
// The type row the target's own parameter already names, which its index keeps unique.
constexpr int kArchiveTypeRow = 31;
constexpr ParameterValue kCopies[] = {
    {"0000", "", "N", "1", "N", "Ena kopija izvida za naročnika", 0},
    {"HEM", "", "N", "2", "N", "", kArchiveTypeRow}};

constexpr std::array<Parameter, 9> kParameters = {{
    {"LAB", "EPRUVETE", "PREDPONA", "Predpona številke epruvete", "LAB01",
     "Predpona, ki jo dobi vsaka nova številka epruvete.", '1', Difference::Equal, kTubePrefix},
    {"LAB", "IZVIDI", "REFERENCE", "Prikaz referenčnih vrednosti na izvidu", "LAB02",
     "Ali izvid kaže referenčne vrednosti ob rezultatu.", '1', Difference::Changed, kReferences},
    {"LAB", "IZVIDI", "PODPIS", "Elektronski podpis izvida", "LAB03",
     "Kdo podpiše izvid, ko je biokemično potrjen.", '1', Difference::Missing, kSignature},
    {"IZPIS", "NALEPKE", "TISKALNIK", "Tiskalnik za nalepke", "IZP01",
     "Tiskalnik, na katerega gredo nalepke za epruvete.", '1', Difference::Missing, kLabelPrinter},
    {"SISTEM", "SEJA", "ZAKLEP_MIN", "Zaklep seje po minutah nedejavnosti", "SIS01",
     "Po koliko minutah brez dela se seja zaklene.", '1', Difference::Inactive, kLock},
    {"NAROCANJE", "NUJNOST", "URE", "Rok za nujna naročila (ure)", "NAR01",
     "V koliko urah mora biti nujno naročilo opravljeno.", '1', Difference::Newer, kUrgentHours},
    {"OBRACUN", "DDV", "PRIVZETO", "Privzeta stopnja DDV", "OBR01",
     "Stopnja DDV za storitve, ki nimajo svoje.", '1', Difference::Missing, kDefaultVat},
    {"SISTEM", "JEZIK", "PRIVZETI", "Privzeti jezik uporabniškega vmesnika", "SIS02",
     "Opuščeno: jezik izbere uporabnik sam.", '0', Difference::Missing, kLanguage},
    // New in the target, whose second value the target refuses (see above).
    {"LAB", "IZVIDI", "KOPIJE", "Število kopij izvida", "LAB04",
     "Koliko kopij izvida se natisne ob potrditvi.", '1', Difference::Missing, kCopies},
}};

void writeParameter(DemoContext& c, const Parameter& p, int index) {
    const bool target = !c.source();
    const bool changed = target && p.target == Difference::Changed;
    const bool newer = target && p.target == Difference::Newer;
    const DateTime date = changeDate(c.side, p.target, index);
    const std::int64_t id = c.writer.nextId("KA007PAR");
    c.writer.insert(
        "KA007PAR",
        {{"SIFRA007", id},
         {"APP__007", p.application},
         {"CLASS007", p.parameterClass},
         {"ATTR_007", p.attribute},
         {"DESC_007", changed ? targetVersion(p.description) : p.description},
         {"DEPEN007", "ODDELEK"},
         {"PCODE007", p.code},
         {"DESCL007", p.longDescription},
         {"STAT_007", target && p.target == Difference::Inactive ? "0" : std::string(1, p.status)},
         {"DATUMIPL", date},
         {"USER_IPL", changeUser(index)}});
    for (const ParameterValue& v : p.values) {
        const std::int64_t valueId = c.writer.nextId("PR107PAR");
        c.writer.insert("PR107PAR", {{"SIFRA107", valueId},
                                     {"SIFRA007", id},
                                     {"APP__007", p.application},
                                     {"CLASS007", p.parameterClass},
                                     {"ATTR_007", p.attribute},
                                     {"DEPEN107", v.depends},
                                     {"WKSID107", v.workstation},
                                     {"SIFRAX31", v.typeRow == 0 ? Value()
                                                                  : Value(std::int64_t{v.typeRow})},
                                     {"USERDEF1", v.userDefined},
                                     {"VAL1_107", newer ? std::string("8") : std::string(v.value)},
                                     {"TIP__X31", v.type},
                                     {"STAT_107", "1"},
                                     {"DATUMIPL", date},
                                     {"USER_IPL", changeUser(index)}});
        if (*v.extended == '\0') {
            continue;
        }
        std::vector<std::string> extended = {v.extended};
        if (c.source() && *v.workstation != '\0') {
            // A second extended row, which the refresh does not carry: it takes the first.
            extended.push_back("Rezervni tiskalnik: Brother QL-820");
        }
        for (const std::string& text : extended) {
            c.writer.insert("PR207EXT", {{"SIFRA207", c.writer.nextId("PR207EXT")},
                                         {"SIFRA107", valueId},
                                         {"VAL1_207", text},
                                         {"STAT_207", "1"},
                                         {"DATUMIPL", date},
                                         {"USER_IPL", changeUser(index)}});
        }
    }
}

}  // namespace

void writeParameters(DemoContext& c) {
    if (!c.source()) {
        // The target keeps the type rows of its values unique, so a value naming the type row
        // of a value of its own is refused (ORA-00001).
        c.writer.execute("create unique index vork.pr107par_x31 on pr107par (sifrax31)");
        static constexpr ParameterValue kArchive[] = {
            {"0000", "", "N", "ARHIV", "C", "", kArchiveTypeRow}};
        const Parameter own = {"LAB",
                               "IZVIDI",
                               "KOPIJE_ARHIV",
                               "Kopija izvida za arhiv",
                               "LAB05",
                               "Kam gre arhivska kopija izvida.",
                               '1',
                               Difference::Equal,
                               kArchive};
        writeParameter(c, own, 9);
    }
    int index = 0;
    for (const Parameter& p : kParameters) {
        const int i = index++;
        if (c.source() || targetHas(p.target)) {
            writeParameter(c, p, i);
        }
    }
}

}  // namespace zut::db::demo
