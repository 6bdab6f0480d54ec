// zut-batch: the start-up sequence and the unattended run of ZUT with a console instead of
// windows, for schedulers and servers without a display. It takes the six parameters of the
// command line exactly as the desktop program does.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/script_runner.h"
#include "app/startup.h"
#include "cli/console_port.h"
#include "cli/error_report.h"
#include "cli/executable_date.h"
#include "cli/program_information.h"
#include "cli/settings_location.h"
#include "db/alias_file.h"
#include "db/client/client_backend.h"
#include "error/zut_error.h"
#include "report/report_files.h"
#include "transfer/transfer_registration.h"
#include "transfer/transfer_run.h"

#ifndef ZUT_VERSION
// Used when the build gives no version.
#define ZUT_VERSION "0.0.0"
#endif

namespace {

// The exit statuses described in kHelp. 3 and 6 are defined only here; the others come from
// zut::cli so they agree with the other commands.
constexpr int kNormalEnd = 0;
constexpr int kErrorEnded = zut::cli::kExitFailure;
constexpr int kUsageError = zut::cli::kExitUsage;
constexpr int kNoLogon = 3;
constexpr int kInputOutput = zut::cli::kExitInputOutput;
constexpr int kRowsRefused = 6;

constexpr const char* kHelp =
    "usage: zut-batch [--ini FILE] [--answer yes|no] [--check-only] [--report FILE]\n"
    "                 [--targets ALIAS,ALIAS...] PARAMETER1 [PARAMETER2 ... PARAMETER6]\n"
    "       zut-batch --version | --help\n"
    "\n"
    "Runs ZUT unattended, as the desktop program does when started with parameters:\n"
    "  @FILE [SOURCE [DESTINATION [TAGS [DIR [LOGDIR]]]]]   a script file; SOURCE and DESTINATION\n"
    "        replace the aliases XXXXXS and XXXXX... of its CONNECT lines (NULL: not set); TAGS\n"
    "        selects its conditional lines; @MU_... logs on by itself\n"
    "  COMMAND [ARG1 [ARG2 [ARG3 [DIR [LOGDIR]]]]]          one command, e.g. REFRESH SKS\n"
    "  DIR (parameter 5) replaces the working and log directories, LOGDIR (6) the log directory.\n"
    "\n"
    "--ini FILE     the settings file MONITOR.INI (default: beside this program); the alias\n"
    "               file ZUT_ALIASES.INI is read beside it\n"
    "--answer A     how questions are answered: yes or no (default: on a terminal, ask there;\n"
    "               otherwise yes)\n"
    "--check-only   every import of the run only checks and reports (\"Samo preverjanje\"),\n"
    "               also where the script would write\n"
    "--report FILE  writes a report of every transfer of the run: FILE as one HTML page that\n"
    "               opens offline (counts, new and changed rows with old and new values,\n"
    "               refusals; a matrix of tables by installations when there are several) and\n"
    "               the same as CSV beside it (FILE with .csv); written also when the run\n"
    "               ends with an error\n"
    "--targets A,B  runs the script (@FILE) once for each alias, as its DESTINATION; with\n"
    "               --report one report shows them side by side. The exit status is the\n"
    "               first one that was not 0\n"
    "Ctrl-C asks the running transfer to stop.\n"
    "\n"
    "Exit status:\n"
    "  0  the run ended normally (messages it showed, such as a failed SQL line or an item\n"
    "     whose transfer is not built, are on standard error)\n"
    "  1  an error ended the run (the database refused a statement, an internal error), or a\n"
    "     script line was not understood or ran only in part (each is on standard error with\n"
    "     its file and line)\n"
    "  2  the command line or a setting is wrong\n"
    "  3  no logon succeeded at start-up\n"
    "  4  a damaged or unfitting input file ended the run (structure file, DBF, memo file)\n"
    "  5  a file could not be read or written (missing, no permission, disk full), or a\n"
    "     transfer could not begin because its DBF file is missing or would not open\n"
    "  6  the run ended, but an import refused rows (each is in its result file; the log\n"
    "     line counts them after ERR:)\n"
    "The message of an error that ended the run names its kind, then the text.\n";

// A wrong command line of this program's own options: said with the help text.
struct UsageProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the command line asks of the run besides its six parameters.
struct Options {
    std::string settings;
    // Stays nullopt without --answer, leaving the choice to ConsolePort together with the terminal
    // checks.
    std::optional<bool> answer;
    bool checkOnly = false;
    // Empty means no report is written.
    std::string reportPath;
    // Filled only by --targets. Each alias gets its own run as DESTINATION.
    std::vector<std::string> targets;
};

// The value after `flag`, taken out of args with the flag; nullopt without the flag. A flag
// without a value is a usage error.
std::optional<std::string> takeValue(std::vector<std::string>& args, const std::string& flag) {
    // Only the first occurrence is taken, and the flag and its value are both removed. A value
    // that is missing, empty or starts with "--" is refused, so "--report --check-only" is an
    // error instead of a report named "--check-only".
    const auto at = std::find(args.begin(), args.end(), flag);
    if (at == args.end()) {
        return std::nullopt;
    }
    if (at + 1 == args.end() || (at + 1)->empty() || (at + 1)->starts_with("--")) {
        throw UsageProblem(flag + " needs a value");
    }
    std::string value = *(at + 1);
    args.erase(at, at + 2);
    return value;
}

// One run of the script or command against the databases of `args`: the start-up sequence,
// the transfers, and the exit status. What its transfers did joins `report`, also when an
// error ends it.
int runOnce(const std::vector<std::string>& args, const Options& options,
            zut::report::RunReport& report) {
    // Each call builds its own port and app, so one target's run keeps nothing of another's except
    // what is moved into report.
    try {
        zut::cli::ConsolePort port(std::cerr, options.answer, ::isatty(STDIN_FILENO) != 0,
                                   ::isatty(STDERR_FILENO) != 0);
        zut::app::ZutApp app(zut::db::client::clientBackend(zut::db::AliasFile::read(
                                 zut::db::AliasFile::besideSettings(options.settings))),
                             port, options.settings);
        // The app is built with the port, so the port can be given the app only afterwards.
        port.attach(app);
        // The transfers' sections join the report on every way out, an error's included.
        struct Collect {
            zut::app::ZutApp& app;
            zut::report::RunReport& report;
            ~Collect() {
                auto& runs = app.state().runReport.runs;
                report.runs.insert(report.runs.end(), std::make_move_iterator(runs.begin()),
                                   std::make_move_iterator(runs.end()));
                runs.clear();
            }
        } collect{app, report};
        // Set before the window and the start-up sequence, so every import of the run sees it.
        app.state().checkOnlyRun = options.checkOnly;
        zut::app::constructMainWindow(app, args, ZUT_VERSION, zut::cli::executableDate());
        const zut::app::StartupOutcome started = zut::app::startupSequence(app);
        // With no logon, nothing runs and status 3 is returned. The report still gets whatever was
        // collected.
        if (!started.connected) {
            std::cerr << "zut-batch: no logon; the run ends\n";
            return kNoLogon;
        }
        // The window waits before the run so that it paints first; a console has nothing to
        // paint, so the run follows at once.
        if (started.startTimer) {
            // A registry is built and filled afresh for each run. Without startTimer no transfer
            // runs, but the counters below are still checked.
            zut::app::TransferRegistry transfers;
            zut::transfer::registerAllTransfers(transfers);
            zut::app::runUnattended(app, transfers);
        }
        // The order of these checks sets the status. Unrecognised script lines give 1 before
        // transfers that never began give 5, and those come before refused rows give 6. A run with
        // one unstarted transfer and two refused rows therefore returns 5.
        if (const int lines = app.state().scriptLinesNotUnderstood; lines > 0) {
            std::cerr << "zut-batch: vrstic skripte, ki niso bile razumljene ali so bile izvedene "
                         "le delno (vsaka je navedena zgoraj z datoteko in vrstico): "
                      << lines << '\n';
            return kErrorEnded;
        }
        if (const int transfers = app.state().transfersNotStarted; transfers > 0) {
            std::cerr << "zut-batch: prenosov, ki se niso mogli začeti, ker njihova datoteka "
                         "manjka ali se ne odpre ali ker njihove tabele že osvežuje drug tek "
                         "(vsak je naveden zgoraj): "
                      << transfers << '\n';
            return kInputOutput;
        }
        if (const long long rows = app.state().rowsRefused; rows > 0) {
            std::cerr << "zut-batch: zavrnjenih vrstic (vsaka je v datoteki z rezultati svoje "
                         "tabele, v dnevniku za ERR:): "
                      << rows << '\n';
            return kRowsRefused;
        }
        return kNormalEnd;
    } catch (const std::exception& e) {
        const zut::ErrorKind kind = zut::errorKindOf(e);
        std::cerr << "zut-batch: " << zut::errorKindName(kind) << ": " << e.what() << '\n';
        return zut::cli::exitStatusOf(kind);
    }
}


}  // namespace

