/*
 * Appends a run's summary lines to its log file: logFileName picks the file from the log place,
 * and DajVLog creates the file empty when absent, appends every line and returns the count of
 * characters that could not be encoded.
 */
#include "runlog/log_file.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "error/zut_error.h"
#include "runlog/text_file.h"

namespace zut::runlog {

std::string logFileName(const LogPlace& place) {
    return place.currDirLog +
           (place.currMoreInstall ? "ZUT_" + place.currUserAsVork + ".LOG" : "OLMA_SYS.LOG");
}

std::size_t DajVLog(const std::vector<std::string>& meDyn, const LogPlace& place,
                    const std::function<void(const std::string&)>& show) {
    const std::string name = logFileName(place);
    const std::string native = nativeDirectory(name);
    // Creating the file first means a path that cannot hold it is reported as an input/output
    // error with its place.
    if (!std::filesystem::exists(native)) {
        std::ofstream create(native, std::ios::binary);
        if (!create) {
            throw ZutError(ErrorKind::InputOutput, "Cannot create file \"" + name + "\"",
                           placeInFile(name));
        }
    }
    try {
        TextFile log(name, TextFile::Mode::Append);
        for (const std::string& line : meDyn) {
            log.writeLine(line);
        }
        log.close();
        return log.unmappable();
    } catch (const std::runtime_error& e) {
        // The transfer goes on; the person learns why its lines are missing (a full disk).
        show("Napaka pri pisanju v: " + name + " (" + e.what() + ")");
        // Nothing is counted when writing failed, even for lines written before the failure.
        return 0;
    }
}

}  // namespace zut::runlog
