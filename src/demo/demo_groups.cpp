// Work groups KA061GRP and activities KA060AK0, with what ties them: the activities of a group
// (PO061GRP), its departments (PO061SPG), its medical codes (PO065HC0, for groups of type H, L
// and T) and the services of an activity (KA062NHC). The import updates a row when the source's
// date is newer, so target copies are older, newer or equal; the target lacks groups and
// activities, holds an activity only as inactive and another beside an inactive duplicate, and
// has a link of its own that the import's clean-up removes.
#include <algorithm>
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

struct Activity {
    const char* code;
    const char* description;
    const char* department;  // empty: none
    char kind;               // TIP__060
    int minutes;
    const char* preparation;
    Difference target;
    std::vector<int> services;  // service indexes (demo_catalogue.h)
};

struct Group {
    const char* code;
    const char* description;
    char type;
    char status;  // in the source
    Difference target;
    const char* letters;  // which analytes' codes it holds (demo_vocabulary.cpp)
    std::vector<const char*> departments;
    std::vector<const char*> activities;
};

const std::vector<Activity>& activities() {
    static const std::vector<Activity> kActivities = {
        {"A100", "Odvzem venske krvi", "OKB", 'L', 5, "", Difference::Equal, {5}},
        {"A110", "Odvzem kapilarne krvi", "OKB", 'L', 5, "", Difference::Equal, {7}},
        {"A120",
         "Sprejem vzorca urina",
         "OKB",
         'L',
         2,
         "Srednji curek jutranjega urina",
         Difference::Missing,
         {}},
        {"A200",
         "Biokemijske preiskave – redne",
         "OKB",
         'L',
         30,
         "Na tešče",
         Difference::Older,
         {0, 4, 6}},
        {"A210",
         "Biokemijske preiskave – nujne",
         "OKB",
         'L',
         15,
         "",
         Difference::Newer,
         {0, 10, 12}},
        {"A300", "Hemogram", "HEM", 'L', 10, "", Difference::Changed, {58}},
        {"A310", "Koagulacijske preiskave", "HEM", 'L', 20, "", Difference::Equal, {54, 56}},
        {"A400", "Internistični pregled", "INT", 'K', 30, "", Difference::Equal, {1}},
        {"A410", "Kontrolni internistični pregled", "INT", 'K', 20, "", Difference::Inactive, {3}},
        {"A500", "Triaža", "URG", 'K', 10, "", Difference::Missing, {41}},
        {"A510", "Oskrba rane", "URG", 'K', 25, "", Difference::Equal, {15, 37}},
        {"A600", "Fizioterapija", "ORT", 'K', 45, "Udobna oblačila", Difference::Equal, {21}},
        {"A610", "Nevrološki pregled", "NEV", 'K', 40, "", Difference::Missing, {45}},
        {"A700", "Zdravstvena vzgoja", "", 'N', 60, "", Difference::Equal, {43}},
        {"A710",
         "Merjenje krvnega tlaka",
         "INT",
         'N',
         10,
         "Mirovanje 5 min pred meritvijo",
         Difference::Equal,
         {39}},
        {"A800", "Splošni pregled", "INT", 'K', 20, "", Difference::Missing, {1}},
    };
    return kActivities;
}

const std::vector<Group>& groups() {
    static const std::vector<Group> kGroups = {
        {"BIOK",
         "Klinična biokemija",
         'L',
         '1',
         Difference::Equal,
         "B",
         {"OKB"},
         {"A100", "A110", "A120", "A200", "A210"}},
        {"HEMA",
         "Hematologija in koagulacija",
         'L',
         '1',
         Difference::Older,
         "HK",
         {"HEM"},
         {"A100", "A110", "A300", "A310"}},
        {"INTA",
         "Internistična ambulanta",
         'H',
         '1',
         Difference::Newer,
         "I",
         {"INT", "NEV"},
         {"A400", "A410", "A610", "A710"}},
        {"URGC",
         "Urgentni center",
         'H',
         '1',
         Difference::Missing,
         "U",
         {"URG", "RTG"},
         {"A100", "A210", "A310", "A500", "A510"}},
        {"TERA",
         "Terapevtsko spremljanje zdravil",
         'T',
         '1',
         Difference::Changed,
         "T",
         {"OKB", "ORT"},
         {"A600", "A510"}},
        {"NEGA", "Zdravstvena nega", 'N', '1', Difference::Equal, "", {"INT"}, {"A700", "A710"}},
        {"AMB",
         "Splošna ambulanta",
         'A',
         '1',
         Difference::Missing,
         "",
         {"INT", "DER"},
         {"A800", "A710"}},
        {"STARA", "Opuščena delovna skupina", 'A', '0', Difference::Equal, "", {}, {}},
    };
    return kGroups;
}

