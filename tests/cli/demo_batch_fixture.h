// zut-batch over the demo: a fresh demo per test, a script run with IZVOR as the source and
// CILJ as the target, and what the run left in the databases and files read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "db/oracle_dataset.h"
#include "dbf/txbase.h"
#include "demo/demo_setup.h"
#include "db/client/client_backend.h"
#include "db/stand-in/stand_in.h"
#include "support/oracle_route.h"
#include "support/dbf_rows.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "text/text_file.h"

namespace zut::cli {

using Rows = std::vector<std::string>;

class DemoBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ostringstream log;
        db::demo::createDemo(demo_, db::demo::kMinDemoRows, log);
        testing::routeThroughOracleClientIfAsked(demo_ + "/ZUT_ALIASES.INI");
    }

    // zut-batch from the demo's directory with a script of that text, IZVOR as the source and
    // CILJ as the target; gives its exit status.
    int run(const std::string& text, const std::string& options = "") {
        return runScript("skripta.txt", text, options + " @skripta.txt IZVOR CILJ");
    }

    // The script once for every installation of the shared database (its name begins with MU_,
    // its CONNECT line names SKUPNA); gives the exit status.
    int runShared(const std::string& text) {
        return runScript("MU_skripta.txt", text, "@MU_skripta.txt");
    }

    int runScript(const std::string& name, const std::string& text, const std::string& arguments) {
        testing::writeBytes(demo_ + "/" + name, text);
        const testing::ProgramRun batch = testing::runProgram(
            {"sh", "-c",
             "cd " + testing::shellQuoted(demo_) + " && " +
                 testing::shellQuoted(ZUT_BIN_DIR "/zut-batch") + " --ini MONITOR.INI " +
                 arguments},
            true);
        output_ = batch.output;
        return batch.exitCode;
    }

    Rows query(const std::string& alias, const std::string& sql,
               const std::string& user = "VORK",
               const std::string& password = db::standin::kVorkPassword) const {
        db::TOracleSession session(db::client::clientBackend(
            db::AliasFile::read(demo_ + "/ZUT_ALIASES.INI")));
        session.SetLogonDatabase(alias);
        session.SetLogonUsername(user);
        session.SetLogonPassword(password);
        session.LogOn();
        db::TOracleDataSet rows(session);
        rows.SetSQL(sql);
        rows.Open();
        Rows out;
        for (; !rows.Eof(); rows.Next()) {
            std::string row;
            for (int c = 0; c < rows.FieldCount(); ++c) {
                row += (c == 0 ? "" : "|") + rows.Field(c).AsString();
            }
            out.push_back(row);
        }
        return out;
    }

    // The rows of every query, one after another: what a refresh reaches in a database.
    Rows rowsOf(const Rows& queries, const std::string& alias = "CILJ") const {
        Rows all;
        for (const std::string& sql : queries) {
            for (const std::string& row : query(alias, sql)) {
                all.push_back(row);
            }
        }
        return all;
    }

    Rows lines(const std::string& file) const {
        return text::splitTextLines(text::fromCp1250(testing::readBytes(demo_ + "/" + file)));
    }

    // Rows added to a DBF file of the demo's working directory.
    void appendRows(const std::string& file,
                    const std::vector<std::map<std::string, std::string>>& rows) {
        testing::appendDbfRows(demo_ + "/delo/" + file, rows);
    }

    // A summary file's lines (napGrupe.txt of the working directory), each cut before the
    // place of a failure.
    Rows summaryLines(const std::string& file = "delo/napGrupe.txt") const {
        Rows found = lines(file);
        for (std::string& line : found) {
            line = line.substr(0, line.find(" (datoteka "));
        }
        return found;
    }

    static bool has(const Rows& rows, const std::string& line) {
        return std::find(rows.begin(), rows.end(), line) != rows.end();
    }

    // Whether a line holds `text` at `at` (the log's first line of a run has the date and
    // "  REFRESH:" before the user; further lines have 21 blanks).
    static bool startsOne(const Rows& rows, const std::string& text, std::size_t at) {
        for (const std::string& row : rows) {
            if (row.size() >= at && row.compare(at, text.size(), text) == 0) {
                return true;
            }
        }
        return false;
    }

    testing::TempDir dir_;
    std::string demo_ = dir_.file("demo");
    std::string output_;
};

}  // namespace zut::cli
