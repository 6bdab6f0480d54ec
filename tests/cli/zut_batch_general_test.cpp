// zut-batch over the demo's general tables: the structure files, DBFs and script that
// `zut-tool demo` writes, exported from IZVOR and refreshed in CILJ as an administrator runs
// them, and checked in CILJ, the result files, the log and the run history.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "support/hand_edit.h"
#include "support/log_lines.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "demo/demo_setup.h"
#include "db/client/client_backend.h"
#include "db/stand-in/stand_in.h"
#include "support/oracle_route.h"
#include "dbf/txbase.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::cli {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Exports the three tables from IZVOR into delo/, as the first half of the demo script does.
constexpr const char* kPrepareScript =
    "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE KR031ORG,DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";
constexpr const char* kRefreshScript =
    "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";
constexpr const char* kMaterials =
    "select code, naziv, cena, to_char(datum,'DD.MM.YYYY HH24:MI:SS'), opis "
    "from vork.demo_sifrant where code like 'M%' order by code";
constexpr const char* kPeople = "select * from vork.demo_oddelek_oseba order by id";

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

std::string logLine(const std::string& table, const std::string& counters) {
    return today() + "  REFRESH: VORK  VORK." + table + "  " + counters;
}

class GeneralBatch : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ostringstream log;
        db::demo::createDemo(demo_, db::demo::kMinDemoRows, log);
        testing::routeThroughOracleClientIfAsked(path("ZUT_ALIASES.INI"));
    }

    std::string path(const std::string& name) const { return demo_ + "/" + name; }

    // Runs zut-batch from the demo's directory with the script's text (or a script of the
    // demo's own when the text is empty), IZVOR as source and CILJ as destination.
    void run(const std::string& script, const std::string& text, bool checkOnly = false,
             int exitStatus = 0, const std::string& tags = "") {
        if (!text.empty()) {
            testing::writeBytes(path(script), text);
        }
        const testing::ProgramRun batch = testing::runProgram(
            {"sh", "-c",
             "cd " + testing::shellQuoted(demo_) + " && " +
                 testing::shellQuoted(ZUT_BIN_DIR "/zut-batch") + " --ini MONITOR.INI " +
                 (checkOnly ? "--check-only " : "") + "@" + script + " IZVOR CILJ" +
                 (tags.empty() ? "" : " " + tags)},
            true);
        ASSERT_EQ(batch.exitCode, exitStatus) << script << ":\n" << batch.output;
    }

    std::unique_ptr<db::TOracleSession> logOn(const std::string& alias) const {
        auto session = std::make_unique<db::TOracleSession>(
            db::client::clientBackend(db::AliasFile::read(path("ZUT_ALIASES.INI"))));
        session->SetLogonDatabase(alias);
        session->SetLogonUsername("VORK");
        session->SetLogonPassword(db::standin::kVorkPassword);
        session->LogOn();
        return session;
    }

    // Every row of a query, its columns joined by '|'.
    Lines rows(const std::string& alias, const std::string& sql) const {
        auto session = logOn(alias);
        db::TOracleDataSet query(*session);
        query.SetSQL(sql);
        query.Open();
        Lines result;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            for (int i = 0; i < query.FieldCount(); ++i) {
                row += (i > 0 ? "|" : "") + query.Field(i).AsString();
            }
            result.push_back(row);
        }
        return result;
    }

    std::string value(const std::string& alias, const std::string& sql) const {
        const Lines found = rows(alias, sql);
        return found.empty() ? "(no row)" : found.front();
    }

    void execute(const std::string& alias, const std::string& sql) const {
        auto session = logOn(alias);
        db::TOracleQuery statement(*session);
        statement.SetSQL(sql);
        statement.Execute();
        session->Commit();
    }

    // A result or log file's lines, as UTF-8.
    Lines lines(const std::string& name) const {
        const std::string text = text::fromCp1250(testing::readBytes(path(name)));
        Lines result;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            result.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return result;
    }

    // Changes one field of the DBF record whose CODE is `code`, as a person does by hand.
    void editDbf(const std::string& name, const std::string& code, const std::string& field,
                 const std::string& text) const {
        testing::editedByHand(path(name));
        dbf::TXBase table;
        table.SetFilename(path(name));
        table.Open();
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            if (zut::text::trimRight(table.GetFieldByName("CODE")) == code) {
                table.PutFieldByName(field, text);
                table.Post();
                table.Close();
                return;
            }
        }
        FAIL() << name << " has no row " << code;
    }

    testing::TempDir dir_;
    const std::string demo_ = dir_.file("demo");
};

