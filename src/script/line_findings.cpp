/*
 * Turns one script line into Slovenian findings. It parses the line with findCommand, then runs
 * the item_lists splitters on REFRESH and PREPARE arguments to see what they drop. Blank lines and
 * comments give none, and a line of an unknown command gives exactly one and returns. For the
 * other kinds, the list findings come first and the parser's own 500-character line cut last.
 */
#include "script/line_findings.h"

#include "script/command_parser.h"
#include "script/item_lists.h"
#include "text/trim.h"

namespace zut::script {
namespace {

// Nothing is added when the cut dropped nothing.
void addListCut(std::vector<std::string>& findings, const std::string& cutOff) {
    if (!cutOff.empty()) {
        findings.push_back("seznam je za postavko daljši od 100 znakov, izpuščeno je '" + cutOff +
                           "'");
    }
}

// The list is split as prepareItems splits it; an unclosed filter leaves afterFilter empty, so
// each item adds at most one of the two filter findings.
void addPrepareFindings(std::vector<std::string>& findings, const std::string& list) {
    const PrepareItems prepare = prepareItems(list);
    addListCut(findings, prepare.cutOff);
    for (const PrepareItem& item : prepare.items) {
        if (item.general.filterUnclosed) {
            findings.push_back("filtru manjka zaključni narekovaj (v 500 znakih), tabela " +
                               item.general.tableName + " se pripravi brez filtra");
        }
        if (!item.general.afterFilter.empty()) {
            findings.push_back("besedilo za filtrom '" + item.general.afterFilter +
                               "' se ne izvede");
        }
    }
}

}  // namespace

std::vector<std::string> lineFindings(std::string_view line, std::string_view currInclude) {
    std::vector<std::string> findings;
    // A line of only blanks gives no findings and is not parsed.
    if (text::trim(line).empty()) {
        return findings;
    }
    const ScriptCommand command = findCommand(line, currInclude);
    switch (command.kind) {
        case CommandKind::Komentar: return findings;
        case CommandKind::Other:
            if (command.command.empty()) {
                // The command word is the text before the first space.
                findings.push_back("vrstica se začne s presledkom, zato nima ukaza");
            } else if (line.starts_with('/') && currInclude == "ALL") {
                findings.push_back("pogojna vrstica pri izbiri ALL nima ukaza " + command.command);
            } else {
                findings.push_back("neznan ukaz " + command.command);
            }
            return findings;
        // Only the list's own 100-character cut is reported here; the line cut follows below.
        case CommandKind::Refresh:
            addListCut(findings, refreshItems(command.argument1).cutOff);
            break;
        case CommandKind::Prepare: addPrepareFindings(findings, command.argument1); break;
        // These kinds have no item list; only Sql among them can still get the line-cut finding.
        case CommandKind::Connect:
        case CommandKind::LargeRb:
        case CommandKind::Replikacija:
        case CommandKind::Sql: break;
    }
    // Only the words whose argument is the whole rest lose a part of it to the cut; the
    // others read single words.
    const bool wholeRest = command.kind == CommandKind::Refresh ||
                           command.kind == CommandKind::Prepare || command.kind == CommandKind::Sql;
    // Only the three whole-rest kinds report a line cut, so a CONNECT line with a non-empty cutOff
    // gives no finding.
    if (wholeRest && !command.cutOff.empty()) {
        findings.push_back("vrstica je za ukazom daljša od 500 znakov, izpuščeno je '" +
                           command.cutOff + "'");
    }
    return findings;
}

}  // namespace zut::script
