// The medical codes KA055HC0, the second catalogue the demo scales, and what hangs on them:
// panels that hold other codes (PO055SHC), the laboratory settings of each analyte's code
// (KA055LAB) and the laboratory service that determines it (KA062NHH). A target holds some
// codes only as inactive, and some beside an inactive duplicate, so that the lookups that
// prefer the active row ("order by stat_055 desc") have something to prefer.
#include <cmath>

#include "db/date_time.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

std::string number(double value) {
    return formatOracleNumber(value);
}

int decimalsOf(const AnalyteWords& analyte) {
    const double scaled = analyte.low * 100 + analyte.high * 100;
    if (std::fmod(scaled, 10) != 0) {
        return 2;
    }
    return std::fmod(scaled, 100) != 0 ? 1 : 0;
}

const char* sectionOf(const AnalyteWords& analyte) {
    switch (analyte.groups[0]) {
        case 'H': return "HEM";
        case 'K': return "KOA";
        case 'T': return "TDM";
        case 'I': return "IMU";
        default: return "BIO";
    }
}

std::int64_t writeCode(DemoContext& c, int index, Difference difference, bool inactiveCopy) {
    const MedicalCode code = medicalCodeAt(index);
    const bool target = !c.source();
    const bool changed = target && difference == Difference::Changed;
    DemoRow row = {
        {"CODE_055", code.code},
        {"DESC_055", changed ? targetVersion(code.description) : code.description},
        {"STAT_055", inactiveCopy || (target && difference == Difference::Inactive) ? "0" : "1"},
        {"COTXL055", index % 5},
        {"DATUMIPL", inactiveCopy ? demoDate(-400) : changeDate(c.side, difference, index)},
        {"USER_IPL", changeUser(index)}};
    if (code.analyte < 0) {
        row.insert(row.end(), {{"KONC_055", "N"},
                               {"STRU_055", "SKUPINA"},
                               {"TYPE_055", "P"},
                               {"INFO_055", "Skupina preiskav, ki se naročajo skupaj"}});
    } else {
        const AnalyteWords& a = analytes()[static_cast<std::size_t>(code.analyte)];
        const int decimals = decimalsOf(a);
        const bool newer = target && difference == Difference::Newer;
        row.insert(row.end(),
                   {{"KONC_055", "D"},
                    {"STRU_055", "NUM(8," + std::to_string(decimals) + ")"},
                    {"SIFRA000", "ENOTA"},
                    {"TYPE_055", "L"},
                    {"VALID055", "0-" + number(a.high * 100)},
                    {"INFO_055", std::string("Enota: ") + (*a.unit ? a.unit : "brez enote") +
                                     (newer ? "; pred odvzemom 12 ur tešče" : "")},
                    {"CRIT_055", "> " + number(a.high * 3)},
                    {"COTX_055", a.code},
                    {"COTXD055", std::string(a.name).substr(0, 50)}});
    }
    const std::int64_t id = c.writer.nextId("KA055HC0");
    row.insert(row.begin(), DemoColumn("SIFRA055", id));
    c.writer.insert("KA055HC0", row);
    return id;
}

void writeCodes(DemoContext& c) {
    if (!c.source()) {
        // A code only the target has, written first so that the shared codes' ids differ.
        const std::int64_t id = c.writer.nextId("KA055HC0");
        c.writer.insert("KA055HC0", {{"SIFRA055", id},
                                     {"CODE_055", "AMON"},
                                     {"DESC_055", "Amoniak"},
                                     {"KONC_055", "D"},
                                     {"STRU_055", "NUM(8,0)"},
                                     {"SIFRA000", "ENOTA"},
                                     {"TYPE_055", "L"},
                                     {"STAT_055", "1"},
                                     {"INFO_055", "Enota: µmol/L; vzorec na ledu"},
                                     {"DATUMIPL", demoDate(-120, 10, 30)},
                                     {"USER_IPL", "LABADMIN"}});
        c.codeIds["AMON"] = id;
    }
    for (int i = 0; i < c.rows; ++i) {
        const Difference difference = differenceOf(i);
        if (!c.source() && !targetHas(difference)) {
            continue;
        }
        if (!c.source() && i % 12 == 0) {
            // An inactive duplicate of an unchanged code, older than the active row.
            writeCode(c, i, difference, true);
        }
        c.codeIds[medicalCodeAt(i).code] = writeCode(c, i, difference, false);
    }
}

// Which analyte has the code `code`, or -1.
int analyteByCode(const std::string& code) {
    int index = 0;
    for (const AnalyteWords& a : analytes()) {
        if (code == a.code) {
            return index;
        }
        ++index;
    }
    return -1;
}

// A link PO055SHC from the code `parent` to its member `member` (indexes of medicalCodeAt),
// dated as the member, when this installation has both codes.
void writeCodeLink(DemoContext& c, int parent, int member, int order) {
    const auto parentId = c.codeIds.find(medicalCodeAt(parent).code);
    const auto memberId = c.codeIds.find(medicalCodeAt(member).code);
    if (member >= c.rows || parentId == c.codeIds.end() || memberId == c.codeIds.end()) {
        return;
    }
    const Difference difference = differenceOf(member);
    c.writer.insert("PO055SHC", {{"IDPO_055", c.writer.nextId("PO055SHC")},
                                 {"SIFNA055", parentId->second},
                                 {"SIFRA055", memberId->second},
                                 {"ORDIN055", order},
                                 {"CARD_055", 1},
                                 {"DATUMIPL", changeDate(c.side, difference, member)},
                                 {"USER_IPL", changeUser(member)}});
}