TEST_F(GeneralBatch, TheDemoScriptBringsNewAndChangedRowsAndASecondRunFindsAllEqual) {
    run("splosne.txt", "");
    EXPECT_EQ(
        lines("delo/rezultati/DEMO_ODDELEK_OSEBA.rez"),
        (Lines{"TABELA :VORK.DEMO_ODDELEK_OSEBA", "NOVO:  CODE  OS000002", "POPR:  CODE  OS000003",
               "             NAME  staro:mag. Špela Čuk  novo:mag. Špela Korošec", "",
               "POPR:  CODE  OS000006", "             SIFRA031  staro:7  novo:6", "",
               "NOVO:  CODE  OS000008", "POPR:  CODE  OS000009",
               "             NAME  staro:dr. Tjaša Hribar  novo:dr. Tjaša Kralj", ""}));
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")),
              (Lines{logLine("DEMO_SIFRANT", "INS:2  UPD:3  ERR:"),
                     logLine("DEMO_ODDELEK_OSEBA", "INS:2  UPD:3  ERR:")}));
    // New, changed and equal materials alike now hold the source's values, the large text and
    // the date included.
    EXPECT_EQ(rows("CILJ", kMaterials), rows("IZVOR", kMaterials));
    // A person's department is CILJ's row of the same code, not IZVOR's id; the person of a
    // department CILJ lacks (NEV) is skipped.
    const std::string department =
        "select o.sifra031||'='||k.sifra031 from vork.demo_oddelek_oseba o, vork.kr031org k "
        "where o.code='OS000002' and k.code_031='KIR'";
    EXPECT_EQ(value("CILJ", department), "3=3");
    EXPECT_EQ(value("IZVOR", department), "2=2");
    EXPECT_EQ(value("CILJ", "select count(*) from vork.demo_oddelek_oseba where code='OS000005'"),
              "0");
    // Outside replication mode the audit trigger stamps what the import changed.
    EXPECT_EQ(value("CILJ",
                    "select to_char(datumipl,'DD.MM.YYYY') from vork.demo_sifrant "
                    "where code='M000003'"),
              today());
    EXPECT_EQ(rows("CILJ", "select vrstazut, napakezut from olma_util.olma_zut order by vrstazut"),
              (Lines{"VORK.DEMO_ODDELEK_OSEBA|N", "VORK.DEMO_SIFRANT|N"}));

    run("splosne.txt", "");
    EXPECT_EQ(lines("delo/rezultati/DEMO_SIFRANT.rez"), Lines{"TABELA :VORK.DEMO_SIFRANT"});
    const Lines log = testing::withoutStartLines(lines("log/OLMA_SYS.LOG"));
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], logLine("DEMO_SIFRANT", "INS:  UPD:  ERR:"));
    EXPECT_EQ(log[3], logLine("DEMO_ODDELEK_OSEBA", "INS:  UPD:  ERR:"));
}

// Through the Oracle client, the connection lost in the middle of an import: the row being
// written is not in the target, the run ends at once saying why, its history row stays
// unfinished, and the next run closes it, says so and brings the rest.
TEST_F(GeneralBatch, AConnectionLostInTheMiddleOfAnImportEndsItAndTheNextRunBringsTheRest) {
    testing::routeThroughOracleClient(path("ZUT_ALIASES.INI"));
    run("izvoz.txt", kPrepareScript);
    const std::string refresh = "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n";
    // The history row's insert is the first write of the run, the first new material the second.
    ::setenv("ZUT_STAND_IN_LOSE_CONNECTION_AT", "3", 1);
    run("uvoz.txt", refresh, false, 1);
    ::unsetenv("ZUT_STAND_IN_LOSE_CONNECTION_AT");
    const std::string log = testing::readBytes(path("log/OLMA_SYS.LOG"));
    EXPECT_NE(text::fromCp1250(log).find("Baza ne sprejme nobene vrstice več, prenos se konča: "
                                         "ORA-03113: end-of-file on communication channel"),
              std::string::npos)
        << log;
    const Lines result = lines("delo/rezultati/DEMO_SIFRANT.rez");
    const auto lost = std::find_if(result.begin(), result.end(), [](const std::string& line) {
        return line.find("ORA-03113") != std::string::npos;
    });
    ASSERT_NE(lost, result.end());
    EXPECT_NE(lost->find("(datoteka " + path("delo/DEMO_SIFRANT.DBF") + ", zapis "),
              std::string::npos)
        << *lost;
    EXPECT_NE(lost->find("CODE (M000003)"), std::string::npos) << *lost;
    // The new row before the loss arrived; the change being written did not.
    EXPECT_EQ(value("CILJ", "select count(*) from vork.demo_sifrant where code='M000002'"), "1");
    EXPECT_EQ(value("CILJ", "select naziv from vork.demo_sifrant where code='M000003'"),
              "Rokavice nitrilne, vel. L (staro)");
    EXPECT_NE(text::fromCp1250(log).find("REFRESH: VORK  VORK.DEMO_SIFRANT  INS:1  UPD:  ERR:1"),
              std::string::npos)
        << log;
    // The history row stays unfinished; the next run closes it as failed and says so.
    EXPECT_EQ(value("CILJ", "select napakezut from olma_util.olma_zut"), "X");

    run("uvoz.txt", refresh);
    EXPECT_EQ(rows("CILJ", kMaterials), rows("IZVOR", kMaterials));
    EXPECT_EQ(rows("CILJ", "select napakezut from olma_util.olma_zut order by napakezut"),
              (Lines{"D", "N"}));
    EXPECT_NE(text::fromCp1250(testing::readBytes(path("log/OLMA_SYS.LOG")))
                  .find("Prejšnji tek VORK.DEMO_SIFRANT, ki ga je "),
              std::string::npos);
}