// The options are removed from args in a fixed order: help/version, --ini, --answer, --check-only,
// --report, --targets. What remains must be the one to six parameters.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    try {
        if (zut::cli::answeredHelpOrVersion(args, "zut-batch", kHelp, ZUT_VERSION)) {
            return 0;
        }
        // A missing --ini value is not a UsageProblem. It goes to the second handler, which prints
        // it with its kind but without the help text.
        options.settings = zut::cli::takeSettingsFile(args);
        if (const auto answer = takeValue(args, "--answer")) {
            if (*answer != "yes" && *answer != "no") {
                throw UsageProblem("--answer takes yes or no");
            }
            options.answer = *answer == "yes";
        }
        if (const auto flag = std::find(args.begin(), args.end(), "--check-only");
            flag != args.end()) {
            options.checkOnly = true;
            args.erase(flag);
        }
        options.reportPath = takeValue(args, "--report").value_or("");
        if (const auto targets = takeValue(args, "--targets")) {
            // Splits at commas and skips empty pieces. For "A,,B," the pieces are cut at 0–1
            // ("A"), 2–2 (skipped), 3–4 ("B") and 5–5 (skipped), and the loop stops when from
            // reaches 6.
            std::size_t from = 0;
            while (from <= targets->size()) {
                const std::size_t comma = std::min(targets->find(',', from), targets->size());
                if (comma > from) {
                    options.targets.push_back(targets->substr(from, comma - from));
                }
                from = comma + 1;
            }
            if (options.targets.empty()) {
                throw UsageProblem("--targets names no alias");
            }
            // Targets only make sense for a script, because the alias is put in as parameter 3.
            if (args.empty() || !args.front().starts_with("@")) {
                throw UsageProblem("--targets needs a script (@FILE) whose CONNECT lines take "
                                    "the DESTINATION alias");
            }
        }
        if (args.empty()) {
            throw UsageProblem("nothing to run: give a script (@FILE) or a command");
        }
        if (args.size() > 6) {
            throw UsageProblem("at most six parameters");
        }
    } catch (const UsageProblem& e) {
        std::cerr << "zut-batch: " << e.what() << '\n' << kHelp;
        return kUsageError;
    } catch (const std::exception& e) {
        const zut::ErrorKind kind = zut::errorKindOf(e);
        std::cerr << "zut-batch: " << zut::errorKindName(kind) << ": " << e.what() << '\n';
        return zut::cli::exitStatusOf(kind);
    }
    // Interrupts are caught only once the command line has been accepted.
    zut::cli::ConsolePort::catchInterrupts();
    zut::report::RunReport report;
    report.program = std::string("zut-batch ") + ZUT_VERSION;
    report.created = zut::transfer::reportTime();
    int status = kNormalEnd;
    if (options.targets.empty()) {
        status = runOnce(args, options, report);
    } else {
        // Pads the parameters so that args[2], the DESTINATION, exists. NULL leaves a padded
        // parameter unset: "@run.txt" becomes "@run.txt NULL NULL", and then args[2] takes each
        // alias in turn.
        while (args.size() < 3) {
            args.emplace_back("NULL");
        }
        for (const std::string& alias : options.targets) {
            args[2] = alias;
            const int outcome = runOnce(args, options, report);
            // Every target still runs, but the first non-zero outcome is kept. Outcomes 0, 6, 1
            // give 6.
            if (status == kNormalEnd) {
                status = outcome;
            }
        }
    }
    // The report is written after all the runs, even when they failed. A failure to write it turns
    // only a status of 0 into 5.
    if (!options.reportPath.empty()) {
        try {
            const zut::report::ReportFiles files =
                zut::report::writeReportFiles(report, options.reportPath);
            std::cerr << "zut-batch: poročilo: " << files.html << ", " << files.csv << '\n';
        } catch (const std::exception& e) {
            std::cerr << "zut-batch: " << zut::errorKindName(zut::errorKindOf(e)) << ": "
                      << e.what() << '\n';
            if (status == kNormalEnd) {
                status = kInputOutput;
            }
        }
    }
    return status;
}
