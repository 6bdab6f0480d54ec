// Fuzzing the structure file reader: outside bytes as a structure file, read as the general
// transfer pages read one (loaded, then parsed with every named column checked against the
// stand-in database's dictionary) and as the structure editor opens one for editing.
//
// A damaged file must end in the reader's message or its ZutError; anything else that
// escapes, and every sanitizer finding, is a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "general/structure_builder.h"
#include "general/structure_file.h"
#include "stand_in_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zut::fuzz::StandInApp standIn;
    zut::app::ZutApp& app = standIn.app();
    const std::string path = zut::fuzz::writeInput("FUZZ.STR", zut::fuzz::asText(data, size));
    zut::fuzz::tolerateRefusal([&] {
        zut::general::loadStructureFile(app, path);
        app.state().clearKeys();
        (void)zut::general::razcleniStrukturo(app, path);
        (void)zut::general::structureOwner(app);
    });
    zut::fuzz::tolerateRefusal([&] {
        zut::general::StructureBuilder editor(app, zut::general::StructureKind::General);
        (void)editor.spOpenFileClick(path);
    });
    standIn.clear();
    return 0;
}
