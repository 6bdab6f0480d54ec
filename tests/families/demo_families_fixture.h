// The demo's source IZVOR and target CILJ with the main window core over them, for the fixed
// families: a family is prepared from IZVOR into the working directory and refreshed in CILJ
// from there, as an administrator does it. Each test gets its own demo.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "demo/demo_setup.h"
#include "db/client/client_backend.h"
#include "db/stand-in/stand_in.h"
#include "support/oracle_route.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"

namespace zut::families {

using Lines = std::vector<std::string>;

// Today's date as the log lines give it.
inline std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

inline Lines joined(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The result lines with the database's error text cut after its code.
inline Lines withErrorCodes(Lines lines) {
    for (std::string& line : lines) {
        const std::size_t code = line.find("ORA-");
        if (code != std::string::npos) {
            line.resize(code + 9);
        }
    }
    return lines;
}

// Lines with the place of a failure (" (datoteka ...)") and a database's text after its code
// cut off.
inline Lines shortened(Lines lines) {
    for (std::string& line : lines) {
        const std::size_t place = line.find(" (datoteka ");
        if (place != std::string::npos) {
            line.resize(place);
        }
        const std::size_t code = line.find("ORA-");
        if (code != std::string::npos) {
            line.resize(code + 9);
        }
    }
    return lines;
}

class DemoFamiliesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        app::RunState& s = app_.state();
        s.currSaveDir = demo_ + "/delo/";
        s.currDirLog = demo_ + "/log/";
        s.currUser = "VORK";
    }

    void logOn(const std::string& alias) {
        if (app_.osOracle.Connected()) {
            app_.osOracle.LogOff();
        }
        app_.osOracle.SetLogonDatabase(alias);
        app_.osOracle.SetLogonUsername("VORK");
        app_.osOracle.SetLogonPassword(db::standin::kVorkPassword);
        app_.osOracle.LogOn();
        app_.state().currServer = alias;
        app_.state().p_zutShrani = true;  // the logon can read the run history
    }

    // Statements of the current logon, committed.
    void sql(const std::vector<std::string>& statements) {
        for (const std::string& statement : statements) {
            db::TOracleQuery query(app_.osOracle);
            query.SetSQL(statement);
            query.Execute();
        }
        app_.osOracle.Commit();
    }

    // Every row of a query of the current logon, its columns joined by '|'.
    Lines rows(const std::string& sql) {
        db::TOracleDataSet query(app_.osOracle);
        query.SetSQL(sql);
        query.Open();
        Lines out;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            for (int i = 0; i < query.FieldCount(); ++i) {
                row += (i > 0 ? "|" : "") + query.Field(i).AsString();
            }
            out.push_back(row);
        }
        return out;
    }

    std::string value(const std::string& sql) {
        const Lines found = rows(sql);
        return found.empty() ? "(no row)" : found.front();
    }

    // The lines of a text file of the demo (Windows-1250, CR LF), as UTF-8.
    Lines fileLines(const std::string& name) const {
        const std::string text = text::fromCp1250(testing::readBytes(demo_ + "/" + name));
        Lines lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    testing::TempDir dir_;
    const std::string demo_ = [this] {
        const std::string path = dir_.file("demo");
        std::ostringstream log;
        db::demo::createDemo(path, db::demo::kMinDemoRows, log);
        testing::routeThroughOracleClientIfAsked(path + "/ZUT_ALIASES.INI");
        return path;
    }();
    db::AliasFile aliases_ = db::AliasFile::read(demo_ + "/ZUT_ALIASES.INI");
    app::RecordingPort port_;
    app::ZutApp app_{db::client::clientBackend(aliases_), port_,
                     demo_ + "/" + db::demo::kSettingsFile};
};

}  // namespace zut::families
