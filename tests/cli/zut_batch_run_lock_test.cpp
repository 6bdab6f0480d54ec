// zut-batch runs that meet: a second refresh of a table another run is writing is refused
// before it writes anything, naming who writes it, while a refresh of another table goes on;
// and a run killed in the middle is found by the next run, which says so and ends where
// an uninterrupted run ends.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/demo_batch_fixture.h"
#include "db/oracle_session.h"

namespace zut::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kRefusedStatus = 5;  // a transfer that could not start
constexpr const char* kPrepare =
    "CONNECT VORK TORAK51 XXXXXS\r\nPREPARE DEMO_SIFRANT,DEMO_ODDELEK_OSEBA\r\n";
constexpr const char* kRefreshMaterials =
    "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_SIFRANT\r\n";
constexpr const char* kRefreshPeople =
    "CONNECT VORK TORAK51 XXXXXD\r\nREFRESH DEMO_ODDELEK_OSEBA\r\n";
// What a refresh of the materials reaches in CILJ, ids included; the audit stamps, which
// carry the time of the run, left out.
constexpr const char* kMaterials =
    "select id, code, naziv, cena, to_char(datum,'DD.MM.YYYY HH24:MI:SS'), opis "
    "from vork.demo_sifrant order by id";
constexpr const char* kDuplicateCodes =
    "select code from vork.demo_sifrant group by code having count(*) > 1";
constexpr const char* kHistory =
    "select vrstazut, napakezut from olma_util.olma_zut order by datumzut, napakezut";

class RunLockBatch : public DemoBatch {
  protected:
    void SetUp() override {}

    // The demo at `rows` rows with its general tables exported into delo/.
    void makeDemo(int rows) {
        std::ostringstream log;
        db::demo::createDemo(demo_, rows, log);
        testing::routeThroughOracleClientIfAsked(demo_ + "/ZUT_ALIASES.INI");
        ASSERT_EQ(run(kPrepare), 0) << output_;
    }

    // zut-batch with the script left running; its output goes to `outputFile`.
    std::unique_ptr<testing::BackgroundProgram> start(const std::string& script,
                                                      const std::string& text,
                                                      const std::string& outputFile) {
        testing::writeBytes(demo_ + "/" + script, text);
        return std::make_unique<testing::BackgroundProgram>(
            "cd " + testing::shellQuoted(demo_) + " && exec " +
            testing::shellQuoted(ZUT_BIN_DIR "/zut-batch") + " --ini MONITOR.INI @" + script +
            " IZVOR CILJ >" + outputFile + " 2>&1");
    }

    Rows logLines() const { return lines("log/OLMA_SYS.LOG"); }

