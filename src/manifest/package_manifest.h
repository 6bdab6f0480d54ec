// The manifest of a directory of DBF files: for every export that wrote into it (a package),
// what it wrote, so that the import at another installation can tell whether the files are
// those the export wrote (complete, not cut short, not changed since) and where and when they
// came from. It lies beside the files as a small JSON file with a fixed name; several general
// tables exported into one directory at their own times each keep their own package in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zut::manifest {

inline constexpr const char* kManifestFileName = "ZUT_MANIFEST.json";
// The form of the file; a reader refuses a form newer than it knows.
inline constexpr std::int64_t kManifestFormat = 1;

struct ManifestFile {
    std::string name;          // as written in the directory, e.g. "KA000HED.DBF"
    std::int64_t records = -1;  // DBF records; -1 for a file without records (a memo file)
    std::int64_t bytes = 0;
    std::string sha256;        // 64 lowercase hexadecimal digits

    bool operator==(const ManifestFile&) const = default;
};

struct PackageManifest {
    std::string id;  // unique per export
    std::string sourceAlias;
    std::string installation;
    std::string schema;
    std::string user;
    std::string programVersion;
    std::string started;  // "YYYY-MM-DDTHH:MM:SS", local time of the source
    std::string ended;
    std::string filter;           // the filter the export used, empty for all rows
    std::string replicationDate;  // the date from which a replication export took its rows
    std::string follows;          // a replication package: the id of the package it follows
    // Corrections made after the export in the program's own window for correcting DBF files:
    // "YYYY-MM-DDTHH:MM:SS user FILE" each, separated by "; "; empty when none.
    std::string corrected;
    std::vector<ManifestFile> files;

    bool operator==(const PackageManifest&) const = default;
};

struct Manifest {
    std::vector<PackageManifest> packages;

    bool operator==(const Manifest&) const = default;
};

// The local time now as the manifest writes its times: "YYYY-MM-DDTHH:MM:SS".
std::string manifestTimestamp();

// The manifest as JSON text (UTF-8, one member per line).
std::string toJson(const Manifest& manifest);

// Reads a manifest; ZutError (DamagedInput) naming `path` and where the text goes wrong for
// text that is no manifest of a known form. Members it does not know are passed over, so that
// a newer program's additions do not stop an older one.
Manifest parseManifest(std::string_view json, const std::string& path);

// Whether two file names of a package are the same file: the case of a-z does not count, as
// in directories copied from Windows installations.
bool sameFileName(std::string_view a, std::string_view b);

// The entry of the file `name` in the package, or null.
const ManifestFile* fileIn(const PackageManifest& package, std::string_view name);

// The last package that names the file `name`, or null.
const PackageManifest* packageNaming(const Manifest& manifest, std::string_view name);

// The manifest with `package` in it: every package that names any of its files is replaced
// (their files are written anew), the others are kept.
Manifest withPackage(Manifest manifest, PackageManifest package);

}  // namespace zut::manifest
