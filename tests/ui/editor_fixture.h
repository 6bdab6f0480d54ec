// A stand-in database with VORK logged on and the main window core over it, for the tests of
// the structure editor windows. Each test gets its own directory; messages are recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/stand-in/stand_in.h"
#include "dbf/txbase.h"
#include "support/temp_dir.h"

namespace zut::ui {

class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.osOracle.SetLogonDatabase("BAZA");
        app_.osOracle.SetLogonUsername("VORK");
        app_.osOracle.SetLogonPassword(db::standin::kVorkPassword);
        app_.osOracle.LogOn();
        app_.state().currSaveDir = dir_.path().string() + "/";
    }

    // A file of the test directory with the lines joined by CR LF (ASCII only).
    std::string writeLines(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line;
            bytes += "\r\n";
        }
        testing::writeBytes(dir_.file(name), bytes);
        return dir_.file(name);
    }

    // The fields of a DBF file as definition lines: NAME=TYPE LENGTH.
    static std::vector<std::string> dbfFields(const std::string& path) {
        dbf::TXBase table;
        table.SetFilename(path);
        table.Open();
        std::vector<std::string> fields;
        for (int i = 1; i <= table.FieldCount(); ++i) {
            fields.push_back(table.GetFieldName(i) + "=" + table.GetFieldTypeChar(i) +
                             std::to_string(table.GetFieldSize(i)));
        }
        return fields;
    }

    testing::TempDir dir_;
    db::AliasFile aliases_ = [this] {
        db::standin::createStandInDatabase(dir_.file("BAZA"));
        testing::writeBytes(dir_.file("ZUT_ALIASES.INI"), "BAZA = BAZA\r\n");
        return db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
    }();
    app::RecordingPort port_;
    app::ZutApp app_{db::standin::standInBackend(aliases_), port_, dir_.file("MONITOR.INI")};
};

}  // namespace zut::ui
