#include "cli/db_command.h"

#include "cli/command_error.h"
#include "cli/error_report.h"
#include "db/embedded/embedded_database.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage = "usage: zut-tool db create DIR [USER=PASSWORD...]";

}  // namespace

int runDbCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage
            << "\n\nMakes an embedded database in DIR (created when missing) and adds each\n"
            << "USER with its PASSWORD and an empty schema. Users are upper-cased; passwords are "
               "kept.\n";
        return kExitSuccess;
    }
    return runReportingFailures(err, kUsage, [&] {
        if (args.size() < 2 || args[0] != "create") {
            throw UsageError(args.empty() ? "missing action" : "db knows only the action create");
        }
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
        out << "Database " << args[1] << " has " << args.size() - 2 << " new user(s)\n";
    });
}

}  // namespace zut::cli
