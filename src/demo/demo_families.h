// The families of the demo's data, each written into one installation at a time. The source
// IZVOR and the targets get their rows from the same functions: the side decides how a target's
// copy differs (demo_plan.h). Functions run in the order declared here, because later families
// refer to the rows of earlier ones by their ids in that installation, which the context keeps
// by code (ids differ between installations, as they do in real ones).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_plan.h"
#include "demo/demo_writer.h"

namespace zut::db::demo {

struct DemoContext {
    DemoContext(DemoWriter& w, Side s, int r) : writer(w), side(s), rows(r) {}

    DemoWriter& writer;
    Side side;
    int rows;  // the size of the scaled tables in the source

    // Ids of this installation's rows by their codes, as the families write them.
    std::map<std::string, std::int64_t> departmentIds;  // CODE_031 -> SIFRA031
    std::map<std::string, std::int64_t> articleIds;     // CODE_010 -> SIFRA010
    std::map<std::string, std::int64_t> taxIds;         // CODE_170 -> SIFRA170
    std::map<std::string, std::int64_t> serviceIds;     // CODE_011 -> SIFRA011
    std::map<std::string, std::int64_t> codeIds;        // CODE_055 -> SIFRA055 (active row)
    std::map<std::string, std::int64_t> activityIds;    // CODE_060 -> SIFRA060 (active row)
    std::map<std::string, std::int64_t> groupIds;       // CODE_061 -> SIFRA061

    bool source() const { return side == Side::Izvor; }

    // The id of a code in one of the maps above, or NULL when this installation lacks it.
    static Value idOrNull(const std::map<std::string, std::int64_t>& ids, const std::string& code);
};

// Departments KR031ORG, articles KA010RES and tax rates PR170DK0 (demo_references.cpp).
void writeReferences(DemoContext& context);
// Services KA011NHC, scaled (demo_services.cpp).
void writeServices(DemoContext& context);
// Medical codes KA055HC0, scaled, with the links between them PO055SHC, their laboratory
// settings KA055LAB and their services KA062NHH, for the analytes' codes and the codes of the
// groups the demo adds with its rows (demo_medical_codes.cpp).
void writeMedicalCodes(DemoContext& context);
// Common code lists KA000HED with their values KG000SS0, scaled (demo_code_lists.cpp).
void writeCodeLists(DemoContext& context);
// Print forms KA900REP with fields KA901RAT and texts KA902RPR (demo_print_forms.cpp).
void writePrintForms(DemoContext& context);
// Parameters KA007PAR with values PR107PAR and extended values PR207EXT (demo_parameters.cpp).
void writeParameters(DemoContext& context);
// Analyses of medical data PR908CXR with their XML documents I_XML_X03 (demo_analyses.cpp).
void writeAnalyses(DemoContext& context);
// Pallets KA116PAL with their services PO116NHC (demo_pallets.cpp).
void writePallets(DemoContext& context);
// Groups KA061GRP, activities KA060AK0 and what ties them together: PO061GRP, PO061SPG,
// PO065HC0 and KA062NHC; the fixed groups, and more as the rows grow (demo_groups.cpp).
void writeGroups(DemoContext& context);
// Groups 023 KA023GRP with their codes PO011HC0 and services PO023GRP (demo_groups_023.cpp).
void writeGroups023(DemoContext& context);
// The general tables DEMO_SIFRANT and DEMO_ODDELEK_OSEBA, scaled (demo_general_tables.cpp).
void writeGeneralTables(DemoContext& context);

// The installations of a database that holds several, as OLMA_UTIL.OLMA_INSTALATIONS lists them
// for the multi-installation runs, in the order of their runs (demo_utility_rows.cpp).
void writeInstallationTable(DemoWriter& writer, const std::string& alias,
                            const std::vector<Installation>& installations);
// A few rows of run history OLMA_UTIL.OLMA_ZUT, so that replication mode finds the time of the
// latest successful refresh (demo_utility_rows.cpp).
void writeRunHistory(DemoWriter& writer);

}  // namespace zut::db::demo
