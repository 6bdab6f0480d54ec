// Fuzzing the settings reader: outside bytes as MONITOR.INI, read into the run state as at
// start-up (the stored password of the current user included), saved back as the settings
// page saves it, and read again.
//
// A damaged file must give defaults or a ZutError; anything else that escapes, and every
// sanitizer finding, is a crash.
#include <cstddef>
#include <cstdint>

#include "app/settings_operations.h"
#include "stand_in_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zut::fuzz::StandInApp standIn;
    zut::app::ZutApp& app = standIn.app();
    zut::fuzz::writeInput("MONITOR.INI", zut::fuzz::asText(data, size));
    zut::fuzz::tolerateRefusal([&] {
        (void)zut::app::preberiNastavitve(app);
        zut::app::fillSettingsPage(app);
        zut::app::ShraniNastavitev(app);
        (void)zut::app::preberiNastavitve(app);
    });
    standIn.clear();
    return 0;
}
