// A package changed by hand after its export (a field edited, rows added, a file taken away)
// is no longer what its manifest names, and an import refuses it before it writes anything.
// The tests of what an import then does with such files play the person who takes the
// manifest away, so that the files are imported as a package of an older installation; the
// refusal itself has tests of its own (tests/cli/zut_batch_manifest_test.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace zut::testing {

// Removes the manifest of the directory that holds `fileInPackage`.
inline void editedByHand(const std::string& fileInPackage) {
    std::filesystem::remove(std::filesystem::path(fileInPackage).parent_path() /
                            "ZUT_MANIFEST.json");
}

}  // namespace zut::testing
