/*
 * Tests ZutApp's own services with no aliases and a clock the fixture controls: the run timer,
 * messages and questions through RecordingPort, captions, preset statements and offerReview. The
 * app reads now_ through the lambda given last to its constructor, so a test moves time by adding
 * to now_.
 */
#include "app/zut_app.h"

#include <gtest/gtest.h>

#include "app/review.h"
#include "db/stand-in/stand_in.h"
#include "recording_port.h"

namespace zut::app {
namespace {

using namespace std::chrono_literals;

class App : public ::testing::Test {
  protected:
    // Starts 1000 hours past the clock's epoch, not at zero.
    std::chrono::system_clock::time_point now_ = std::chrono::system_clock::time_point{} + 1000h;
    RecordingPort port_;
    ZutApp app_{db::standin::standInBackend(db::AliasFile{}), port_, "MONITOR.INI",
                [this] { return now_; }};
};

TEST_F(App, TheRunTimerCountsTheTimeOfDayPartInWholeSeconds) {
    struct Case {
        std::chrono::milliseconds elapsed;
        int seconds;
    };
    // Fractions are dropped: 59.9 s gives 59, and 1 h 2 min 3.9 s gives 3723. Only the time of day
    // counts, so 25 h gives 3600, the whole day dropped. now_ keeps growing across rounds, but
    // uraStart restarts each one.
    const Case cases[] = {{59900ms, 59}, {1h + 2min + 3900ms, 3723}, {25h, 3600}, {0ms, 0}};
    for (const Case& c : cases) {
        app_.uraStart();
        now_ += c.elapsed;
        EXPECT_EQ(app_.uraKonec(), c.seconds);
    }
}

TEST_F(App, InformationalMessagesAreSuppressedInUnattendedRuns) {
    app_.infoMessage("prvo");
    app_.state().pAutomatika = true;
    // Dropped because pAutomatika is set, while vprasaj below still asks.
    app_.infoMessage("drugo");
    EXPECT_EQ(port_.messages, (std::vector<std::string>{"prvo"}));
    port_.answers = {kNe};
    EXPECT_EQ(app_.vprasaj("Nadaljujem?", DialogType::Warning),
              kNe);  // questions are asked in every mode
    // The answers list is now empty, so the port answers kDa.
    EXPECT_EQ(app_.vprasaj("Nadaljujem?", DialogType::Warning), kDa);
}

TEST_F(App, CaptionsFollowTheLogonKind) {
    RunState& s = app_.state();
    s.pOrgMainCaption = "OSVEŽEVANJE TABEL     Ver.1.0 (12.12.2026) ";
    s.currServer = "cilj";
    s.currUser = "vork";
    // After a logon only the server shows, upper-cased; after a connect USER@SERVER shows, and
    // with true "(MULTIUSER)" is added.
    EXPECT_EQ(app_.captionAfterLogon(), s.pOrgMainCaption + "       CILJ");
    EXPECT_EQ(app_.captionAfterConnect(false), s.pOrgMainCaption + "       VORK@CILJ");
    EXPECT_EQ(app_.captionAfterConnect(true), s.pOrgMainCaption + "       VORK@CILJ  (MULTIUSER) ");
    app_.omogociMenije(true);
    EXPECT_TRUE(port_.menus);
}

TEST_F(App, StatementsWithFixedTextsArePreset) {
    EXPECT_EQ(app_.quCol.GetSQL(),
              "select * from all_tab_columns where owner=:upor and table_name=:tabela\norder by "
              "column_id");
    EXPECT_EQ(app_.quOLMA_ZUT.GetSQL(), "select * from olma_util.olma_zut");
    // quUpdateOlma_zut is checked only by its count of SQL lines, 4.
    EXPECT_EQ(app_.quUpdateOlma_zut.SQLLines().size(), 4u);
    EXPECT_EQ(app_.quDyn.FetchRows(), 1000);
    EXPECT_TRUE(app_.state().p_prvicNaFormi);
    EXPECT_EQ(app_.state().currUserAsVork, "VORK");
}

TEST_F(App, AResultFileIsOfferedForReviewOnlyInInteractiveRuns) {
    port_.answers = {kDa};
    // The question is the caption text plus ".       PREGLED?" and CR LF; the kDa answer goes to
    // the port's showResultFile.
    offerReview(app_, "Osveževanje končano", "/delo/rezultati/SKS.rez");
    EXPECT_EQ(port_.questions,
              (std::vector<std::string>{"Osveževanje končano.       PREGLED?\r\n"}));
    app_.state().pAutomatika = true;
    // In an unattended run nothing is asked, so the count stays at 1.
    offerReview(app_, "Osveževanje končano", "/delo/rezultati/SKS.rez");
    EXPECT_EQ(port_.questions.size(), 1u);
}

}  // namespace
}  // namespace zut::app
