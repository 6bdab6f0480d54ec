// zut-batch: the start-up sequence and the unattended run of ZUT with a console instead of
// windows, for schedulers and servers without a display. It takes the six parameters of the
// command line exactly as the desktop program does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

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
#include "transfer/transfer_registration.h"

#ifndef ZUT_VERSION
#define ZUT_VERSION "0.0.0"
#endif

namespace {

constexpr int kNormalEnd = 0;
constexpr int kErrorEnded = zut::cli::kExitFailure;
constexpr int kUsageError = zut::cli::kExitUsage;
constexpr int kNoLogon = 3;
constexpr int kInputOutput = zut::cli::kExitInputOutput;
constexpr int kRowsRefused = 6;

constexpr const char* kHelp =
    "usage: zut-batch [--ini FILE] [--answer yes|no] [--check-only] PARAMETER1 [PARAMETER2 ...\n"
    "                 PARAMETER6]\n"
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (zut::cli::answeredHelpOrVersion(args, "zut-batch", kHelp, ZUT_VERSION)) {
            return 0;
        }
        const std::string settings = zut::cli::takeSettingsFile(args);
        std::optional<bool> answer;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--answer") {
                if (i + 1 >= args.size() || (args[i + 1] != "yes" && args[i + 1] != "no")) {
                    std::cerr << "zut-batch: --answer takes yes or no\n" << kHelp;
                    return kUsageError;
                }
                answer = args[i + 1] == "yes";
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                           args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
                break;
            }
        }
        bool checkOnly = false;
        if (const auto flag = std::find(args.begin(), args.end(), "--check-only");
            flag != args.end()) {
            checkOnly = true;
            args.erase(flag);
        }
        if (args.empty()) {
            std::cerr << "zut-batch: nothing to run: give a script (@FILE) or a command\n" << kHelp;
            return kUsageError;
        }
        if (args.size() > 6) {
            std::cerr << "zut-batch: at most six parameters\n" << kHelp;
            return kUsageError;
        }
        zut::cli::ConsolePort port(std::cerr, answer, ::isatty(STDIN_FILENO) != 0,
                                   ::isatty(STDERR_FILENO) != 0);
        zut::cli::ConsolePort::catchInterrupts();
        zut::app::ZutApp app(zut::db::client::clientBackend(zut::db::AliasFile::read(
                                 zut::db::AliasFile::besideSettings(settings))),
                             port, settings);
        port.attach(app);
        app.state().checkOnlyRun = checkOnly;
        zut::app::constructMainWindow(app, args, ZUT_VERSION, zut::cli::executableDate());
        const zut::app::StartupOutcome started = zut::app::startupSequence(app);
        if (!started.connected) {
            std::cerr << "zut-batch: no logon; the run ends\n";
            return kNoLogon;
        }
        if (started.startTimer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            zut::app::TransferRegistry transfers;
            zut::transfer::registerAllTransfers(transfers);
            zut::app::runUnattended(app, transfers);
        }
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
