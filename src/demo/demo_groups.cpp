// Work groups KA061GRP and activities KA060AK0, with what ties them: the activities of a group
// (PO061GRP), its departments (PO061SPG), its medical codes (PO065HC0, for groups of type H, L
// and T) and the services of an activity (KA062NHC). The import updates a row when the source's
// date is newer, so target copies are older, newer or equal; the target lacks groups and
// activities, holds an activity only as inactive and another beside an inactive duplicate, and
// has a link of its own that the import's clean-up removes. Past the fixed groups, a demo of
// many rows adds groups of its own (demo_catalogue.h), so that the groups' transfers grow with it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

// One fixed activity of the demo, written on both sides. `department` is a code looked up in
// c.departmentIds. `kind` also decides TIPIZ060, IZVID060 and INFO_060. `target` says how the
// target's copy differs or whether the target has it at all.
struct Activity {
    const char* code;
    const char* description;
    const char* department;  // empty: none
    char kind;               // TIP__060
    int minutes;
    const char* preparation;
    Difference target;
    // A service here becomes a KA062NHC row only when its index is below c.rows and its code has
    // an id in c.serviceIds.
    std::vector<int> services;  // service indexes (demo_catalogue.h)
};

// One fixed work group. `target` decides whether the target writes it and how its description and
// dates differ. `departments` and `activities` are codes resolved through the context's id maps
// when the links are written.
struct Group {
    const char* code;
    const char* description;
    char type;
    char status;  // in the source
    Difference target;
    // holdsCode compares each of these letters with the letters of a medical code. An empty string
    // gives the group no codes from the catalogue loop in writeGroupLinks.
    const char* letters;  // which analytes' codes it holds (demo_vocabulary.cpp)
    std::vector<const char*> departments;
    std::vector<const char*> activities;
    // These codes are appended after the letter-matched ones, and the same ORDIN065 numbering
    // continues through them.
    std::vector<int> codes = {};  // medical codes it holds besides its letters' (medicalCodeAt)
};

// The table is built once and returned by reference. writeGroups walks it in this order, and the
// position becomes each activity's `index`, so A100 at position 0 is the one that gets the
// target's inactive duplicate.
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
    // The same vector is returned on every call, so its order stays fixed between the source and
    // target runs.
    return kActivities;
}

// The table is built once. STARA is inactive in the source and has no links. NEGA and AMB have
// empty letters, so they hold no medical codes.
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
    // The group's position in this vector becomes its `index` in writeGroups, which spreads its
    // date and user.
    return kGroups;
}

// The letters of the panels, in the order of their codes: KKS, LIPID, ELEKT.
constexpr const char* kPanelLetters[kPanelCount] = {"HU", "BI", "BU"};

// A code without an analyte is a panel, and its letters come from kPanelLetters at the same index,
// so panels must sit at indexes below kPanelCount. For example, HEMA ("HK") holds panel 0, whose
// letters "HU" contain 'H'.
bool holdsCode(const Group& g, int codeIndex) {
    const MedicalCode code = medicalCodeAt(codeIndex);
    const std::string letters = code.analyte < 0
                                    ? kPanelLetters[codeIndex]
                                    : analytes()[static_cast<std::size_t>(code.analyte)].groups;
    for (const char* letter = g.letters; *letter != '\0'; ++letter) {
        if (letters.find(*letter) != std::string::npos) {
            // One shared letter is enough for the group to hold the code.
            return true;
        }
    }
    return false;
}

// A target's text: older wording for a changed row, a later one for a row it changed later.
std::string describe(const DemoContext& c, const char* text, Difference target) {
    // The source always keeps the text as given.
    if (c.source()) {
        return text;
    }
    if (target == Difference::Changed) {
        return targetVersion(text);
    }
    // Every other difference (Equal, Older, Inactive) keeps the source's wording on the target.
    return target == Difference::Newer ? laterTargetVersion(text) : std::string(text);
}

