// "Shrani": the structure file where the person chose to put it, and the empty DBF of the
// transfer in the save directory, even when the save dialog was cancelled, so that a table's
// DBF can be made again without writing its structure file.
#include <filesystem>
#include <stdexcept>

#include "dbf/mapped_file_system.h"
#include "error/zut_error.h"
#include "general/dbf_open.h"
#include "general/structure_builder.h"
#include "settings/settings_values.h"
#include "text/text_file_writer.h"

namespace zut::general {

bool StructureBuilder::btShraniClick(const std::optional<std::string>& path) {
    btShraniWarn();
    return btShraniSave(path);
}

void StructureBuilder::btShraniWarn() {
    if (kind_ == StructureKind::General) {
        warnAboutMissingMasters();
    }
}

bool StructureBuilder::btShraniSave(const std::optional<std::string>& path) {
    if (path) {
        writeStructureFile(*path);
        app_.state().currSaveDir = settings::FileDirName(*path).fileDir;
        state_.closed = true;
    }
    return kreirajDBF(app_, inDirectory(app_.state().currSaveDir, dbfName()), state_.prAStr,
                      static_cast<std::size_t>(state_.prPoz + 1));
}

void StructureBuilder::warnAboutMissingMasters() {
    const std::string& crlf = app_.state().p_crlf;
    std::string missing;
    for (const std::string& master : state_.prMastStr) {
        const std::string dbf =
            inDirectory(app_.state().currSaveDir, imeDBF(master, true) + ".dbf");
        if (!std::filesystem::exists(dbf::nativePath(dbf))) {
            missing += master;
            missing += crlf;
            missing += crlf;
        }
    }
    if (!missing.empty()) {
        std::string text = "OPOZORILO :";
        text += crlf;
        text += crlf;
        text += "Potrebno je kreirati Master/Detail tabele :";
        text += crlf;
        text += crlf;
        text += missing;
        app_.port().message(text);
    }
}

void StructureBuilder::writeStructureFile(const std::string& path) const {
    // A character that Windows-1250 cannot hold would be written as '?' and change the
    // structure; the file is refused before anything is written.
    for (const std::string& line : state_.meStruktura) {
        text::requireWindows1250(line, path, ErrorKind::Usage);
    }
    text::writeTextFile(path, state_.meStruktura, "the structure file");
}

}  // namespace zut::general
