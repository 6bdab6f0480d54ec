// The check an import makes before it writes anything: its files against the manifest of
// their directory (each there, of its size, with its record count and SHA-256 digest), and a
// replication package's place among the packages this installation applied before, which the
// log file records on the summary line of each import that wrote ("MANIFEST <id> (<kind>)").
#pragma once

#include <string>
#include <vector>

namespace zut::transfer {

// A package an import applied, as the log file records it.
struct AppliedPackage {
    std::string id;
    std::string kind;
};

// What the check found.
struct PackageFindings {
    std::string refusal;                 // not empty: the import must not start
    std::vector<std::string> notes;      // for the log: the files no manifest names
    std::vector<std::string> questions;  // a package applied before or out of order
    std::vector<std::string> ids;        // the packages the files came in
};

// Checks the DBF files `files` (paths) of an import of `kind`, each with its memo file when
// its package names one, against their directories' manifests. A replication package (one
// with a replication date or a package it follows) is then asked about when `applied` (oldest
// first) holds it already, or when the last package of `kind` applied is not the one it
// follows. A damaged manifest refuses the import with its error's text.
PackageFindings checkPackages(const std::vector<std::string>& files, const std::string& kind,
                              const std::vector<AppliedPackage>& applied);

// The packages the log file `logFile` records as applied, oldest first; none without the file.
std::vector<AppliedPackage> appliedPackages(const std::string& logFile);

// The words the summary line of an import that wrote ends with: the packages it applied.
std::string manifestLogNote(const std::vector<std::string>& ids, const std::string& kind);

}  // namespace zut::transfer