void writePanelLinks(DemoContext& c) {
    for (int panel = 0; panel < kPanelCount && panel < c.rows; ++panel) {
        const std::string members = panelMembers(panel) + ",";
        int order = 0;
        for (std::size_t start = 0, comma; (comma = members.find(',', start)) != std::string::npos;
             start = comma + 1) {
            const int member =
                medicalCodeOfAnalyte(analyteByCode(members.substr(start, comma - start)));
            writeCodeLink(c, panel, member, ++order);
        }
    }
}

void writeLaboratorySettings(DemoContext& c, int index, int analyte, Difference difference) {
    const AnalyteWords& a = analytes()[static_cast<std::size_t>(analyte)];
    const bool changed = !c.source() && difference == Difference::Changed;
    // The columns hold four decimals, as a NUMBER(12,4) of the real database keeps them.
    const auto fourDecimals = [](double value) { return std::round(value * 10000) / 10000; };
    const double high = fourDecimals(changed ? a.high * 1.1 : a.high);
    const std::string unit = *a.unit ? std::string(" ") + a.unit : "";
    c.writer.insert("KA055LAB", {{"SIFRA055", c.codeIds[medicalCodeAt(index).code]},
                                 {"IZVID055", sectionOf(a)},
                                 {"SSIF_GP1", "GP1"},
                                 {"REF__055", number(a.low) + " – " + number(high) + unit},
                                 {"REFMI055", a.low},
                                 {"REFMA055", high},
                                 {"VRMIN055", 0.0},
                                 {"VRMAX055", fourDecimals(a.high * 20)},
                                 {"TOL__055", 5.0},
                                 {"OPOZ_055", fourDecimals(a.high * 2)},
                                 {"PREV_055", a.code},
                                 {"STIZP055", "1"},
                                 {"STDEC055", decimalsOf(a)},
                                 {"RESUL055", "NUM"},
                                 {"SIFRA", static_cast<double>(analyte + 1)},
                                 {"INSTR", static_cast<double>(1 + analyte % 3)},
                                 {"INSTRU", 0.0},
                                 {"LAB", 1.0},
                                 {"ULAB", 0.0},
                                 {"TIP_IZPIS", 1.0},
                                 {"SK_IZPIS", static_cast<double>(1 + analyte % 4)},
                                 {"RSIFRA", "R" + std::string(a.code)},
                                 {"PIKE", 0.0},
                                 {"RED", static_cast<double>(analyte + 1)},
                                 {"VKLOP", 1.0},
                                 {"RMIMO055", a.low},
                                 {"RMAMO055", high},
                                 {"RMIZE055", a.low},
                                 {"RMAZE055", fourDecimals(high * 0.95)},
                                 {"SIFRA069", nullptr},
                                 {"DATUMIPL", changeDate(c.side, difference, index)},
                                 {"USER_IPL", changeUser(index)}});
}

void writeCodeService(DemoContext& c, int index, int analyte, Difference difference) {
    const auto service = c.serviceIds.find(serviceAt(serviceOfAnalyte(analyte)).code);
    if (service == c.serviceIds.end()) {
        return;
    }
    // A changed row keeps the source's date but names another user, the one case in which
    // the groups' import updates a code's service on equal dates.
    const bool changed = !c.source() && difference == Difference::Changed;
    c.writer.insert(
        "KA062NHH",
        {{"SIFRA062", c.writer.nextId("KA062NHH")},
         {"SIFRA055", c.codeIds[medicalCodeAt(index).code]},
         {"SIFRA011", service->second},
         {"KOL1_062", 1.0},
         {"STAT_062", "1"},
         {"DATUMIPL", changed ? sourceChangeDate(index) : changeDate(c.side, difference, index)},
         {"USER_IPL", changed ? std::string("LABADMIN") : changeUser(index)}});
}

}  // namespace

void writeMedicalCodes(DemoContext& c) {
    writeCodes(c);
    writePanelLinks(c);
    // Every analyte's code in its usual specimen has laboratory settings and a service.
    for (int analyte = 0; analyte < static_cast<int>(analytes().size()); ++analyte) {
        const int index = medicalCodeOfAnalyte(analyte);
        const Difference difference = differenceOf(index);
        if (index >= c.rows || (!c.source() && !targetHas(difference))) {
            continue;
        }
        writeLaboratorySettings(c, index, analyte, difference);
        writeCodeService(c, index, analyte, difference);
    }
    // The two codes of each group the demo adds with its rows: theirs too, and a link from the
    // first to the second.
    for (int group = 0; group < scaledGroupCount(c.rows); ++group) {
        for (int which = 0; which < 2; ++which) {
            const int index = scaledGroupCodeIndex(group, which);
            const Difference difference = differenceOf(index);
            if (!c.source() && !targetHas(difference)) {
                continue;
            }
            const int analyte = medicalCodeAt(index).analyte;
            writeLaboratorySettings(c, index, analyte, difference);
            writeCodeService(c, index, analyte, difference);
        }
        writeCodeLink(c, scaledGroupCodeIndex(group, 0), scaledGroupCodeIndex(group, 1), 1);
    }
}

}  // namespace zut::db::demo
