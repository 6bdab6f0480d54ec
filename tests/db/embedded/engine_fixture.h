// An embedded database with the users VORK, PELKOR and OLMA_UTIL in a temporary directory,
// an alias file naming it BAZA, and a session logged on as VORK.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/alias_file.h"
#include "db/database_error.h"
#include "db/embedded/embedded_backend.h"
#include "db/embedded/embedded_database.h"
#include "db/embedded/sqlite_handle.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "support/temp_dir.h"

namespace zut::db::embedded {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string directory = dir_.file("BAZA");
        EmbeddedDatabase::create(directory);
        EmbeddedDatabase::createUser(directory, "VORK", "geslo1");
        EmbeddedDatabase::createUser(directory, "PELKOR", "geslo2");
        EmbeddedDatabase::createUser(directory, "OLMA_UTIL", "geslo3");
        testing::writeBytes(dir_.file(kAliasFileName),
                            "BAZA = BAZA\r\nDRUGA = BAZA\r\nbaza = BAZA\r\n");
        backend_ = std::make_shared<EmbeddedBackend>(AliasFile::read(dir_.file(kAliasFileName)));
        session_ = std::make_unique<TOracleSession>(backend_);
        logOn("VORK", "geslo1");
    }

    void logOn(const std::string& user, const std::string& password) {
        session_->SetLogonDatabase("BAZA");
        session_->SetLogonUsername(user);
        session_->SetLogonPassword(password);
        session_->LogOn();
    }

    // Runs statements without rows.
    void execute(const std::string& sql) {
        TOracleQuery q(*session_);
        q.SetSQL(sql);
        q.Execute();
    }

    // The first column of every row, as text.
    std::vector<std::string> column(const std::string& sql) {
        TOracleDataSet ds(*session_);
        ds.SetSQL(sql);
        ds.Open();
        std::vector<std::string> values;
        for (; !ds.Eof(); ds.Next()) {
            values.push_back(ds.Field(0).AsString());
        }
        return values;
    }

    // The message of the error a statement raises, or "" when it runs.
    std::string errorOf(const std::string& sql) {
        try {
            execute(sql);
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return {};
    }

    testing::TempDir dir_;
    std::shared_ptr<EmbeddedBackend> backend_;
    std::unique_ptr<TOracleSession> session_;
};

}  // namespace zut::db::embedded