// The letters of the panels, in the order of their codes: KKS, LIPID, ELEKT.
constexpr const char* kPanelLetters[kPanelCount] = {"HU", "BI", "BU"};

bool holdsCode(const Group& g, int codeIndex) {
    const MedicalCode code = medicalCodeAt(codeIndex);
    const std::string letters = code.analyte < 0
                                    ? kPanelLetters[codeIndex]
                                    : analytes()[static_cast<std::size_t>(code.analyte)].groups;
    for (const char* letter = g.letters; *letter != '\0'; ++letter) {
        if (letters.find(*letter) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A target's text: older wording for a changed row, a later one for a row it changed later.
std::string describe(const DemoContext& c, const char* text, Difference target) {
    if (c.source()) {
        return text;
    }
    if (target == Difference::Changed) {
        return targetVersion(text);
    }
    return target == Difference::Newer ? laterTargetVersion(text) : std::string(text);
}

std::int64_t writeActivity(DemoContext& c, const Activity& a, int index, bool inactiveCopy) {
    const bool target = !c.source();
    const bool changed = target && a.target == Difference::Changed;
    const std::int64_t id = c.writer.nextId("KA060AK0");
    c.writer.insert(
        "KA060AK0",
        {{"SIFRA060", id},
         {"CODE_060", a.code},
         {"TIP__060", std::string(1, a.kind)},
         {"OPIS_060", describe(c, a.description, a.target)},
         {"TIPIZ060", a.kind == 'L' ? "D" : "N"},
         {"IZVID060", a.kind == 'L' ? "IZVLAB" : ""},
         {"TRAJ_060", changed ? a.minutes + 5 : a.minutes},
         {"PREV_060", a.preparation},
         {"SIFRA031", DemoContext::idOrNull(c.departmentIds, a.department)},
         {"STAT_060", inactiveCopy || (target && a.target == Difference::Inactive) ? "0" : "1"},
         {"TR_TP060", 1},
         {"TR_PA060", 0},
         {"TRTPR060", a.minutes},
         {"TRTEX060", 0},
         {"TRTAD060", 0},
         {"TEZ__060", 1 + index % 3},
         {"INFO_060", a.kind == 'N' ? "Izvaja diplomirana medicinska sestra" : ""},
         {"DATUMIPL", inactiveCopy ? demoDate(-500, 10) : changeDate(c.side, a.target, index)},
         {"USER_IPL", changeUser(index)}});
    return id;
}

void writeActivities(DemoContext& c) {
    int index = 0;
    for (const Activity& a : activities()) {
        const int i = index++;
        if (!c.source() && !targetHas(a.target)) {
            continue;
        }
        if (!c.source() && i == 0) {
            // An inactive duplicate, older than the active activity with the same code.
            writeActivity(c, a, i, true);
        }
        const std::int64_t id = writeActivity(c, a, i, false);
        c.activityIds[a.code] = id;
        for (const int member : a.services) {
            const auto service = c.serviceIds.find(serviceAt(member).code);
            if (member >= c.rows || service == c.serviceIds.end()) {
                continue;
            }
            c.writer.insert("KA062NHC",
                            {{"SIFRA062", c.writer.nextId("KA062NHC")},
                             {"SIFRA060", id},
                             {"SIFRA011", service->second},
                             {"KOL1_062", !c.source() && a.target == Difference::Changed ? 2 : 1},
                             {"STAT_062", "1"},
                             {"DAY__231", 0},
                             {"TYPE_231", "N"},
                             {"DATUMIPL", changeDate(c.side, a.target, i)},
                             {"USER_IPL", changeUser(i)}});
        }
    }
}

void writeGroupLinks(DemoContext& c, const Group& g, std::int64_t id, int index) {
    const DateTime date = changeDate(c.side, g.target, index);
    std::vector<const char*> members = g.activities;
    if (!c.source() && std::string(g.code) == "BIOK") {
        members.push_back("A300");  // a link only the target has
    }
    for (const char* activity : members) {
        const auto found = c.activityIds.find(activity);
        if (found != c.activityIds.end()) {
            c.writer.insert("PO061GRP", {{"IDPO_061", c.writer.nextId("PO061GRP")},
                                         {"SIFRA061", id},
                                         {"SIFRA060", found->second},
                                         {"DATUMIPL", date},
                                         {"USER_IPL", changeUser(index)}});
        }
    }
    int order = 0;
    for (const char* department : g.departments) {
        ++order;
        const auto found = c.departmentIds.find(department);
        if (found != c.departmentIds.end()) {
            c.writer.insert("PO061SPG", {{"IDPO_061", c.writer.nextId("PO061SPG")},
                                         {"SIFRA061", id},
                                         {"SIFRA031", found->second},
                                         {"ORDR_061", order},
                                         {"PERF_061", order == 1 ? "D" : "N"},
                                         {"LABG_061", g.type == 'L' ? "D" : "N"},
                                         {"DATUMIPL", date},
                                         {"USER_IPL", changeUser(index)}});
        }
    }
    order = 0;
    const int codes = std::min(c.rows, kPanelCount + static_cast<int>(analytes().size()));
    for (int code = 0; code < codes; ++code) {
        const auto found = c.codeIds.find(medicalCodeAt(code).code);
        if (!holdsCode(g, code) || found == c.codeIds.end()) {
            continue;
        }
        c.writer.insert("PO065HC0", {{"IDPO_065", c.writer.nextId("PO065HC0")},
                                     {"SIFRA061", id},
                                     {"SIFRA055", found->second},
                                     {"ORDIN065", ++order},
                                     {"CARD_065", 1},
                                     {"DATUMIPL", date},
                                     {"USER_IPL", changeUser(index)}});
    }
}

}  // namespace

void writeGroups(DemoContext& c) {
    writeActivities(c);
    if (!c.source()) {
        // A group only the target has, written first so that the shared groups' ids differ.
        const Group own = {
            "ZOBA", "Zobozdravstvena ambulanta", 'A', '1', Difference::Equal, "", {"STO"}, {}};
        const std::int64_t id = c.writer.nextId("KA061GRP");
        c.writer.insert("KA061GRP", {{"SIFRA061", id},
                                     {"CODE_061", own.code},
                                     {"DESC_061", own.description},
                                     {"LEVEL231", "1"},
                                     {"EMPTY061", "N"},
                                     {"TYPE_061", "A"},
                                     {"STAT_061", "1"},
                                     {"DATUMIPL", demoDate(-90, 12)},
                                     {"USER_IPL", "QAL"}});
        c.groupIds[own.code] = id;
        writeGroupLinks(c, own, id, 9);
    }
    int index = 0;
    for (const Group& g : groups()) {
        const int i = index++;
        if (!c.source() && !targetHas(g.target)) {
            continue;
        }
        const std::int64_t id = c.writer.nextId("KA061GRP");
        c.writer.insert("KA061GRP", {{"SIFRA061", id},
                                     {"CODE_061", g.code},
                                     {"DESC_061", describe(c, g.description, g.target)},
                                     {"LEVEL231", "1"},
                                     {"EMPTY061", "N"},
                                     {"TYPE_061", std::string(1, g.type)},
                                     {"STAT_061", std::string(1, g.status)},
                                     {"SIFRA038", nullptr},
                                     {"DATUMIPL", changeDate(c.side, g.target, i)},
                                     {"USER_IPL", changeUser(i)}});
        c.groupIds[g.code] = id;
        writeGroupLinks(c, g, id, i);
    }
}

}  // namespace zut::db::demo
