// zut: the desktop program. The main window runs the same start-up sequence and unattended run
// as zut-batch; only the front end differs.
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <iostream>

#include "cli/executable_date.h"
#include "cli/program_information.h"
#include "cli/settings_location.h"
#include "db/alias_file.h"
#include "db/client/client_backend.h"
#include "error/zut_error.h"
#include "ui/main_window.h"
#include "ui/run_guarded.h"

#ifndef ZUT_VERSION
#define ZUT_VERSION "0.0.0"
#endif

namespace {

constexpr const char* kHelp =
    "usage: zut [--ini FILE] [PARAMETER1 [PARAMETER2 ... PARAMETER6]]\n"
    "       zut --version | --help\n"
    "\n"
    "The desktop program of ZUT. Without parameters it shows the login dialog and waits for\n"
    "work through its menus; with parameters it runs them unattended, as zut-batch does, and\n"
    "closes (zut-batch --help explains the parameters).\n"
    "--ini FILE   the settings file MONITOR.INI (default: beside this program); the alias file\n"
    "             ZUT_ALIASES.INI is read beside it\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (zut::cli::answeredHelpOrVersion(args, "zut", kHelp, ZUT_VERSION)) {
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUT"));
    try {
        const std::string settings = zut::cli::takeSettingsFile(args);
        if (args.size() > 6) {
            std::cerr << "zut: at most six parameters\n" << kHelp;
            return 2;
        }
        zut::ui::TfmZUT window(zut::ui::TfmZUT::Options{
            zut::db::client::clientBackend(
                zut::db::AliasFile::read(zut::db::AliasFile::besideSettings(settings))),
            settings, args, ZUT_VERSION, zut::cli::executableDate()});
        window.show();
        return application.exec();
    } catch (const std::exception& e) {
        // Before the window exists (an unreadable settings file, a wrong option) the person
        // still sees what ended the program, and where.
        std::cerr << "zut: " << zut::errorKindName(zut::errorKindOf(e)) << ": " << e.what() << '\n';
        QMessageBox::critical(nullptr, QStringLiteral("ZUT"), zut::ui::errorMessageText(e));
        return 1;
    }
}
