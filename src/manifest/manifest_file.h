// The manifest file of a directory: read, and written so that a reader never meets half of
// one. The new text goes into a file beside it, is written through to the disk, and then takes
// the old file's name in one step; a power cut leaves the old manifest or the new one.
#pragma once

#include <optional>
#include <string>

#include <functional>
#include <optional>

#include "manifest/package_manifest.h"

namespace zut::manifest {

// The directory of a file's path, with its separator ("./" for a bare name); '\' and '/' both
// separate.
std::string directoryOfFile(const std::string& path);
// The file's name without its directory.
std::string fileNameOf(const std::string& path);
// The name of the memo file that goes with a DBF file's name: "KA000HED.DBF" gives
// "KA000HED.DBT".
std::string memoNameOf(const std::string& dbfName);

// The manifest file's path in `directory` (a directory text; '\' and '/' both separate).
std::string manifestPath(const std::string& directory);

// The directory's manifest; nullopt when it has none. ZutError (DamagedInput) naming the file
// for text that is no manifest, ZutError (InputOutput) when it cannot be read.
std::optional<Manifest> readManifest(const std::string& directory);

// Writes the directory's manifest anew. ZutError (InputOutput) naming the file and the
// system's reason when it cannot; the old manifest is then as it was.
void writeManifest(const std::string& directory, const Manifest& manifest);

// Writes the manifest `make` gives, made while no other program writes the directory's
// manifest this way, so that `make` may read it and add to it without losing a package another
// export put there meanwhile. Nothing is written when `make` gives nullopt (false then).
bool rewriteManifest(const std::string& directory,
                     const std::function<std::optional<Manifest>()>& make);

}  // namespace zut::manifest
