/*
 * Dispatches `zut-tool dbf` to one of five actions through a static table of Action entries. Each
 * entry gives the action's name, its synopsis, the options it accepts, the allowed number of plain
 * words and the function that does the work. runDbfCommand answers help requests first, looks the
 * action up by the first argument, splits the rest into words and options while checking them
 * against that entry, and then calls the entry's function. A UsageError is reported with the
 * synopsis of the action found so far, or with the generic one when none was found; any other
 * std::exception is reported by its text alone, and every failure returns kExitFailure.
 */
#include "cli/dbf_command.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

#include "cli/command_error.h"
#include "cli/dbf_append.h"
#include "cli/dbf_check.h"
#include "cli/dbf_create.h"
#include "cli/dbf_dump.h"
#include "cli/dbf_info.h"
#include "cli/error_report.h"

namespace zut::cli {
namespace {

// Printed as it stands on any help request. It describes the same five actions as the table in
// actions(), so a change to one belongs in the other.
constexpr std::string_view kHelp = R"(Usage: zut-tool dbf ACTION FILE [ARGUMENTS]

  info FILE                     the header and the fields of a table
  check FILE                    whether the table reads back whole: a sound header and memo
                                file, and exactly the records the header counts (one line
                                with both counts; exit status 1 when they differ)
  dump FILE [--csv]             every record as UTF-8 text, one line each, after a line of
                                field names; "*" marks a deleted record. The plain form
                                separates values with " | " and writes \ CR LF TAB and other
                                control characters as \\ \r \n \t \xHH; --csv writes RFC 4180.
                                A damaged memo file is reported, naming the record and
                                the field, and nothing is printed.
  create FILE DEFINITION... [--force]
                                a new empty table; DEFINITION is NAME=TYPE[LENGTH[,DECIMALS]]
                                with TYPE C N D L or M, e.g. NAZIV=C40 CENA=N12,2 DATUM=D
                                OPIS=M; --force replaces an existing table
  append FILE NAME=VALUE...     one new record; values are stored in Windows-1250, a memo
                                field's value in the memo file (.DBT)

A FILE whose name has no "." gets ".DBF". A value that does not fit its field is refused.
)";

// A command line split into its words and its options (words starting "--").
struct Arguments {
    // The plain arguments in their order, FILE first.
    std::vector<std::string> words;
    // Only options the action accepts get here. A repeated option is stored twice, which has()
    // does not mind.
    std::vector<std::string> options;

