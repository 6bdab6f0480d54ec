/*
 * Reads the last write time of /proc/self/exe and formats it as a local DD.MM.YYYY date, or
 * returns an empty string when the time cannot be read.
 */
#include "cli/executable_date.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace zut::cli {

std::string executableDate() {
    std::error_code error;
    const auto written = std::filesystem::last_write_time("/proc/self/exe", error);
    if (error) {
        return "";
    }
    // Moves the file clock's time onto the system clock by the difference between the two clocks'
    // present times.
    const auto system = std::chrono::time_point_cast<std::chrono::seconds>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    // The ten characters and the terminator fit the 16-byte buffer.
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

}  // namespace zut::cli
