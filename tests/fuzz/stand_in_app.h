// The main window's core over a stand-in database, for the fuzz targets whose readers need
// one (the structure files' column checks, the settings).
#pragma once

#include <string>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/alias_file.h"
#include "db/stand-in/stand_in.h"
#include "fuzz_input.h"

namespace zut::fuzz {

// The core of the main window with VORK logged on to a stand-in database in the working
// directory, and a port whose messages are dropped after each input (see clear()).
class StandInApp {
  public:
    StandInApp() {
        app_.osOracle.SetLogonDatabase("BAZA");
        app_.osOracle.SetLogonUsername("VORK");
        app_.osOracle.SetLogonPassword(db::standin::kVorkPassword);
        app_.osOracle.LogOn();
        app_.state().currSaveDir = workDirectory().path().string() + "/";
    }

    app::ZutApp& app() { return app_; }
    // Forgets what the last input showed, so a long run does not pile up messages.
    void clear() {
        port_.messages.clear();
        port_.questions.clear();
        port_.pages.clear();
        port_.resultFiles.clear();
    }

  private:
    db::AliasFile aliases_ = [] {
        const std::string database = workDirectory().file("BAZA");
        db::standin::createStandInDatabase(database);
        testing::writeBytes(workDirectory().file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
        return db::AliasFile::read(workDirectory().file("ZUT_ALIASES.INI"));
    }();
    app::RecordingPort port_;
    app::ZutApp app_{db::standin::standInBackend(aliases_), port_,
                     workDirectory().file("MONITOR.INI")};
};

}  // namespace zut::fuzz
