// Fuzzing the script parser: outside bytes as a script file, loaded as an unattended run loads
// one, and every line taken apart as the runner takes it (the command and its arguments with
// and without a selection of conditional lines, what the line leaves undone, the REFRESH and
// PREPARE lists, the SQL statement, the CONNECT alias); the first lines also serve as the
// program's parameters, and the file as the instance marker file.
//
// The parser must never fail on a line; loading may only refuse with a ZutError. Anything
// else that escapes, and every sanitizer finding, is a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "script/command_line.h"
#include "script/command_parser.h"
#include "script/installations.h"
#include "script/item_lists.h"
#include "script/line_findings.h"

namespace {

namespace script = zut::script;

// The selections of conditional lines a run may be given: all, and a list of tags.
constexpr std::string_view kSelections[] = {"ALL", "T1,PRIPRAVA"};

void runLine(const std::string& line, std::string_view selection) {
    const script::ScriptCommand command = script::findCommand(line, selection);
    switch (command.kind) {
        case script::CommandKind::Connect:
            (void)script::dajBazo(command.argument3, "IZVOR", "CILJ");
            break;
        case script::CommandKind::Refresh: (void)script::refreshItems(command.argument1); break;
        case script::CommandKind::Prepare:
            for (const script::PrepareItem& item : script::prepareItems(command.argument1).items) {
                (void)script::splitGeneralExportItem(item.item);
            }
            break;
        case script::CommandKind::Sql: (void)script::sqlStatementOf(command.argument1); break;
        default: break;
    }
    (void)script::lineFindings(line, selection);
}

void readCommandLine(const std::vector<std::string>& lines) {
    const std::vector<std::string> parameters(
        lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 7));
    const script::CommandLine commandLine = script::readCommandLine(parameters);
    if (commandLine.isScript()) {
        (void)commandLine.scriptFileName();
        (void)commandLine.isAutoLogonScript();
        (void)commandLine.sourceBase();
        (void)commandLine.destBase();
    } else {
        (void)commandLine.singleCommandLine();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = zut::fuzz::writeInput("FUZZ.SCR", zut::fuzz::asText(data, size));
    zut::fuzz::tolerateRefusal([&] {
        const std::vector<std::string> lines = script::loadScriptLines(path);
        for (const std::string& line : lines) {
            const script::ParsedCommand parsed = script::razcleniUkaz(line);
            (void)script::characterCount(parsed.cutOff);
            for (const std::string_view selection : kSelections) {
                runLine(line, selection);
            }
        }
        readCommandLine(lines);
        if (!lines.empty()) {
            (void)script::aliJeVecInstacijNaTrenutniInstanci(
                script::razcleniUkaz(lines.front()).argument1, path);
        }
    });
    return 0;
}