    bool has(std::string_view option) const {
        return std::find(options.begin(), options.end(), option) != options.end();
    }
};

struct Action {
    std::string_view name;
    std::string_view synopsis;
    std::vector<std::string_view> options;
    // With FILE counted, a minimum of 1 guarantees words[0] to every run function, and 2
    // guarantees at least one word after it.
    std::size_t minWords;  // FILE included
    std::size_t maxWords;
    // Called only after parseArguments has checked the word count against minWords and maxWords.
    void (*run)(const Arguments& arguments, std::ostream& out);
};

// words[0] exists because every action's minWords is at least 1.
void runInfo(const Arguments& arguments, std::ostream& out) {
    printTableInfo(arguments.words[0], out);
}

void runCheck(const Arguments& arguments, std::ostream& out) {
    checkTable(arguments.words[0], out);
}

void runDump(const Arguments& arguments, std::ostream& out) {
    dumpTable(arguments.words[0], arguments.has("--csv") ? DumpFormat::Csv : DumpFormat::Plain,
              out);
}

void runCreate(const Arguments& arguments, std::ostream& out) {
    // Passes everything after FILE as the definitions; minWords 2 guarantees at least one.
    createTable(arguments.words[0], std::span(arguments.words).subspan(1), arguments.has("--force"),
                out);
}

void runAppend(const Arguments& arguments, std::ostream& out) {
    appendRecord(arguments.words[0], std::span(arguments.words).subspan(1), out);
}

// The largest size_t, so the maxWords check can never fire for an action that uses it.
constexpr std::size_t kAny = static_cast<std::size_t>(-1);

const std::vector<Action>& actions() {
    // Built once, on the first call, and shared by findAction and nothing else.
    static const std::vector<Action> table = {
        {"info", "zut-tool dbf info FILE", {}, 1, 1, runInfo},
        {"check", "zut-tool dbf check FILE", {}, 1, 1, runCheck},
        {"dump", "zut-tool dbf dump FILE [--csv]", {"--csv"}, 1, 1, runDump},
        {"create",
         "zut-tool dbf create FILE DEFINITION... [--force]",
         {"--force"},
         2,
         kAny,
         runCreate},
        {"append", "zut-tool dbf append FILE NAME=VALUE...", {}, 2, kAny, runAppend},
    };
    return table;
}

const Action& findAction(std::string_view name) {
    for (const Action& action : actions()) {
        if (action.name == name) {
            return action;
        }
    }
    // When this throws, runDbfCommand still holds no action, so it prints the generic usage line.
    throw UsageError("unknown dbf action " + std::string(name));
}

// Sorts each argument by its "--" prefix alone, so an unknown option fails at once, even before a
// missing FILE is noticed. For "info A B" there are two words against maxWords 1, and the error
// names words[1], "B".
Arguments parseArguments(const Action& action, std::span<const std::string> args) {
    Arguments arguments;
    for (const std::string& arg : args) {
        if (!arg.starts_with("--")) {
            arguments.words.push_back(arg);
        } else if (std::find(action.options.begin(), action.options.end(), arg) !=
                   action.options.end()) {
            arguments.options.push_back(arg);
        } else {
            throw UsageError("dbf " + std::string(action.name) + " has no option " + arg);
        }
    }
    if (arguments.words.size() < action.minWords) {
        // Tells "no FILE at all" apart from "FILE but no definitions or values", the only two ways
        // to fall short.
        throw UsageError(arguments.words.empty()
                             ? "dbf " + std::string(action.name) + " needs a FILE"
                             : "dbf " + std::string(action.name) + " needs more than a FILE");
    }
    if (arguments.words.size() > action.maxWords) {
        // Names the first surplus word; any words after it go unmentioned.
        throw UsageError("dbf " + std::string(action.name) + " takes no argument " +
                         arguments.words[action.maxWords]);
    }
    return arguments;
}

// "--help" anywhere, or "-h" or "help" in the place of the action.
bool asksForHelp(std::span<const std::string> args) {
    // "-h" and "help" count only in the action's place, while "--help" counts anywhere. "dbf info
    // --help" therefore prints help instead of failing on an unknown option.
    if (!args.empty() && (args[0] == "-h" || args[0] == "help")) {
        return true;
    }
    return std::find(args.begin(), args.end(), "--help") != args.end();
}

}  // namespace

int runDbfCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (asksForHelp(args)) {
        out << kHelp;
        return kExitSuccess;
    }
    // Stays null until findAction succeeds. It chooses between the action's synopsis and the
    // generic usage line in the handler below.
    const Action* action = nullptr;
    try {
        if (args.empty()) {
            throw UsageError("dbf needs an action: info, check, dump, create or append");
        }
        action = &findAction(args[0]);
        // Any UsageError thrown by the action itself is also followed by that action's synopsis.
        action->run(parseArguments(*action, args.subspan(1)), out);
        return kExitSuccess;
    } catch (const UsageError& e) {
        reportFailure(err, e.what());
        err << "usage: " << (action ? action->synopsis : "zut-tool dbf ACTION FILE [ARGUMENTS]")
            << " (zut-tool dbf --help tells more)\n";
    } catch (const std::exception& e) {
        // InputError and the engine's EXBaseException among others: the text says it all.
        reportFailure(err, e.what());
    }
    return kExitFailure;
}

}  // namespace zut::cli