// Writes one KA060AK0 row and returns its id. An inactive copy gets STAT_060 "0" and a fixed,
// older date. A changed target row lasts 5 minutes longer in TRAJ_060, while TRTPR060 keeps the
// source's minutes. TEZ__060 cycles from 1 to 3 by index, so index 4 gives 2.
std::int64_t writeActivity(DemoContext& c, const Activity& a, int index, bool inactiveCopy) {
    const bool target = !c.source();
    const bool changed = target && a.target == Difference::Changed;
    // The id is taken before the insert so that the same value fills SIFRA060 and is returned to
    // the caller for the service links.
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

// The activity and its services KA062NHC; `index` spreads its dates and users.
void writeActivityWithServices(DemoContext& c, const Activity& a, int index) {
    // The source writes every activity, while the target writes only those that targetHas allows,
    // so Missing activities never get an id there.
    if (!c.source() && !targetHas(a.target)) {
        return;
    }
    // Only the first fixed activity has index 0, because scaled activities start at
    // activities().size(). The duplicate is written before the active copy, so it takes the lower
    // id.
    if (!c.source() && index == 0) {
        // An inactive duplicate, older than the active activity with the same code.
        writeActivity(c, a, index, true);
    }
    const std::int64_t id = writeActivity(c, a, index, false);
    // Only the active copy's id is recorded, keyed by code. writeGroupLinks finds activities
    // through this map, so every activity must be written before the groups that link it.
    c.activityIds[a.code] = id;
    for (const int member : a.services) {
        const auto service = c.serviceIds.find(serviceAt(member).code);
        // For example, with c.rows 10, A210's services 10 and 12 are skipped and only service 0 is
        // linked.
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
                         {"DATUMIPL", changeDate(c.side, a.target, index)},
                         {"USER_IPL", changeUser(index)}});
    }
}

// Writes one PO065HC0 row tying a group to a medical code. The caller supplies `order` so that the
// numbering runs on across both code loops.
void writeGroupCode(DemoContext& c, std::int64_t group, std::int64_t code, int order,
                    const DateTime& date, int index) {
    c.writer.insert("PO065HC0", {{"IDPO_065", c.writer.nextId("PO065HC0")},
                                 {"SIFRA061", group},
                                 {"SIFRA055", code},
                                 {"ORDIN065", order},
                                 {"CARD_065", 1},
                                 {"DATUMIPL", date},
                                 {"USER_IPL", changeUser(index)}});
}

// All three link kinds share one date, derived from the group's difference and index. An activity,
// department or code without an id on this side gets no link.
void writeGroupLinks(DemoContext& c, const Group& g, std::int64_t id, int index) {
    const DateTime date = changeDate(c.side, g.target, index);
    std::vector<const char*> members = g.activities;
    // A300 exists on the target (it is Changed), so this extra BIOK link is really written, and
    // the import's clean-up has something to remove.
    if (!c.source() && std::string(g.code) == "BIOK") {
        members.push_back("A300");  // a link only the target has
    }
    for (const char* activity : members) {
        const auto found = c.activityIds.find(activity);
        // On the target, A120 is Missing and has no id, so the target's BIOK ends up without that
        // link.
        if (found != c.activityIds.end()) {
            c.writer.insert("PO061GRP", {{"IDPO_061", c.writer.nextId("PO061GRP")},
                                         {"SIFRA061", id},
                                         {"SIFRA060", found->second},
                                         {"DATUMIPL", date},
                                         {"USER_IPL", changeUser(index)}});
        }
    }
    // `order` counts every listed department, including skipped ones, so ORDR_061 keeps the list
    // position. For URGC, RTG is 2 even when URG has no id, and only position 1 is the performer.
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
    // The code numbering restarts at zero and counts only codes that are actually written.
    order = 0;
    // The catalogue loop never goes past c.rows. For example, with c.rows 2 only code indexes 0
    // and 1 are tried, whatever the catalogue's size.
    const int codes = std::min(c.rows, kPanelCount + static_cast<int>(analytes().size()));
    for (int code = 0; code < codes; ++code) {
        const auto found = c.codeIds.find(medicalCodeAt(code).code);
        if (!holdsCode(g, code) || found == c.codeIds.end()) {
            continue;
        }
        writeGroupCode(c, id, found->second, ++order, date, index);
    }
    // Explicit codes are not limited by c.rows. Only their presence in c.codeIds decides whether
    // they are written.
    for (const int code : g.codes) {
        const auto found = c.codeIds.find(medicalCodeAt(code).code);
        if (found != c.codeIds.end()) {
            writeGroupCode(c, id, found->second, ++order, date, index);
        }
    }
}

