#include "demo/demo_settings_files.h"

#include <filesystem>
#include <stdexcept>

#include "db/alias_file.h"
#include "demo/demo_setup.h"
#include "db/stand-in/stand_in.h"
#include "error/zut_error.h"
#include "text/text_file.h"
#include "text/text_file_writer.h"

namespace zut::db::demo {
namespace {

namespace fs = std::filesystem;

// A directory text as the settings keep it: ending with a separator, so that file names can
// be appended directly.
std::string directoryText(const fs::path& path) {
    std::string text = path.string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

std::string settingsText(const fs::path& root) {
    const fs::path replication = root / kReplicationDirectory;
    std::string text;
    text += "[ZUT]\r\n";
    text += "CURR_USER=VORK\r\n";
    text += std::string("CURR_SERVER=") + kSourceAlias + "\r\n";
    text += "CURR_PASSWORD=xxxxx\r\n";
    text += "CURR_SAVE_DIR=" + directoryText(root / kWorkDirectory) + "\r\n";
    text += "CURR_DIR_LOG=" + directoryText(root / kLogDirectory) + "\r\n";
    text += "CURR_REPL_SAVE_DIR=" + directoryText(replication) + "\r\n";
    text += "CURR_REPL_DIR_LOG=" + directoryText(replication / kLogDirectory) + "\r\n";
    text += "CURR_OWNER=VORK\r\n";
    text += "CURR_SAMO_PREVERJANJE=N\r\n";
    text += "CURR_REPLIKACIJA=N\r\n";
    text += "[PL/SQL]\r\n";
    text += std::string("CURR_LARGERB=") + standin::kLargeRollbackSegment + "\r\n";
    text += "[MONITOR]\r\n";
    text += "CURR_SHRANI=N\r\n";
    return text;
}

}  // namespace

void writeWindows1250File(const std::string& path, const std::string& utf8Text) {
    // The demo's texts are the program's own: a character that does not fit is a fault here.
    text::requireWindows1250(utf8Text, path, ErrorKind::Internal);
    text::writeTextFile(path, text::splitTextLines(utf8Text));
}

void writeSettingsFiles(const std::string& directory) {
    const fs::path root(directory);
    for (const fs::path& made : {root / kWorkDirectory, root / kLogDirectory,
                                 root / kReplicationDirectory / kLogDirectory}) {
        fs::create_directories(made);
    }
    writeWindows1250File((root / kSettingsFile).string(), settingsText(root));
    writeWindows1250File((root / kAliasFileName).string(),
                         std::string("# The demo's databases, directories beside this file.\r\n") +
                             kSourceAlias + " = " + kSourceAlias + "\r\n" + kTargetAlias + " = " +
                             kTargetAlias + "\r\n" + kSharedAlias + " = " + kSharedAlias + "\r\n");
    // The program reads the marker from its current directory: run it from the demo's.
    writeWindows1250File((root / kMarkerFile).string(), std::string(kSourceAlias) + "=FALSE\r\n" +
                                                            kTargetAlias + "=FALSE\r\n" +
                                                            kSharedAlias + "=TRUE\r\n");
}

}  // namespace zut::db::demo
