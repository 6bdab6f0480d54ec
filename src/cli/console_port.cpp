/*
 * Implements the console front end. The Ctrl-C handler only sets a flag, and processEvents, which
 * the core polls, turns that flag into the attached core's stop request. So a stop is seen only at
 * those calls, and only after attach. Progress rewrites one line with a carriage return, and a
 * message first ends that line. A question is answered by the fixed answer if there is one, else
 * by its default when not interactive, else from standard input.
 */
#include "cli/console_port.h"

#include <csignal>
#include <iostream>

#include "app/login_dialog.h"

namespace zut::cli {
namespace {

// volatile sig_atomic_t is the type a signal handler may write to.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

std::string readLine(const std::string& prompt, std::ostream& err) {
    err << prompt << std::flush;
    std::string line;
    std::getline(std::cin, line);
    return line;
}

}  // namespace

ConsolePort::ConsolePort(std::ostream& err, std::optional<bool> answer, bool interactive,
                         bool showProgress)
    : err_(err), answer_(answer), interactive_(interactive), showProgress_(showProgress) {}

void ConsolePort::progress(const std::string& label, long long done, long long total) {
    if (!showProgress_) {
        return;
    }
    err_ << '\r' << label << ": " << done;
    // With total 200 and done 50 this prints "label: 50/200 (25%)". A total of 0 shows only the
    // count, so nothing is divided by zero. The trailing spaces cover what is left of a longer
    // earlier line.
    if (total > 0) {
        err_ << '/' << total << " (" << (done * 100 / total) << "%)";
    }
    err_ << "   " << std::flush;
    progressLineOpen_ = true;
}

void ConsolePort::catchInterrupts() {
    std::signal(SIGINT, onInterrupt);
}

void ConsolePort::message(const std::string& text) {
    ++messages_;
    if (progressLineOpen_) {
        err_ << '\n';  // a message never lands in the middle of a progress line
        progressLineOpen_ = false;
    }
    err_ << "zut-batch: " << text << '\n';
}

int ConsolePort::question(const std::string& text, app::DialogType, int defaultAnswer) {
    err_ << "zut-batch: " << text;
    if (answer_) {
        err_ << (*answer_ ? " Da\n" : " Ne\n");
        return *answer_ ? app::kDa : app::kNe;
    }
    // Any default other than kNe counts as yes.
    const bool yesByDefault = defaultAnswer != app::kNe;
    if (!interactive_) {
        err_ << (yesByDefault ? " Da\n" : " Ne\n");
        return yesByDefault ? app::kDa : app::kNe;
    }
    const std::string reply = readLine(yesByDefault ? " [Da/ne] " : " [da/Ne] ", err_);
    // An empty line, including end of input, takes the default. Otherwise only the first character
    // counts: D, d, Y or y mean yes, and anything else means no.
    if (reply.empty()) {
        return yesByDefault ? app::kDa : app::kNe;
    }
    return reply[0] == 'D' || reply[0] == 'd' || reply[0] == 'Y' || reply[0] == 'y' ? app::kDa
                                                                                     : app::kNe;
}

void ConsolePort::processEvents() {
    // With no core attached the flag stays set and is taken at the first call after attach.
    if (interrupted != 0 && core_ != nullptr) {
        interrupted = 0;
        core_->state().pKonec = true;
    }
}

bool ConsolePort::showResultFile(const std::string& path) {
    err_ << "zut-batch: rezultati: " << path << '\n';
    return true;
}

void ConsolePort::showLoginDialog(app::TfmConnectOn& dialog) {
    dialog.activate();
    // The window's timer gives it time to paint before the logon; a console has nothing to
    // paint, so the logon follows at once.
    if (dialog.autoLogonPending()) {
        dialog.tiAutoTimer();
    }
    // There are up to three attempts, on a terminal only. An empty user or alias keeps the value
    // shown in brackets, while the password is always replaced.
    for (int attempt = 0; !dialog.closed() && interactive_ && attempt < 3; ++attempt) {
        const std::string user = readLine("Uporabnik [" + dialog.edUser + "]: ", err_);
        if (!user.empty()) {
            dialog.edUser = user;
        }
        dialog.edPassword = readLine("Geslo: ", err_);
        const std::string alias = readLine("Baza [" + dialog.cbDatabases + "]: ", err_);
        if (!alias.empty()) {
            dialog.cbDatabases = alias;
        }
        dialog.btConnectClick();
    }
    // A dialog still open after the attempts is closed through its exit button.
    if (!dialog.closed()) {
        dialog.btExitClick();
    }
}

}  // namespace zut::cli
