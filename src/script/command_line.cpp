/*
 * Turns the program's parameters into a CommandLine and answers what the first parameter asks for;
 * an alias given as "NULL" yields nothing.
 */
#include "script/command_line.h"

#include <iterator>

#include "script/command_parser.h"

namespace zut::script {
namespace {

constexpr std::size_t kScriptNameLength = 50;

// Only the exact text "NULL" counts; "null" stays an alias.
std::optional<std::string> unlessNull(const std::string& alias) {
    if (alias == "NULL") {
        return std::nullopt;
    }
    return alias;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& parameters) {
    CommandLine line;
    const std::size_t count = parameters.size();
    if (count == 0) {
        return line;
    }
    line.declRunParam = true;
    line.runParamType = parameters[0];
    // Parameters 2 to 6 fill runParamvalue1 to 5 by index; the loop stops at whichever is shorter,
    // the parameters or the five slots.
    std::string* const values[] = {&line.runParamvalue1, &line.runParamvalue2, &line.runParamvalue3,
                                   &line.runParamvalue4, &line.runParamvalue5};
    for (std::size_t i = 1; i < count && i <= std::size(values); ++i) {
        *values[i - 1] = parameters[i];
    }
    // With five parameters, both directories come from parameter 5; a sixth then replaces only the
    // log directory.
    if (count > 4) {
        line.saveDirOverride = parameters[4];
        line.logDirOverride = parameters[4];
    }
    if (count > 5) {
        line.logDirOverride = parameters[5];
    }
    return line;
}

bool CommandLine::isScript() const {
    return runParamType.starts_with('@');
}

std::string CommandLine::scriptFileName() const {
    // "@MYSCRIPT" gives "MYSCRIPT"; a long name is cut at 50 whole characters.
    return std::string(firstCharacters(dropCharacters(runParamType, 1), kScriptNameLength));
}

bool CommandLine::isAutoLogonScript() const {
    return runParamType.starts_with("@MU_");
}

std::string CommandLine::singleCommandLine() const {
    return runParamType + " " + runParamvalue1 + " " + runParamvalue2 + " " + runParamvalue3;
}

std::optional<std::string> CommandLine::sourceBase() const {
    return unlessNull(runParamvalue1);
}

std::optional<std::string> CommandLine::destBase() const {
    return unlessNull(runParamvalue2);
}

}  // namespace zut::script
