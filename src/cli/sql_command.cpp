/*
 * Runs the sql subcommand. It takes the settings file out of the arguments and builds a client
 * backend from the alias file beside it. It then logs a session on with ALIAS USER PASSWORD and
 * runs the statements one by one through runOne. Statements come from the arguments after the
 * password or, when there are none, from the input, split by readStatements. An exception from any
 * statement rolls the session back and is rethrown to runReportingFailures, so Commit is reached
 * only when every statement ran.
 */
#include "cli/sql_command.h"

#include <memory>
#include <vector>

#include "cli/command_error.h"
#include "cli/error_report.h"
#include "cli/settings_location.h"
#include "db/alias_file.h"
#include "db/database_error.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/client/client_backend.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::cli {
namespace {

constexpr const char* kUsage =
    "usage: zut-tool sql [--ini FILE] ALIAS USER PASSWORD [STATEMENT...]";

void printHelp(std::ostream& out) {
    out << kUsage << "\n\n"
        << "Runs statements in the Oracle dialect against the database of ALIAS (from the alias\n"
        << "file ZUT_ALIASES.INI beside MONITOR.INI; --ini names MONITOR.INI, by default the one\n"
        << "beside this program). Without STATEMENT arguments, statements are read from the "
           "input,\n"
        << "one per line; a block (BEGIN, DECLARE, CREATE TRIGGER) runs until a line holding only "
           "\"/\".\n"
        << "A query prints its rows tab-separated after a header line. The work is committed at "
           "the\n"
        << "end; after an error nothing is committed and the exit status is 1.\n";
}

// Skips leading blanks and takes the run of ASCII letters after them, uppercased. Any other
// character ends the word, so "select*from t" gives "SELECT" and "(SELECT 1)" gives "".
std::string firstWord(std::string_view statement) {
    statement = text::trimLeft(statement);
    std::size_t n = 0;
    while (n < statement.size() && ((statement[n] >= 'a' && statement[n] <= 'z') ||
                                    (statement[n] >= 'A' && statement[n] <= 'Z'))) {
        ++n;
    }
    return text::upperAscii(statement.substr(0, n));
}

// A whole first word is compared, so "BEGINNING" is not a block. The CREATE forms are prefix
// checks on the left-trimmed, uppercased text, which also makes "CREATE OR REPLACE" start a block.
bool startsBlock(std::string_view statement) {
    const std::string word = firstWord(statement);
    if (word == "BEGIN" || word == "DECLARE") {
        return true;
    }
    const std::string upper = text::upperAscii(text::trimLeft(statement));
    return upper.rfind("CREATE TRIGGER", 0) == 0 || upper.rfind("CREATE OR REPLACE", 0) == 0;
}

// Outside a block, each line that is neither blank nor a comment is one statement. A block
// collects lines joined by newlines until a line holding only "/". Blank and "--" lines inside a
// block are kept. A "/" with nothing pending yields nothing.
std::vector<std::string> readStatements(std::istream& in) {
    std::vector<std::string> statements;
    std::string pending;
    std::string line;
    while (std::getline(in, line)) {
        // Removes a trailing carriage return, so CRLF input gives the same statements as LF input.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view trimmed = text::trim(line);
        if (trimmed == "/") {
            if (!text::trim(pending).empty()) {
                statements.push_back(pending);
            }
            pending.clear();
            continue;
        }
        // Blank and comment lines are dropped only between statements, never inside a pending
        // block.
        if (pending.empty() && (trimmed.empty() || trimmed.rfind("--", 0) == 0)) {
            continue;
        }
        pending += pending.empty() ? line : "\n" + line;
        // The test looks at the start of pending, so the first line decides. A statement whose
        // first line does not start a block is pushed at once and cannot span lines.
        if (!startsBlock(pending)) {
            statements.push_back(pending);
            pending.clear();
        }
    }
    // A block still open at the end of the input runs even without its closing "/".
    if (!text::trim(pending).empty()) {
        statements.push_back(pending);
    }
    return statements;
}

void runOne(db::TOracleSession& session, const std::string& statement, std::ostream& out) {
    const std::string word = firstWord(statement);
    if (word != "SELECT" && word != "WITH") {
        db::TOracleQuery query(session);
        query.SetSQL(statement);
        query.Execute();
        return;
    }
    // Queries print a header of field names, then one tab-separated line per row until Eof.
    db::TOracleDataSet rows(session);
    rows.SetSQL(statement);
    rows.Open();
    for (int i = 0; i < rows.FieldCount(); ++i) {
        out << (i > 0 ? "\t" : "") << rows.FieldName(i);
    }
    out << '\n';
    for (; !rows.Eof(); rows.Next()) {
        for (int i = 0; i < rows.FieldCount(); ++i) {
            out << (i > 0 ? "\t" : "") << rows.Field(i).AsString();
        }
        out << '\n';
    }
}

}  // namespace

int runSqlCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    std::vector<std::string> args(arguments.begin(), arguments.end());
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
        return kExitSuccess;
    }
    return runReportingFailures(err, kUsage, [&] {
        // Taking out --ini first leaves ALIAS USER PASSWORD at args[0..2] wherever --ini stood.
        const std::string settings = takeSettingsFile(args);
        if (args.size() < 3) {
            throw UsageError("sql needs ALIAS USER PASSWORD");
        }
        auto backend = db::client::clientBackend(
            db::AliasFile::read(db::AliasFile::besideSettings(settings)));
        db::TOracleSession session(backend);
        session.SetLogonDatabase(args[0]);
        session.SetLogonUsername(args[1]);
        session.SetLogonPassword(args[2]);
        session.LogOn();
        // Each argument after the password is one whole statement and is not split at lines. The
        // input is read only when there are no such arguments.
        const std::vector<std::string> statements =
            args.size() > 3 ? std::vector<std::string>(args.begin() + 3, args.end())
                            : readStatements(in);
        try {
            for (const std::string& statement : statements) {
                runOne(session, statement, out);
            }
        } catch (...) {
            session.Rollback();
            throw;
        }
        session.Commit();
    });
}

}  // namespace zut::cli
