// Whether a file in a directory is the one its package's manifest names: there, of the size
// written, with the same record count in its DBF header and the same SHA-256 digest. The file
// is read once, in large pieces.
#pragma once

#include <optional>
#include <string>

#include "manifest/package_manifest.h"

namespace zut::manifest {

// What differs, as words that follow "datoteka NAME ": "manjka", "je prekratka: 10 bajtov
// namesto 12", "je spremenjena: ..." (a longer file, another record count, another digest);
// nullopt when the file is the one the export wrote. A file that cannot be read counts as
// changed, with the system's reason.
std::optional<std::string> fileDifference(const std::string& path, const ManifestFile& expected);

}  // namespace zut::manifest
