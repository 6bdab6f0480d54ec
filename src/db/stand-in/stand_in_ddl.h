// The CREATE TABLE statements of the stand-in, one list per family of tables, in the Oracle
// dialect that the embedded engine takes. Each list is written for the schema it belongs to
// (VORK, PELKOR or OLMA_UTIL); another installation's pair of users gets the VORK and PELKOR
// lists through zamenjave. Types are those of the information system: ids NUMBER(10) with a
// primary key, codes and texts VARCHAR2, statuses CHAR(1), dates DATE, decimals NUMBER(p,s)
// and XML text CLOB; a description or code is NOT NULL here and there, as there.
#pragma once

#include <string>
#include <vector>

namespace zut::db::standin {

// Common code lists: KA000HED, KG000SS0.
std::vector<std::string> codeListTables();
// Print forms: KA900REP, KA901RAT, KA902RPR.
std::vector<std::string> printFormTables();
// Parameters: KA007PAR, PR107PAR, PR207EXT.
std::vector<std::string> parameterTables();
// Medical-data analyses: PR908CXR, I_XML_X03.
std::vector<std::string> analysisTables();
// Pallets and services with what they refer to: KR031ORG, KA010RES, PR170DK0, KA011NHC,
// KA116PAL, PO116NHC.
std::vector<std::string> palletTables();
// Groups and activities: KA061GRP, KA060AK0, PO061GRP, PO061SPG, KA055HC0, PO065HC0,
// PO055SHC, KA062NHC, KA055LAB, KA062NHH.
std::vector<std::string> groupTables();
// Groups 023: KA023GRP, PO011HC0, PO023GRP.
std::vector<std::string> group023Tables();
// The demo's general tables (see stand_in.h).
std::vector<std::string> demoTables();

// The schema PELKOR: one small table of people, PE001OSE.
std::vector<std::string> pelkorTables();

// The schema OLMA_UTIL, once per database: the run history OLMA_ZUT, the installations
// OLMA_INSTALATIONS and the rollback segments that activateLARGERB switches
// (ZUT_ROLLBACK_SEGMENT; the engine keeps tables named ZUT_ out of the dictionary, as Oracle
// keeps its segments out of a user's tables).
std::vector<std::string> utilTables();

}  // namespace zut::db::standin
