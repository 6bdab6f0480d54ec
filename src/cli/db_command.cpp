/*
 * Runs `zut-tool db`. Help is printed directly, and everything else runs inside
 * runReportingFailures, which reports a thrown error with the usage text. create checks every
 * USER=PASSWORD argument before making anything, so a malformed one leaves no database behind.
 * check prints every file before it fails on damage.
 */
#include "cli/db_command.h"

#include "cli/command_error.h"
#include "cli/error_report.h"
#include "db/embedded/embedded_database.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage =
    "usage: zut-tool db create DIR [USER=PASSWORD...] | zut-tool db check DIR";

// One line per file, "ok" or its problems; a damaged file makes the command fail after all
// were checked, so that one run tells every damage.
void checkDatabase(const std::string& directory, std::ostream& out) {
    // This counts damaged files, not problems; one file with three problems counts once.
    std::size_t damaged = 0;
    for (const db::embedded::FileIntegrity& file :
         db::embedded::EmbeddedDatabase::checkIntegrity(directory)) {
        if (file.problems.empty()) {
            out << file.file << ": ok\n";
            continue;
        }
        ++damaged;
        for (const std::string& problem : file.problems) {
            out << file.file << ": " << problem << '\n';
        }
    }
    // The error uses the Database kind and comes only after every file's lines were printed.
    if (damaged > 0) {
        throw InputError("the database " + directory + " is damaged: " + std::to_string(damaged) +
                             " file(s) failed SQLite's integrity check",
                         ErrorKind::Database);
    }
}

}  // namespace

int runDbCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the first argument.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage
            << "\n\nMakes an embedded database in DIR (created when missing) and adds each\n"
            << "USER with its PASSWORD and an empty schema. Users are upper-cased; passwords are "
               "kept.\n"
            << "check runs SQLite's integrity check on the catalog and on every schema file of "
               "DIR\n"
            << "and prints a line per file; the exit status is 1 when any file is damaged.\n";
        return kExitSuccess;
    }
    return runReportingFailures(err, kUsage, [&] {
        if (!args.empty() && args[0] == "check") {
            if (args.size() != 2) {
                throw UsageError("db check takes one DIR");
            }
            checkDatabase(args[1], out);
            return;
        }
        if (args.size() < 2 || args[0] != "create") {
            throw UsageError(args.empty() ? "missing action"
                                          : "db knows the actions create and check");
        }
        // The split is at the first '=': "A=b=c" gives user A and password "b=c". "=x" is refused,
        // while "A=" gives an empty password.
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i].find('=') == std::string::npos || args[i].front() == '=') {
                throw UsageError("a user is given as USER=PASSWORD, not " + args[i]);
            }
        }
        db::embedded::EmbeddedDatabase::create(args[1]);
        for (std::size_t i = 2; i < args.size(); ++i) {
            const auto eq = args[i].find('=');
            db::embedded::EmbeddedDatabase::createUser(args[1], args[i].substr(0, eq),
                                                       args[i].substr(eq + 1));
        }
        // The number of users is the arguments less the action and DIR.
        out << "Database " << args[1] << " has " << args.size() - 2 << " new user(s)\n";
    });
}

}  // namespace zut::cli
