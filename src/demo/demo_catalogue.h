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

// The groups the demo adds past its fixed ones as it grows, so that the groups' transfers grow
// with the rows too. Each is of type H, L or T, with two activities of its own, a department and
// two medical codes (variants past the analytes' own codes, the first a panel of the second)
// with their laboratory settings and services: kRowsPerScaledGroup rows over the ten tables of
// the groups. A demo of no more rows than the analytes' codes has none of them, so the small
// demos keep exactly their fixed groups.
inline constexpr int kRowsPerScaledGroup = 17;
int scaledGroupCount(int rows);
// CODE_061 of scaled group `group` (from 0): G and six digits, all of one length, so that no
// code is a part of another.
std::string scaledGroupCode(int group);
// CODE_060 of activity `which` (0 or 1) of scaled group `group`.
std::string scaledActivityCode(int group, int which);
// The index (for medicalCodeAt) of code `which` (0 or 1) of scaled group `group`; below the
// demo's rows for every group that scaledGroupCount gives.
int scaledGroupCodeIndex(int group, int which);
// The department (CODE_031) the added rows of number `index` take in turn: one that every
// installation has active.
const char* scaledDepartment(int index);

// The pallets the demo adds past its fixed ones as it grows, so that the pallets' transfers grow
// with the rows too: each with two services of its own (past the services the fixed pallets
// name), kRowsPerScaledPallet rows over the pallets and their links. A demo of no more rows than
// the analytes' codes has none of them, like the added groups.
inline constexpr int kRowsPerScaledPallet = 3;
inline constexpr int kServicesPerScaledPallet = 2;
int scaledPalletCount(int rows);
// CODE_116 of scaled pallet `pallet` (from 0): P and six digits, all of one length, so that no
// code is a part of another.
std::string scaledPalletCode(int pallet);
// The index (for serviceAt) of service `which` (0 or 1) of scaled pallet `pallet`; below the
// demo's rows for every pallet that scaledPalletCount gives.
int scaledPalletServiceIndex(int pallet, int which);

}  // namespace zut::db::demo
