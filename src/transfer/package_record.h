// The manifest an export leaves beside the files it wrote: one package (where the files came
// from, when, with which filter, and each file's records, size and SHA-256 digest) put into
// the directory's manifest, where the packages of other exports into the same directory stay.
#pragma once

#include <string>
#include <vector>

#include "app/zut_app.h"
#include "manifest/package_manifest.h"

namespace zut::transfer {

class PackageRecord {
  public:
    // The export starts now.
    explicit PackageRecord(app::ZutApp& app);

    // After the export's files are in place in `directory`: its package, with `files`, put
    // into the directory's manifest in place of every package that names any of them. A
    // replication export names in `follows` the package the manifest held for those files.
    // An old manifest that cannot be read is replaced, and that is said in the log. ZutError
    // (InputOutput) when the manifest cannot be written.
    void write(const std::string& directory, std::vector<manifest::ManifestFile> files,
               const std::string& filter, bool replication, const std::string& replicationDate);

  private:
    app::ZutApp& app_;
    std::string started_;
};

// A package's id: the time, the process and random digits, so that no two exports share one.
std::string newPackageId();

}  // namespace zut::transfer
