/*
 * Builds each catalogue entry from its index alone, with no stored rows. Medical codes run through
 * the panels first, then every analyte in each specimen in turn, then numbered variants. Services
 * alternate laboratory determinations with clinical services. The scaled group and pallet
 * functions turn the source's row count into a count of added items, and place each item's codes
 * or services just past the fixed ones, so the order of analytes(), specimens() and
 * clinicalServices() fixes every code.
 */
#include "demo/demo_catalogue.h"

#include <iterator>

#include "demo/demo_plan.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

struct Panel {
    const char* code;
    const char* description;
    const char* members;  // analyte codes, comma-separated
};

constexpr Panel kPanels[kPanelCount] = {
    {"KKS", "Kompletna krvna slika", "HB,L,E,TR,HT"},
    {"LIPID", "Lipidni profil", "HOL,HDL,LDL,TRIG"},
    {"ELEKT", "Elektroliti", "NA,K,CL"},
};

int analyteCount() {
    return static_cast<int>(analytes().size());
}

}  // namespace

MedicalCode medicalCodeAt(int index) {
    MedicalCode code;
    if (index < kPanelCount) {
        code.code = kPanels[index].code;
        code.description = kPanels[index].description;
        return code;
    }
    // Analytes vary fastest, so each specimen takes one block of analyteCount() codes. With 20
    // analytes, index 45 gives k 42: analyte 2, specimen 2.
    const int k = index - kPanelCount;
    code.analyte = k % analyteCount();
    code.specimen = k / analyteCount();
    const AnalyteWords& analyte = analytes()[static_cast<std::size_t>(code.analyte)];
    const int specimenCount = static_cast<int>(specimens().size());
    // A specimen index past specimens() gets a numbered variant rather than a real specimen, so
    // any index yields a code.
    if (code.specimen < specimenCount) {
        const SpecimenWords& specimen = specimens()[static_cast<std::size_t>(code.specimen)];
        code.code = std::string(analyte.code) + specimen.suffix;
        code.description = analyte.name;
        if (*specimen.name != '\0') {
            code.description += std::string(" – ") + specimen.name;
        }
    } else {
        // Past the real specimens the catalogue goes on with numbered variants, for benchmarks.
        code.code = std::string(analyte.code) + std::to_string(code.specimen);
        code.description =
            std::string(analyte.name) + " – različica " + std::to_string(code.specimen);
    }
    return code;
}

int scaledGroupCount(int rows) {
    const int fixedCodes = kPanelCount + analyteCount();
    // Only rows past the fixed codes count, and the remainder is dropped. With rows = fixedCodes +
    // 40, there are 40 / 17 = 2 groups.
    return rows > fixedCodes ? (rows - fixedCodes) / kRowsPerScaledGroup : 0;
}

std::string scaledGroupCode(int group) {
    return "G" + zeroPadded(group + 1, 6);
}

std::string scaledActivityCode(int group, int which) {
    return "AK" + zeroPadded(2 * group + which + 1, 6);
}

int scaledGroupCodeIndex(int group, int which) {
    // Group 0 starts at k = analyteCount(), which is analyte 0 in specimen 1, so the groups' codes
    // never reuse the analytes' own codes.
    return kPanelCount + analyteCount() + 2 * group + which;
}

const char* scaledDepartment(int index) {
    static constexpr const char* kDepartments[] = {"OKB", "HEM", "INT", "KIR",
                                                   "PED", "MIK", "URG", "RTG"};
    // The modulo cycles through the eight departments, so index 9 gives "HEM".
    return kDepartments[static_cast<std::size_t>(index) % std::size(kDepartments)];
}

int scaledPalletCount(int rows) {
    const int fixedCodes = kPanelCount + analyteCount();
    return rows > fixedCodes ? (rows - fixedCodes) / kRowsPerScaledPallet : 0;
}

std::string scaledPalletCode(int pallet) {
    return "P" + zeroPadded(pallet + 1, 6);
}

int scaledPalletServiceIndex(int pallet, int which) {
    return kPanelCount + analyteCount() + kServicesPerScaledPallet * pallet + which;
}

int medicalCodeOfAnalyte(int analyte) {
    return kPanelCount + analyte;
}

std::string panelMembers(int panel) {
    return kPanels[panel].members;
}

Service serviceAt(int index) {
    // Laboratory determinations and clinical services take turns, so that a small demo has both.
    Service service;
    const int laboratoryEnd = 2 * analyteCount();
    // Even indexes below 2 × analyteCount() are laboratory determinations of analyte index / 2.
    // Odd indexes fall through to the clinical branch.
    if (index < laboratoryEnd && index % 2 == 0) {
        const AnalyteWords& analyte = analytes()[static_cast<std::size_t>(index / 2)];
        service.code = "L" + zeroPadded(index + 1, 5);
        service.description = std::string("Laboratorijska preiskava – ") + analyte.name;
        const std::string groups = analyte.groups;
        // An H in the analyte's groups wins over a K; with neither, the article is MAT02.
        service.article = groups.find('H') != std::string::npos   ? "MAT01"
                          : groups.find('K') != std::string::npos ? "MAT03"
                                                                  : "MAT02";
        service.laboratory = true;
        return service;
    }
    // Below laboratoryEnd, odd index 5 gives k 2. From laboratoryEnd on, k continues the count, so
    // with 20 analytes index 40 gives k 20, the next clinical entry after the 20 odd ones.
    const int k = index < laboratoryEnd ? index / 2 : index - analyteCount();
    const auto clinical = clinicalServices();
    const int count = static_cast<int>(clinical.size());
    const ClinicalServiceWords& words = clinical[static_cast<std::size_t>(k % count)];
    static constexpr const char* kVariants[] = {"", " – nujno", " – na domu", " – za otroke"};
    // Each full pass over the clinical list moves to the next suffix. After the four fixed
    // suffixes, the variants are numbered as packages.
    const int variant = k / count;
    service.code = "S" + zeroPadded(index + 1, 5);
    service.description = words.name;
    service.description +=
        variant < 4 ? std::string(kVariants[variant]) : " – paket " + std::to_string(variant);
    service.article = words.article;
    return service;
}

int serviceOfAnalyte(int analyte) {
    return 2 * analyte;
}

}  // namespace zut::db::demo
