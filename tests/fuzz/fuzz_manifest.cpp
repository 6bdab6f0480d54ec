// Fuzzing the package manifest reader: outside bytes as ZUT_MANIFEST.json. A manifest that is
// read must write back into text that reads as the same manifest.
//
// Text that is no manifest must give a ZutError; anything else that escapes, a manifest that
// does not survive its own round trip, and every sanitizer finding, is a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "manifest/package_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zut::fuzz::tolerateRefusal([&] {
        const zut::manifest::Manifest read =
            zut::manifest::parseManifest(zut::fuzz::asText(data, size), "ZUT_MANIFEST.json");
        if (zut::manifest::parseManifest(zut::manifest::toJson(read), "ZUT_MANIFEST.json") !=
            read) {
            std::abort();
        }
    });
    return 0;
}