TEST_F(GeneralBatch, ACheckOnlyRunReportsWhatARefreshWritesAndWritesNothing) {
    const Lines materials = rows("CILJ", kMaterials);
    const Lines people = rows("CILJ", kPeople);
    run("splosne.txt", "", true);
    EXPECT_EQ(rows("CILJ", kMaterials), materials);
    EXPECT_EQ(rows("CILJ", kPeople), people);
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")),
              (Lines{logLine("DEMO_SIFRANT", "INS:  UPD:  ERR:"),
                     logLine("DEMO_ODDELEK_OSEBA", "INS:  UPD:  ERR:")}));
    const Lines checked = lines("delo/rezultati/DEMO_SIFRANT.rez");
    EXPECT_GT(checked.size(), 5u);
    // A check is no refresh: the history, from which replication exports date their rows,
    // stays as it was.
    EXPECT_EQ(rows("CILJ", "select vrstazut from olma_util.olma_zut"), Lines{});

    run("splosne.txt", "");
    EXPECT_EQ(lines("delo/rezultati/DEMO_SIFRANT.rez"), checked);
    EXPECT_NE(rows("CILJ", kMaterials), materials);
}

TEST_F(GeneralBatch, UnmarkedRowsAreOnlyReportedAndARefusedInsertLeavesItsNumberToTheNext) {
    run("priprava.txt", kPrepareScript);
    // Without the mark a new and a changed material are compared and reported, not written.
    editDbf("delo/DEMO_SIFRANT.DBF", "M000002", "POPRAVI", "");
    editDbf("delo/DEMO_SIFRANT.DBF", "M000003", "POPRAVI", "");
    // A person without a name: CILJ refuses the insert (NAME is NOT NULL).
    editDbf("delo/DEMO_ODDELEK_OSEBA.DBF", "OS000002", "NAME", "");
    const std::string firstNumber =
        value("CILJ", "select nvl(max(id),0)+1 from vork.demo_oddelek_oseba");
    const std::string oldName =
        value("CILJ", "select naziv from vork.demo_sifrant where code='M000003'");

    run("osvezi.txt", kRefreshScript, false, 6);
    const Lines materials = lines("delo/rezultati/DEMO_SIFRANT.rez");
    EXPECT_EQ(materials.at(1), "NOVO:  CODE  M000002");
    EXPECT_EQ(materials.at(2), "POPR:  CODE  M000003");
    EXPECT_EQ(value("CILJ", "select count(*) from vork.demo_sifrant where code='M000002'"), "0");
    EXPECT_EQ(value("CILJ", "select naziv from vork.demo_sifrant where code='M000003'"), oldName);
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")),
              (Lines{logLine("DEMO_SIFRANT", "INS:1  UPD:2  ERR:"),
                     logLine("DEMO_ODDELEK_OSEBA", "INS:1  UPD:3  ERR:1")}));
    EXPECT_EQ(value("CILJ", "select count(*) from vork.demo_oddelek_oseba where code='OS000002'"),
              "0");
    // The number drawn for the refused row goes to the next new one.
    EXPECT_EQ(value("CILJ", "select id from vork.demo_oddelek_oseba where code='OS000008'"),
              firstNumber);
    EXPECT_EQ(rows("CILJ", "select vrstazut, napakezut from olma_util.olma_zut order by vrstazut"),
              (Lines{"VORK.DEMO_ODDELEK_OSEBA|D", "VORK.DEMO_SIFRANT|N"}));
}

