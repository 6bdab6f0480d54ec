// The manifest of a package: what an export wrote into a directory of DBF files, so that the
// import at another installation can tell whether the files are those the export wrote
// (complete, not cut short, not changed since) and where and when they came from. It lies
// beside the files as a small JSON file with a fixed name.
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
    std::vector<ManifestFile> files;

    bool operator==(const PackageManifest&) const = default;
};

// The manifest as JSON text (UTF-8, one member per line).
std::string toJson(const PackageManifest& manifest);

// Reads a manifest; ZutError (DamagedInput) naming `path` and where the text goes wrong for
// text that is no manifest of a known form. Members it does not know are passed over, so that
// a newer program's additions do not stop an older one.
PackageManifest parseManifest(std::string_view json, const std::string& path);

}  // namespace zut::manifest
