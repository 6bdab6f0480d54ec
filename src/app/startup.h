// Construction and the start-up sequence of the main window, shared by both front ends: the
// settings and the command line into the run state, then (at the first activation) the
// directory check, a script's first CONNECT line, the logon, the multi-installation check, the
// logging user code and the installations of a shared database.
#pragma once

#include <string>
#include <vector>

#include "app/zut_app.h"

namespace zut::app {

// Construction: caption with version and file date, defaults, settings, the start page, the
// six parameters (without the program name; the fifth overrides the working and log
// directories, the sixth the log directory), pAutomatika off.
void constructMainWindow(ZutApp& app, const std::vector<std::string>& parameters,
                         const std::string& version, const std::string& executableDate);

struct StartupOutcome {
    bool connected = false;   // false: the program ends
    // Parameters were given: the unattended run follows (in the window after 500 ms, when it
    // has painted; on a console at once).
    bool startTimer = false;
};

// The start-up sequence. A script file that cannot be read raises std::runtime_error.
StartupOutcome startupSequence(ZutApp& app);

// The installations of a shared database from OLMA_UTIL.OLMA_INSTALATIONS, in run order (at
// most RunState::kMaxInstallations; more are reported and left out).
void loadInstallations(ZutApp& app);

}  // namespace zut::app
