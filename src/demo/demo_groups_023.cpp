// Groups 023 KA023GRP with their medical codes PO011HC0 and services PO023GRP. The import
// inserts what a target lacks and updates what is older there, and reports codes and services
// the target lacks; so target copies are older, newer or equal, one group is missing, and the
// groups name codes and services of the scaled catalogues that a target may not have.
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

// A group 023 row. Its codes are named by analyte code and resolved through codeOfAnalyte, and its
// services are catalogue indexes. `target` decides the target's copy.
struct Group023 {
    const char* code;
    const char* description;
    char type;
    char status;  // in the source
    Difference target;
    std::vector<const char*> analytes;  // its codes, by analyte
    std::vector<int> services;          // service indexes (demo_catalogue.h)
};

// The table is built once. OPUS is inactive in the source and has no members, and SLADK is written
// only by the source.
const std::vector<Group023>& groups023() {
    static const std::vector<Group023> kGroups = {
        {"RUT",
         "Rutinske laboratorijske preiskave",
         'L',
         '1',
         Difference::Equal,
         {"GLU", "KREA", "NA", "K", "HB", "CRP"},
         {0, 4, 10, 12}},
        {"NUJ",
         "Nujne preiskave",
         'L',
         '1',
         Difference::Older,
         {"TROP", "DDIM", "K", "CRP"},
         {50, 52}},
        {"SLADK",
         "Obravnava sladkorne bolezni",
         'K',
         '1',
         Difference::Missing,
         {"GLU", "HBA1C", "KREA"},
         {0, 2, 1}},
        {"LEDV",
         "Ledvična funkcija",
         'K',
         '1',
         Difference::Newer,
         {"KREA", "SEC", "URAT"},
         {4, 6, 8}},
        {"PREV",
         "Preventivni pregled odraslih",
         'P',
         '1',
         Difference::Changed,
         {"GLU", "HOL", "HDL", "LDL", "TRIG"},
         {1, 0, 24}},
        {"OPUS", "Opuščena skupina preiskav", 'L', '0', Difference::Equal, {}, {}},
    };
    return kGroups;
}

// A linear search for the first analyte with this code, returning its medical code index through
// medicalCodeOfAnalyte. It returns -1 when no analyte matches.
int codeOfAnalyte(const char* code) {
    int index = 0;
    for (const AnalyteWords& a : analytes()) {
        if (std::string(code) == a.code) {
            return medicalCodeOfAnalyte(index);
        }
        ++index;
    }
    return -1;
}

// Every member row shares the group's change date. `created` depends only on the group's index, so
// it matches the DATUMCRE of the group's own row.
void writeMembers(DemoContext& c, const Group023& g, std::int64_t id, int index) {
    const DateTime date = changeDate(c.side, g.target, index);
    const DateTime created = demoDate(-300 + index, 8);
    // `order` counts every listed analyte, including skipped ones, so ORDIN011 keeps the list
    // position. PREV's fifth analyte is therefore always retired, even when an earlier one was
    // skipped.
    int order = 0;
    for (const char* analyte : g.analytes) {
        ++order;
        const int code = codeOfAnalyte(analyte);
        const auto found = c.codeIds.find(medicalCodeAt(code).code);
        // Codes at or beyond c.rows are left out, as are codes that this side has no id for.
        if (code >= c.rows || found == c.codeIds.end()) {
            continue;
        }
        // The last code of the preventive group is no longer in use.
        const bool retired = std::string(g.code) == "PREV" && order == 5;
        // Only the row at position 1 gets the note. If the first listed analyte was skipped, no
        // row of that group carries it.
        c.writer.insert("PO011HC0", {{"IDPO_011", c.writer.nextId("PO011HC0")},
                                     {"SIFRA023", id},
                                     {"SIFRA055", found->second},
                                     {"ORDIN011", order},
                                     {"CARD_011", 1},
                                     {"INF__011", order == 1 ? "Obvezno ob prvem obisku" : ""},
                                     {"STAT_011", retired ? "0" : "1"},
                                     {"DATUMCRE", created},
                                     {"USER_CRE", "QAL"},
                                     {"DATUMIPL", date},
                                     {"USER_IPL", changeUser(index)}});
    }
    for (const int member : g.services) {
        const auto found = c.serviceIds.find(serviceAt(member).code);
        // Services follow the same rule as codes: an index below c.rows and an id on this side.
        if (member >= c.rows || found == c.serviceIds.end()) {
            continue;
        }
        c.writer.insert("PO023GRP", {{"IDPO_023", c.writer.nextId("PO023GRP")},
                                     {"SIFRA023", id},
                                     {"SIFRA011", found->second},
                                     {"STAT_023", "1"},
                                     {"DATUMCRE", created},
                                     {"USER_CRE", "QAL"},
                                     {"DATUMIPL", date},
                                     {"USER_IPL", changeUser(index)}});
    }
}

}  // namespace

// Writes each group row and then its members. The target skips the groups that targetHas rejects,
// and a Changed group gets the target's wording.
void writeGroups023(DemoContext& c) {
    int index = 0;
    for (const Group023& g : groups023()) {
        // The index is taken before the skip, so LEDV keeps index 3 on the target even though
        // SLADK is absent there. Its dates and users therefore line up with the source's.
        const int i = index++;
        if (!c.source() && !targetHas(g.target)) {
            continue;
        }
        const bool changed = !c.source() && g.target == Difference::Changed;
        // The id is reserved first so that it fills SIFRA023 and is passed on to writeMembers.
        const std::int64_t id = c.writer.nextId("KA023GRP");
        c.writer.insert("KA023GRP", {{"SIFRA023", id},
                                     {"CODE_023", g.code},
                                     {"DESC_023", changed ? targetVersion(g.description)
                                                          : std::string(g.description)},
                                     {"TYPE_023", std::string(1, g.type)},
                                     {"STAT_023", std::string(1, g.status)},
                                     {"DATUMCRE", demoDate(-300 + i, 8)},
                                     {"USER_CRE", "QAL"},
                                     {"DATUMIPL", changeDate(c.side, g.target, i)},
                                     {"USER_IPL", changeUser(i)}});
        // Members are written after the group row, with the group's new id and the same index.
        writeMembers(c, g, id, i);
    }
}

}  // namespace zut::db::demo
