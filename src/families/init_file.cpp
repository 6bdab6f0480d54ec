/*
 * Loads and saves a page's init text as a file in the run's currSaveDir, one memo entry per line.
 */
#include "families/init_file.h"

#include "general/dbf_open.h"
#include "text/text_file.h"
#include "text/text_file_writer.h"
#include "transfer/transfer_run.h"

namespace zut::families {

std::string initFilePath(app::ZutApp& app, const std::string& name) {
    return general::inDirectory(app.state().currSaveDir, name);
}

bool loadInitFile(app::ZutApp& app, const std::string& name, std::vector<std::string>& memo) {
    // A missing file gives an empty result, turned into false. The memo is replaced only when text
    // was read.
    const auto text = text::readTextFileIfExists(initFilePath(app, name), name);
    if (!text) {
        return false;
    }
    memo = text::splitTextLines(*text);
    return true;
}

void loadInitFileOrTell(app::ZutApp& app, const std::string& name,
                        std::vector<std::string>& memo) {
    if (!loadInitFile(app, name, memo)) {
        transfer::tell(app, "Datoteka " + initFilePath(app, name) + " ne obstaja");
    }
}

void saveInitFile(app::ZutApp& app, const std::string& name,
                  const std::vector<std::string>& memo) {
    const std::string path = initFilePath(app, name);
    // Every line is checked first, so one bad line anywhere leaves the file as it was.
    for (const std::string& line : memo) {
        text::requireWindows1250(line, path, ErrorKind::Usage);
    }
    text::writeTextFile(path, memo, name);
}

}  // namespace zut::families
