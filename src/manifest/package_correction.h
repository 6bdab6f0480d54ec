// A correction made to a package's file after its export, in the program's own window for
// reviewing and correcting DBF files: the file's entry (and its memo file's) taken anew from
// the corrected file and the correction named in its package, so that the import takes the
// corrected file as the package's own, says in its log that the package was corrected, and
// still refuses a file changed by anything else.
#pragma once

#include <string>

namespace zut::manifest {

// Records that the DBF file `dbfPath` was corrected by `who`, now.
// False when no manifest of its directory names the file: there is nothing to keep true.
// ZutError (DamagedInput) for a damaged manifest, (InputOutput) when a file cannot be read or
// the manifest written; the manifest is then as it was.
bool recordCorrection(const std::string& dbfPath, const std::string& who);

}  // namespace zut::manifest
