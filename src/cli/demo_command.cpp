/*
 * Parses `zut-tool demo` and builds the demo setup. runDemoCommand answers --help or -h only in
 * first place. Otherwise it reads, inside runReportingFailures, one DIR, --force, and --rows N or
 * --rows=N, with rowsFrom checking the count. It removes an existing demo only when forced, then
 * calls createDemo, and every failure ends with status 1 and one line on err, followed by kUsage
 * for a wrong command line.
 */
#include "cli/demo_command.h"

#include <charconv>
#include <optional>

#include "cli/command_error.h"
#include "cli/error_report.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_setup.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage = "usage: zut-tool demo DIR [--rows N] [--force]";

// The limits, the default and the group size come from the same constants rowsFrom checks against,
// so the help text cannot disagree with them.
void printHelp(std::ostream& out) {
    out << kUsage << "\n\n"
        << "Makes a complete demo setup in DIR: the source database IZVOR, the target CILJ whose\n"
        << "data differ from it in every way a transfer handles, SKUPNA with two installations,\n"
        << "MONITOR.INI, the alias file ZUT_ALIASES.INI, the marker vecInstalacij and the "
           "working\n"
        << "and log directories. The same N always gives the same rows.\n\n"
        << "  --rows N   rows of the scaled tables (code-list values, services, medical codes and\n"
        << "             the general tables) in IZVOR, " << db::demo::kMinDemoRows << " to "
        << db::demo::kMaxDemoRows << "; " << db::demo::kDefaultDemoRows << " by default; past\n"
        << "             the fixed medical codes, the groups grow too (one group with its\n"
        << "             activities, codes and links per " << db::demo::kRowsPerScaledGroup
        << " rows)\n"
        << "  --force    remove a demo that DIR already holds and make it anew\n";
}

int rowsFrom(const std::string& text) {
    int rows = 0;
    // from_chars takes no leading blanks or "+", and reports an error on overflow.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
    // The whole text must be consumed, so "12x" or "0x10" is refused even though a number was read
    // from its start.
    if (error != std::errc() || end != text.data() + text.size() || rows < db::demo::kMinDemoRows ||
        rows > db::demo::kMaxDemoRows) {
        throw UsageError("--rows takes a whole number from " +
                         std::to_string(db::demo::kMinDemoRows) + " to " +
                         std::to_string(db::demo::kMaxDemoRows) + ", not " + text);
    }
    return rows;
}

}  // namespace

int runDemoCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return kExitSuccess;
    }
    return runReportingFailures(err, kUsage, [&] {
        std::optional<std::string> directory;
        int rows = db::demo::kDefaultDemoRows;
        bool force = false;
        // Options and DIR may come in any order; a later --rows replaces an earlier one.
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--force") {
                force = true;
            } else if (arg == "--rows") {
                if (i + 1 == args.size()) {
                    throw UsageError("--rows needs a number after it");
                }
                // Advancing i consumes the number, so it is not taken for DIR. "--rows --force" is
                // refused by rowsFrom rather than read as the option.
                rows = rowsFrom(args[++i]);
            } else if (arg.rfind("--rows=", 0) == 0) {
                // 7 is the length of "--rows=".
                rows = rowsFrom(arg.substr(7));
            } else if (arg.rfind("--", 0) == 0) {
                throw UsageError("unknown option " + arg);
            } else if (directory) {
                throw UsageError("demo takes one DIR, not also " + arg);
            } else {
                directory = arg;
            }
        }
        if (!directory) {
            throw UsageError("demo needs DIR");
        }
        // --force matters only when DIR already holds a demo; otherwise the demo is simply
        // created.
        if (db::demo::holdsDemo(*directory)) {
            if (!force) {
                throw InputError(*directory +
                                 " already holds a demo (--force removes it and makes it anew)");
            }
            db::demo::removeDemo(*directory);
        }
        db::demo::createDemo(*directory, rows, out);
    });
}

}  // namespace zut::cli
