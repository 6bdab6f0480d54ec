// Unattended runs: the command list of a script file or of the command line, run once, or
// once per installation of a shared database with that installation's users in place. The
// transfers plug their PREPARE and REFRESH items into a registry; an item whose transfer is
// not there is reported by name, never skipped in silence.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/zut_app.h"
#include "error/zut_error.h"
#include "script/command_parser.h"

namespace zut::app {

struct TransferRegistry {
    // item: the item as the list gives it; path: argument 2 of a conditional line, or "".
    using Action =
        std::function<void(ZutApp& app, const std::string& item, const std::string& path)>;
    std::map<std::string, Action>
        prepare;  // "SKS", "OBR", "GRUPE", "PALETE", "PARAM", "ANALIZEHC"
    std::map<std::string, Action>
        refresh;  // "SKS", "OBR", "GRUPE", "GRUPE023", "PALETE", "ANALIZEHC", "PARAM"
    std::optional<Action> prepareGeneral;  // any other PREPARE item: a general table
    std::optional<Action> refreshGeneral;  // any other REFRESH item: a general table
};

// Runs one script line: CONNECT, LARGERB, REFRESH, REPLIKACIJA, SQL, PREPARE; comments and
// other words do nothing. `endFlag` is the runner's "switch the segment off at the end".
void runScriptLine(ZutApp& app, const TransferRegistry& transfers, const std::string& line,
                   bool& endFlag);

// Reports a line that the runner does not understand, or runs only in part (an unknown word,
// a filter without its closing quote, a list or line cut at its length limit), with its place
// and text through the port, and counts it in RunState::scriptLinesNotUnderstood. An empty
// place stands for the command line. Lines understood in full pass without a word.
void reportLineFindings(ZutApp& app, const std::string& line, const ErrorPlace& place);

// izvediSkripto: the command list once; every line is first checked by reportLineFindings.
void izvediSkripto(ZutApp& app, const TransferRegistry& transfers);

// The unattended run: once, or once per loaded installation; the logon fields are restored at
// the end. Errors the transfers do not handle end the run (they propagate).
void runUnattended(ZutApp& app, const TransferRegistry& transfers);

// CONNECT user password alias.
void connectCommand(ZutApp& app, const script::ParsedCommand& command);

// The instance marker file vecInstalacij of the current directory says the alias holds
// several installations.
bool holdsSeveralInstallations(const std::string& alias);

}  // namespace zut::app
