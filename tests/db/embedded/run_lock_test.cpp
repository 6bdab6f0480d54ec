// The run lock of an embedded database: one holder per name whichever logon or process asks,
// the holder named to whoever is refused, and the lock freed when its holder lets it go or
// dies; a holder that died leaves its record for the next.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/embedded/engine_fixture.h"
#include "db/embedded/file_run_lock.h"

namespace zut::db::embedded {
namespace {

class RunLockTest : public EngineTest {
  protected:
    // A second logon to the same database, as a second run would have.
    std::unique_ptr<TOracleSession> otherLogon() {
        auto other = std::make_unique<TOracleSession>(backend_);
        other->SetLogonDatabase("BAZA");
        other->SetLogonUsername("VORK");
        other->SetLogonPassword("geslo1");
        other->LogOn();
        return other;
    }
};

TEST_F(RunLockTest, SecondHolderOfTheSameNameIsRefusedWithTheHolderNamed) {
    const auto held = session_->lockForRun("VORK.KA000HED", "uporabnik A, proces 1");
    const auto other = otherLogon();
    try {
        other->lockForRun("VORK.KA000HED", "uporabnik B, proces 2");
        FAIL() << "the second holder was let in";
    } catch (const RunLockHeld& refused) {
        EXPECT_EQ(refused.holder(), "uporabnik A, proces 1");
        EXPECT_THAT(refused.what(), ::testing::HasSubstr("VORK.KA000HED"));
        EXPECT_THAT(refused.what(), ::testing::HasSubstr("uporabnik A, proces 1"));
    }
    // The same logon is refused too: a run is one holder, not one logon.
    EXPECT_THROW(session_->lockForRun("VORK.KA000HED", "C"), RunLockHeld);
}

TEST_F(RunLockTest, DifferentNamesAreHeldSideBySide) {
    const auto first = session_->lockForRun("VORK.KA000HED", "A");
    const auto second = otherLogon()->lockForRun("VORK.KG000SS0", "B");
    EXPECT_TRUE(first->abandonedRecord().empty());
    EXPECT_TRUE(second->abandonedRecord().empty());
}

TEST_F(RunLockTest, ReleasedWhenItsObjectDiesAndLeavesNoRecord) {
    auto held = session_->lockForRun("VORK.KA000HED", "A");
    // Per-row commits and rollbacks of the run keep it.
    session_->Commit();
    session_->Rollback();
    EXPECT_THROW(otherLogon()->lockForRun("VORK.KA000HED", "B"), RunLockHeld);
    held.reset();
    const auto next = otherLogon()->lockForRun("VORK.KA000HED", "B");
    EXPECT_EQ(next->abandonedRecord(), "");
}

TEST_F(RunLockTest, FreedWhenItsProcessIsKilledAndItsRecordLeftForTheNext) {
    const std::string directory = dir_.file("BAZA");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only holds the lock, and tells that it does; it touches no database.
        FileRunLock held(directory, "VORK.KA000HED", "uporabnik A, proces otroka");
        [[maybe_unused]] const ssize_t told = ::write(ready[1], "1", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_THROW(session_->lockForRun("VORK.KA000HED", "B"), RunLockHeld);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto next = session_->lockForRun("VORK.KA000HED", "B");
    EXPECT_EQ(next->abandonedRecord(), "uporabnik A, proces otroka");
}

TEST(RunLockFile, NamesBecomeFileNamesWithoutPathCharacters) {
    EXPECT_EQ(FileRunLock::fileOf("/baza", "VORK.KA000HED"), "/baza/locks/VORK.KA000HED.lock");
    EXPECT_EQ(FileRunLock::fileOf("/baza", "VORK/../X Y"), "/baza/locks/VORK_.._X_Y.lock");
}

}  // namespace
}  // namespace zut::db::embedded
