// The two catalogues that the demo scales and that other tables refer to: the medical codes
// (KA055HC0) and the services (KA011NHC). Entry N is a pure function of N, so every family can
// name the codes and services it refers to without reading them back from the database.
#pragma once

#include <string>

namespace zut::db::demo {

// The first codes are panels of other codes; the rest are analytes in a specimen.
inline constexpr int kPanelCount = 3;

struct MedicalCode {
    std::string code;         // CODE_055
    std::string description;  // DESC_055
    int analyte = -1;         // index into analytes(), -1 for a panel
    int specimen = 0;         // index into specimens() (0 for a panel), or beyond for variants
};

MedicalCode medicalCodeAt(int index);

// The index of the code of analyte `analyte` in the serum (or its usual specimen).
int medicalCodeOfAnalyte(int analyte);

// The analytes that make up panel `panel` (0 to kPanelCount - 1), as indexes into analytes().
std::string panelMembers(int panel);

struct Service {
    std::string code;         // CODE_011
    std::string description;  // OPIS_011
    std::string article;      // CODE_010, or empty
    bool laboratory = false;
};

// Laboratory determinations of the analytes (one each, at the even indexes) alternate with
// clinical services; past the analytes every service is clinical.
Service serviceAt(int index);

// The index of the laboratory determination of analyte `analyte`.
int serviceOfAnalyte(int analyte);

}  // namespace zut::db::demo
