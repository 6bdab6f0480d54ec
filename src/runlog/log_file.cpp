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
    if (!std::filesystem::exists(native)) {
        std::ofstream create(native, std::ios::binary);
        if (!create) {
            throw ZutError(ErrorKind::InputOutput, "Cannot create file \"" + name + "\"",
                           placeInFile(name));
        }
    }
    try {
        TextFile log(name, TextFile::Mode::Append);
        bool ok = true;
        for (const std::string& line : meDyn) {
            ok = log.writeLine(line) && ok;
        }
        ok = log.close() && ok;
        if (!ok) {
            show("Napaka pri pisanju v: " + name);
        }
        return log.unmappable();
    } catch (const std::runtime_error&) {
        show("Napaka pri pisanju v: " + name);
        return 0;
    }
}

}  // namespace zut::runlog