    // Waits (at most ten seconds) until the log has `count` start lines.
    bool waitForStartLines(std::size_t count) const {
        for (int i = 0; i < 2000; ++i) {
            if (startLines().size() >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    Rows startLines() const {
        Rows found;
        for (const std::string& line : logLines()) {
            if (line.find("  ZAČETEK: ") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    static bool contains(const Rows& rows, const std::string& text) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return row.find(text) != std::string::npos;
        });
    }
};

TEST_F(RunLockBatch, RefreshOfATableAnotherRunHoldsIsRefusedBeforeItWritesAnything) {
    makeDemo(db::demo::kMinDemoRows);
    const Rows before = query("CILJ", kMaterials);
    db::TOracleSession holder(
        db::client::clientBackend(db::AliasFile::read(demo_ + "/ZUT_ALIASES.INI")));
    holder.SetLogonDatabase("CILJ");
    holder.SetLogonUsername("VORK");
    holder.SetLogonPassword(db::standin::kVorkPassword);
    holder.LogOn();
    {
        const auto held = holder.lockForRun("VORK.DEMO_SIFRANT", "uporabnik ANA, proces 7");
        EXPECT_EQ(run(kRefreshMaterials), kRefusedStatus) << output_;
        const std::string refusal = "Tabelo VORK.DEMO_SIFRANT že osvežuje " +
                                    testing::holderAsRefused("uporabnik ANA, proces 7") +
                                    "; ta prenos se ni začel.";
        EXPECT_NE(output_.find(refusal), std::string::npos) << output_;
        EXPECT_TRUE(has(logLines(), refusal));
        EXPECT_EQ(query("CILJ", kMaterials), before);
        EXPECT_EQ(query("CILJ", kHistory), Rows{});
        EXPECT_FALSE(fs::exists(demo_ + "/delo/rezultati/DEMO_SIFRANT.rez"));
        // Another table is free meanwhile.
        EXPECT_EQ(run(kRefreshPeople), 0) << output_;
    }
    // Let go, the table is refreshed as ever.
    EXPECT_EQ(run(kRefreshMaterials), 0) << output_;
    Rows history = query("CILJ", kHistory);
    std::sort(history.begin(), history.end());
    EXPECT_EQ(history, (Rows{"VORK.DEMO_ODDELEK_OSEBA|N", "VORK.DEMO_SIFRANT|N"}));
}

TEST_F(RunLockBatch, TwoRefreshesOfOneTableAtOnceLeaveNoDuplicateKeys) {
    makeDemo(1000);
    // Started together: whichever takes the table first refreshes it, the other is refused.
    auto first = start("prvi.txt", kRefreshMaterials, "prvi.out");
    auto second = start("drugi.txt", kRefreshMaterials, "drugi.out");
    std::vector<int> statuses = {first->wait(), second->wait()};
    const std::string outputs =
        testing::readBytes(demo_ + "/prvi.out") + testing::readBytes(demo_ + "/drugi.out");
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(query("CILJ", kDuplicateCodes), Rows{});
    if (statuses == std::vector<int>{0, 0}) {
        // On a busy machine one run may end before the other begins: they took turns, and the
        // second found everything equal.
        EXPECT_EQ(query("CILJ", kHistory), (Rows{"VORK.DEMO_SIFRANT|N", "VORK.DEMO_SIFRANT|N"}));
        return;
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, kRefusedStatus})) << outputs;
    EXPECT_NE(outputs.find("Tabelo VORK.DEMO_SIFRANT že osvežuje " +
                           testing::holderAsRefused("uporabnik VORK (shema VORK), računalnik ")),
              std::string::npos)
        << outputs;
    EXPECT_EQ(query("CILJ", kHistory), Rows{"VORK.DEMO_SIFRANT|N"});
}

TEST_F(RunLockBatch, RefreshesOfTwoTablesAtOnceBothArriveWhole) {
    makeDemo(1500);
    fs::copy(demo_ + "/CILJ", demo_ + "/TWIN", fs::copy_options::recursive);
    // Side by side into one database: each waits for the other's row to commit, neither is
    // refused a row.
    auto materials = start("prvi.txt", kRefreshMaterials, "prvi.out");
    auto people = start("drugi.txt", kRefreshPeople, "drugi.out");
    const int materialsStatus = materials->wait();
    const int peopleStatus = people->wait();
    const std::string outputs =
        testing::readBytes(demo_ + "/prvi.out") + testing::readBytes(demo_ + "/drugi.out");
    EXPECT_EQ(materialsStatus, 0) << outputs;
    EXPECT_EQ(peopleStatus, 0) << outputs;
    EXPECT_EQ(outputs.find("ORA-"), std::string::npos) << outputs;
    Rows history = query("CILJ", kHistory);
    std::sort(history.begin(), history.end());
    EXPECT_EQ(history, (Rows{"VORK.DEMO_ODDELEK_OSEBA|N", "VORK.DEMO_SIFRANT|N"}));

    // The same as one after the other, ids included.
    const Rows reached = query("CILJ", kMaterials);
    fs::rename(demo_ + "/CILJ", demo_ + "/SIDE");
    fs::rename(demo_ + "/TWIN", demo_ + "/CILJ");
    ASSERT_EQ(run(kRefreshPeople), 0) << output_;
    ASSERT_EQ(run(kRefreshMaterials), 0) << output_;
    EXPECT_EQ(query("CILJ", kMaterials), reached);
}

TEST_F(RunLockBatch, RunKilledMidwayIsToldByTheNextWhichEndsAsAnUninterruptedRun) {
    makeDemo(2500);
    // An uninterrupted run of a twin database gives the end state to reach.
    fs::copy(demo_ + "/CILJ", demo_ + "/TWIN", fs::copy_options::recursive);
    auto killed = start("prvi.txt", kRefreshMaterials, "prvi.out");
    ASSERT_TRUE(waitForStartLines(1));
    // Let it write a while.
    for (int i = 0; i < 2000 && lines("delo/rezultati/DEMO_SIFRANT.rez").size() < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    killed->kill(SIGKILL);
    EXPECT_EQ(killed->wait(), -1);
    // What it had done is in its result file, and its row in the history says it started.
    EXPECT_GE(lines("delo/rezultati/DEMO_SIFRANT.rez").size(), 50u);
    EXPECT_EQ(query("CILJ", kHistory), Rows{"VORK.DEMO_SIFRANT|X"});
    const std::string started = startLines().front();
    EXPECT_FALSE(contains(logLines(), "REFRESH: VORK  VORK.DEMO_SIFRANT"));

    ASSERT_EQ(run(kRefreshMaterials), 0) << output_;
    // "DD.MM.YYYY HH:MI" of the killed run's start line.
    const std::string when = started.substr(0, 16);
    const std::string told = "Prejšnji tek VORK.DEMO_SIFRANT, ki ga je " + when +
                             " začel uporabnik VORK, se ni končal";
    EXPECT_TRUE(contains(lines("delo/rezultati/DEMO_SIFRANT.rez"), told));
    EXPECT_TRUE(contains(logLines(), told));
    EXPECT_NE(output_.find(told), std::string::npos);
    // Said once: the killed run's row is failed now, so no later run finds it; the new run's
    // row is a finished one.
    EXPECT_EQ(query("CILJ", kHistory), (Rows{"VORK.DEMO_SIFRANT|D", "VORK.DEMO_SIFRANT|N"}));

    // The twin, refreshed without a kill, ends in the same rows, ids included.
    const Rows reached = query("CILJ", kMaterials);
    fs::rename(demo_ + "/CILJ", demo_ + "/KILLED");
    fs::rename(demo_ + "/TWIN", demo_ + "/CILJ");
    ASSERT_EQ(run(kRefreshMaterials), 0) << output_;
    EXPECT_EQ(query("CILJ", kMaterials), reached);
}

}  // namespace
}  // namespace zut::cli
