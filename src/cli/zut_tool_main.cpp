// zut-tool: the administrators' utilities, one subcommand each. This file only picks the
// subcommand; each one parses its own arguments and reports its own failures.
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/db_command.h"
#include "cli/dbf_command.h"
#include "cli/demo_command.h"
#include "cli/error_report.h"
#include "cli/sql_command.h"
#include "cli/struct_command.h"
#include "cli/templates_command.h"

#ifndef ZUT_VERSION
#define ZUT_VERSION "0.0.0"
#endif

namespace zut::cli {
namespace {

// name is compared exactly with the first argument, and run gets the arguments after it.
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

// The lambda captures nothing, so it converts to the plain function pointer of run. This lets sql,
// which also needs an input stream, be given std::cin.
constexpr Subcommand kSubcommands[] = {
    {"dbf", "inspect DBF tables and make them (zut-tool dbf --help)", runDbfCommand},
    {"db", "make an embedded database with its users, check one (zut-tool db --help)",
     runDbCommand},
    {"demo", "make the demo databases and a ready setup (zut-tool demo --help)", runDemoCommand},
    {"sql", "run statements against a database alias (zut-tool sql --help)",
     [](std::span<const std::string> args, std::ostream& out, std::ostream& err) {
         return runSqlCommand(args, std::cin, out, err);
     }},
    {"struct", "write a table's structure file and its DBF (zut-tool struct --help)",
     runStructCommand},
    {"templates", "make the DBF templates the groups and pallets need (zut-tool templates --help)",
     runTemplatesCommand},
};

void printUsage(std::ostream& out) {
    out << "Usage: zut-tool SUBCOMMAND [ARGUMENTS]\n"
           "       zut-tool --version | --help\n\n";
    for (const Subcommand& subcommand : kSubcommands) {
        out << "  " << subcommand.name << "    " << subcommand.summary << '\n';
    }
}

// Reports the message and a short usage line, and returns kExitFailure rather than a usage status.
int usageFailure(std::string_view message) {
    reportFailure(std::cerr, message);
    std::cerr << "usage: zut-tool SUBCOMMAND [ARGUMENTS] (zut-tool --help tells more)\n";
    return kExitFailure;
}

// Help and version are recognised only as the first argument. Subcommands are searched in table
// order and the first name that matches runs.
int run(std::span<const std::string> args) {
    if (args.empty()) {
        return usageFailure("missing subcommand");
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(std::cout);
        return kExitSuccess;
    }
    if (args[0] == "--version") {
        std::cout << "zut-tool " << ZUT_VERSION << '\n';
        return kExitSuccess;
    }
    for (const Subcommand& subcommand : kSubcommands) {
        if (subcommand.name == args[0]) {
            return subcommand.run(args.subspan(1), std::cout, std::cerr);
        }
    }
    return usageFailure("unknown subcommand " + args[0]);
}

}  // namespace
}  // namespace zut::cli

// Catches any exception that escapes run, including one from building args. The status is whatever
// reportFailure returns.
int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return zut::cli::run(args);
    } catch (const std::exception& e) {
        return zut::cli::reportFailure(std::cerr, e.what());
    }
}
