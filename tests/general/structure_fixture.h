// A stand-in database with VORK logged on and the main window core over it, for the tests of
// structure files, DBF structures and structure building. Each test gets its own directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/oracle_query.h"
#include "db/client/client_backend.h"
#include "db/stand-in/stand_in.h"
#include "support/oracle_route.h"
#include "dbf/txbase.h"
#include "support/temp_dir.h"

namespace zut::general {

class StructureFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.osOracle.SetLogonDatabase("BAZA");
        app_.osOracle.SetLogonUsername("VORK");
        app_.osOracle.SetLogonPassword(db::standin::kVorkPassword);
        app_.osOracle.LogOn();
        app_.state().currSaveDir = dir_.path().string() + "/";
    }

    void sql(const std::string& statement) {
        db::TOracleQuery query(app_.osOracle);
        query.SetSQL(statement);
        query.Execute();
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
        testing::routeThroughOracleClientIfAsked(dir_.file("ZUT_ALIASES.INI"));
        return db::AliasFile::read(dir_.file("ZUT_ALIASES.INI"));
    }();
    app::RecordingPort port_;
    app::ZutApp app_{db::client::clientBackend(aliases_), port_, dir_.file("MONITOR.INI")};
};

}  // namespace zut::general