// The group with its links; `index` spreads its dates and users.
void writeGroup(DemoContext& c, const Group& g, int index) {
    // Same rule as for activities: the target skips the groups that targetHas rejects.
    if (!c.source() && !targetHas(g.target)) {
        return;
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
                                 {"DATUMIPL", changeDate(c.side, g.target, index)},
                                 {"USER_IPL", changeUser(index)}});
    // The id is recorded in groupIds before the links, and the links use the same id as their
    // SIFRA061.
    c.groupIds[g.code] = id;
    writeGroupLinks(c, g, id, index);
}

// The groups the demo adds with its rows (demo_catalogue.h), after the fixed ones: their
// activities first, then the groups, which link them. A group's target copy differs as
// differenceOf(group) says, and so do its activities and links; its codes differ by their own.
void writeScaledGroups(DemoContext& c) {
    // Scaled groups cycle through H, L and T by number, so group 4 gets 'L'.
    constexpr char kTypes[] = {'H', 'L', 'T'};
    const int count = scaledGroupCount(c.rows);
    // The scaled indexes continue after the fixed ones. That keeps their dates and users spread,
    // and no scaled activity ever reaches index 0 and its duplicate.
    const int firstActivity = static_cast<int>(activities().size());
    const int firstGroup = static_cast<int>(groups().size());
    for (int group = 0; group < count; ++group) {
        const char* department = scaledDepartment(group);
        // Each scaled group gets two activities: which 0 is an 'L' of 10 minutes, and which 1 is a
        // 'K' of 15 minutes.
        for (int which = 0; which < 2; ++which) {
            const std::string code = scaledActivityCode(group, which);
            const std::string description = "Preiskave delovne skupine " + scaledGroupCode(group) +
                                            " – " + (which == 0 ? "odvzem" : "meritev");
            const int analyte = medicalCodeAt(scaledGroupCodeIndex(group, which)).analyte;
            // The Activity points into `code` and `description`, which live only until the end of
            // this iteration, so it is used at once.
            const Activity a{code.c_str(),        description.c_str(),
                             department,          which == 0 ? 'L' : 'K',
                             10 + 5 * which,      "",
                             differenceOf(group), {serviceOfAnalyte(analyte)}};
            // For example, with 16 fixed activities, group 3's second activity gets index 16 + 6 +
            // 1 = 23.
            writeActivityWithServices(c, a, firstActivity + 2 * group + which);
        }
    }
    // This second loop runs only after every scaled activity has been written, so each group can
    // find both of its activities in activityIds.
    for (int group = 0; group < count; ++group) {
        const std::string code = scaledGroupCode(group);
        const std::string description = "Delovna skupina " + code;
        const std::string first = scaledActivityCode(group, 0);
        const std::string second = scaledActivityCode(group, 1);
        // The empty letters mean the group's codes come only from the two code indexes that belong
        // to its activities.
        const Group g{code.c_str(),
                      description.c_str(),
                      kTypes[group % std::size(kTypes)],
                      '1',
                      differenceOf(group),
                      "",
                      {scaledDepartment(group)},
                      {first.c_str(), second.c_str()},
                      {scaledGroupCodeIndex(group, 0), scaledGroupCodeIndex(group, 1)}};
        writeGroup(c, g, firstGroup + group);
    }
}

}  // namespace

// Order matters here. Activities come first so the groups can link them; the target's own group
// comes before the shared ones; and the scaled groups come last.
void writeGroups(DemoContext& c) {
    int index = 0;
    for (const Activity& a : activities()) {
        writeActivityWithServices(c, a, index++);
    }
    // ZOBA has no activities and no letters. Its only link is to the STO department, if that
    // department has an id.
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
        // The group row has a fixed date and user, but its links take theirs from changeDate for
        // Equal at index 9.
        writeGroupLinks(c, own, id, 9);
    }
    // Groups count their indexes separately from activities, starting again at 0.
    index = 0;
    for (const Group& g : groups()) {
        writeGroup(c, g, index++);
    }
    writeScaledGroups(c);
}

}  // namespace zut::db::demo