TEST_F(GeneralBatch, APriceThatIsNoNumberRefusesItsRowAndTheNextTableStillRuns) {
    run("priprava.txt", kPrepareScript);
    editDbf("delo/DEMO_SIFRANT.DBF", "M000002", "CENA", "abc");
    run("osvezi.txt", kRefreshScript, false, 6);  // the run ends, telling of the refused row
    EXPECT_EQ(value("CILJ", "select count(*) from vork.demo_sifrant where code='M000002'"), "0");
    const Lines materials = lines("delo/rezultati/DEMO_SIFRANT.rez");
    EXPECT_NE(
        std::find(materials.begin(), materials.end(),
                  "NAPAKA: VORK.DEMO_SIFRANT  'abc' is not a valid floating point value "
                  "(datoteka " +
                      path("delo/DEMO_SIFRANT.DBF") + ", zapis 2, polje CENA, vrednost 'abc')"),
        materials.end())
        << materials.size();
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")),
              (Lines{logLine("DEMO_SIFRANT", "INS:1  UPD:3  ERR:1"),
                     logLine("DEMO_ODDELEK_OSEBA", "INS:2  UPD:3  ERR:")}));
    EXPECT_EQ(rows("CILJ", "select vrstazut, napakezut from olma_util.olma_zut order by vrstazut"),
              (Lines{"VORK.DEMO_ODDELEK_OSEBA|N", "VORK.DEMO_SIFRANT|D"}));
}

TEST_F(GeneralBatch, ATableNamedInSmallLettersAndAPathInCapitalsAreFound) {
    run("priprava.txt", kPrepareScript);
    // The parser gives a conditional line's path in capitals; files made on this machine keep
    // their own case.
    std::string directory = path("delo/");
    std::transform(directory.begin(), directory.end(), directory.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    run("osvezi.txt",
        "CONNECT VORK TORAK51 XXXXXD\r\nrefresh demo_sifrant\r\n/SIF_REFRESH DEMO_ODDELEK_OSEBA " +
            directory + "\r\n",
        false, 0, "SIF");
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")),
              (Lines{logLine("DEMO_SIFRANT", "INS:2  UPD:3  ERR:"),
                     logLine("DEMO_ODDELEK_OSEBA", "INS:2  UPD:3  ERR:")}));
}

TEST_F(GeneralBatch, MaximumNumberingGivesTheNewDepartmentsTheNextIds) {
    run("oddelki.txt",
        "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE KR031ORG\r\n"
        "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH KR031ORG\r\n");
    EXPECT_EQ(testing::withoutStartLines(lines("log/OLMA_SYS.LOG")), Lines{logLine("KR031ORG", "INS:2  UPD:2  ERR:")});
    EXPECT_EQ(rows("CILJ",
                   "select code_031, sifra031 from vork.kr031org where code_031 in ('NEV','DER') "
                   "order by sifra031"),
              (Lines{"NEV|12", "DER|13"}));
}

TEST_F(GeneralBatch, ReplicationBringsOnlyRowsChangedSinceTheLastRefreshWithTheTriggersOff) {
    run("osvezi.txt",
        "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT\r\n"
        "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n");
    // IZVOR's audit trigger dates the change after that refresh.
    execute("IZVOR",
            "update vork.demo_sifrant set naziv='Epruveta za serum, 5 ml' where code='M000005'");
    const std::string stamp =
        "select to_char(datumipl,'DD.MM.YYYY HH24:MI:SS')||' '||user_ipl from vork.demo_sifrant "
        "where code='M000005'";
    const std::string before = value("CILJ", stamp);
    for (const char* file : {"DEMO_SIFRANT.str", "DEMO_SIFRANT.DBF", "DEMO_SIFRANT.DBT"}) {
        fs::copy_file(path(std::string("delo/") + file), path(std::string("repl/") + file));
    }

    // The last refresh is read from CILJ's history, where the refresh above left it.
    run("replikacija.txt",
        "CONNECT VORK TORAK51 XXXXXD\r\nREPLIKACIJA\r\nCONNECT VORK TORAK51 XXXXXS\r\n"
        "PREPARE DEMO_SIFRANT\r\nCONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n");
    dbf::TXBase exported;
    exported.SetFilename(path("repl/DEMO_SIFRANT.DBF"));
    exported.Open();
    EXPECT_EQ(exported.RecordCount(), 1u);
    exported.Close();
    EXPECT_EQ(lines("repl/rezultati/DEMO_SIFRANT.rez"),
              (Lines{"TABELA :VORK.DEMO_SIFRANT", "POPR:  CODE  M000005",
                     "             NAZIV  staro:Epruveta za serum z gelom, 5 ml  novo:Epruveta za "
                     "serum, 5 ml",
                     ""}));
    EXPECT_EQ(testing::withoutStartLines(lines("repl/log/OLMA_SYS.LOG")), Lines{logLine("DEMO_SIFRANT", "INS:  UPD:1  ERR:")});
    EXPECT_EQ(value("CILJ", "select naziv from vork.demo_sifrant where code='M000005'"),
              "Epruveta za serum, 5 ml");
    EXPECT_EQ(value("CILJ", stamp), before);
}

}  // namespace
}  // namespace zut::cli
