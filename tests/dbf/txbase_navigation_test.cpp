/*
 * Tests record navigation on TXBase: pointer moves and their Bof, Eof and LastRec flags, errors
 * for out-of-range records, closed tables and missing files, when edits reach the disk, the move
 * and append events, and Seek. Record numbers run from 0 (before the first record) through 1..n to
 * n + 1 past the last, where the record buffer is blank. Some errors are only shown to an attached
 * ShownErrors while others are thrown as EXBaseException, and each test checks which path its
 * error takes. The Seek tests run twice: once with an OnChanging handler and once without.
 */
#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

class Navigation : public DbfTest {
  protected:
    // Records 1..n with KODA "K1".."Kn"; record 7 and record 9 repeat the code of record 5.
    std::string tenRecords() {
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= 10; ++i) {
            // Records 7 and 9 get code "K5", which gives the Seek tests three matches for one
            // code.
            rows.push_back(
                {std::to_string(i), (i == 7 || i == 9) ? "K5" : "K" + std::to_string(i)});
        }
        return createWithRows("N.DBF", {"ST=N5", "KODA=C5"}, rows);
    }
    void open(TXBase& t, const std::string& p) {
        t.SetFilename(p);
        t.Open();
    }
};

TEST_F(Navigation, EmptyTableIsAtItsEndAtOnceAndStaysThereSilently) {
    const std::string p = create("E.DBF", {"A=C5"});
    TXBase t;
    ShownErrors shown;
    shown.attach(t);
    open(t, p);
    // An empty table stands on record 1 with Eof already set. GotoNext neither moves past it nor
    // reports anything.
    EXPECT_EQ(t.Recno(), 1u);
    EXPECT_TRUE(t.Eof());
    t.GotoNext();
    t.GotoNext();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.Recno(), 1u);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(Navigation, PointerMovesAsTheFlagsSay) {
    const std::string p = tenRecords();
    TXBase t;
    open(t, p);
    EXPECT_EQ(t.RecordCount(), 10u);
    EXPECT_EQ(t.Recno(), 1u);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.FieldByName("KODA"), "K1");
    t.GotoNext();
    EXPECT_FALSE(t.Bof());
    // GotoEOF stops on the last record (10) with LastRec true but Eof false; only the next
    // GotoNext reaches 11 and sets Eof.
    t.GotoEOF();
    EXPECT_EQ(t.Recno(), 10u);
    EXPECT_TRUE(t.LastRec());
    EXPECT_FALSE(t.Eof());
    t.GotoNext();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.Recno(), 11u);
    EXPECT_EQ(t.FieldByName("KODA"), "");
    // Past the end, a further GotoNext keeps Recno at 11.
    t.GotoNext();
    EXPECT_EQ(t.Recno(), 11u);
    t.GotoBOF();
    // GotoPrev from record 1 reaches 0, where Bof is set and the buffer is blank, and a second
    // GotoPrev stays at 0.
    t.GotoPrev();
    EXPECT_EQ(t.Recno(), 0u);
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.FieldByName("KODA"), "");
    t.GotoPrev();
    EXPECT_EQ(t.Recno(), 0u);
    t.GotoRecord(4);
    EXPECT_EQ(t.FieldByName("ST"), "    4");
}

TEST_F(Navigation, OutOfRangeRecordEndsAtTheEndWithError3) {
    const std::string p = tenRecords();
    TXBase t;
    ShownErrors shown;
    shown.attach(t);
    open(t, p);
    // Both 25 and -3 land past the end at 11. Each is reported to the listener as error 3 rather
    // than thrown, and the message names the record asked for.
    t.GotoRecord(25);
    EXPECT_EQ(t.Recno(), 11u);
    t.GotoRecord(-3);
    EXPECT_EQ(t.Recno(), 11u);
    EXPECT_EQ(shown.numbers(), (std::vector<int>{3, 3}));
    EXPECT_EQ(shown.texts[0],
              "ERROR:3 *\rReadARecord     : OUT OF RANGE   Rec # 25\r on File " + p);
}

TEST_F(Navigation, ClosedTableRaisesError50) {
    TXBase t;
    t.SetFilename(path("X.DBF"));
    try {
        // On a closed table a move throws error 50 instead of only showing it, and so do Insert,
        // Post, RefreshRecord and DBFZap.
        t.GotoNext();
        FAIL() << "no error";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), 50);
        EXPECT_EQ(std::string(e.what()),
                  "ERROR:50 *\rDBase3 FILE NOT OPEN \r on File " + path("X.DBF"));
    }
    EXPECT_THROW(t.Insert(), EXBaseException);
    EXPECT_THROW(t.Post(), EXBaseException);
    EXPECT_THROW(t.RefreshRecord(), EXBaseException);
    EXPECT_THROW(t.DBFZap(0), EXBaseException);
}

TEST_F(Navigation, OpeningAMissingFileRaisesError60) {
    TXBase t;
    t.SetFilename(path("NIC"));
    try {
        // SetFilename adds ".DBF" to a name without an extension, so the message names NIC.DBF.
        t.Open();
        FAIL() << "no error";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), 60);
        EXPECT_EQ(
            std::string(e.what()),
            "ERROR:60 *\rDBF FILE NOT EXISTING ; OPEN impossible \r on File " + path("NIC.DBF"));
    }
    EXPECT_FALSE(t.Active());
}

TEST_F(Navigation, OpenTwiceCloseTwiceAndRenameWhileOpenAreRefusedSilently) {
    const std::string p = tenRecords();
    TXBase t;
    ShownErrors shown;
    shown.attach(t);
    open(t, p);
    // The second Open, the rename while open and the second Close are each refused without
    // throwing. The listener sees 0, 1 and 20 in that order, and the file name stays p.
    t.Open();
    t.SetFilename(path("OTHER"));
    EXPECT_EQ(t.Filename(), p);
    t.Close();
    t.Close();
    EXPECT_EQ(shown.numbers(), (std::vector<int>{0, 1, 20}));
    // Once the table is closed, renaming works and gets the .DBF extension added.
    t.SetFilename(path("OTHER"));
    EXPECT_EQ(t.Filename(), path("OTHER.DBF"));
}

TEST_F(Navigation, HeaderOnDiskCountsEveryAppendAtOnce) {
    const std::string p = create("A.DBF", {"A=C5"});
    TXBase t;
    open(t, p);
    for (std::uint32_t n = 1; n <= 3; ++n) {
        t.Insert();
        t.PutFieldByName("A", "x" + std::to_string(n));
        // Each Insert writes the new count to the header on disk at once, before any Close.
        EXPECT_EQ(headerOnDisk(p).NumRecords, n);
    }
    t.Close();
    const THeader h = headerOnDisk(p);
    EXPECT_EQ(h.NumRecords, 3u);
    EXPECT_EQ(h.LastUpdated, todayYmd());
    // 32 header bytes + 33 for the one field descriptor and its terminator + 3 records of 6 bytes
    // (flag + 5) gives 83.
    EXPECT_EQ(testing::readBytes(p).size(), 32u + 33 + 3 * 6);  // cut back to the records; no 0x1A
}

TEST_F(Navigation, ChangesReachTheFileOnMovesAppendsAndCloseOnlyWithAutoUpdate) {
    const std::string p = tenRecords();
    {
        TXBase t;
        open(t, p);
        t.PutFieldByName("KODA", "MOVED");
        t.GotoNext();  // written before the move
        t.PutFieldByName("KODA", "APPND");
        t.Insert();  // written before the append
        t.PutFieldByName("KODA", "CLOSE");
        t.Close();  // written at close
    }
    {
        TXBase t;
        open(t, p);
        EXPECT_EQ(t.FieldByName("KODA"), "MOVED");
        t.GotoNext();
        EXPECT_EQ(t.FieldByName("KODA"), "APPND");
        t.GotoEOF();
        EXPECT_EQ(t.FieldByName("KODA"), "CLOSE");
        // With AutoUpDate off, a change is dropped when the pointer moves. GotoPrev reloads record
        // 1 from disk, which still holds "MOVED".
        t.SetAutoUpDate(false);
        t.GotoBOF();
        t.PutFieldByName("KODA", "LOST");
        t.GotoNext();
        t.GotoPrev();
        EXPECT_EQ(t.FieldByName("KODA"), "MOVED");
    }
}

TEST_F(Navigation, EventsAreAskedAndTold) {
    const std::string p = tenRecords();
    TXBase t;
    open(t, p);
    int appended = 0;
    bool allowMoves = false;
    t.SetOnAppended([&](TXBase& sender) {
        EXPECT_EQ(&sender, &t);
        ++appended;
    });
    // The handler sets `allowed`. While allowMoves is false, GotoRecord(5) leaves the pointer on
    // record 1.
    t.SetOnChanging([&](TXBase&, bool& allowed) { allowed = allowMoves; });
    t.GotoRecord(5);
    EXPECT_EQ(t.Recno(), 1u);
    allowMoves = true;
    t.GotoRecord(5);
    EXPECT_EQ(t.Recno(), 5u);
    // Insert fires OnAppended once with the table as sender and lands past the old last record, at
    // 11.
    t.Insert();
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(t.Recno(), 11u);
}

// Seek behaves alike whether or not someone listens to moves (two ways through the code).
class SeekTest : public Navigation, public ::testing::WithParamInterface<bool> {
  protected:
    // With the parameter true, an OnChanging handler that allows every move is installed. Both
    // runs expect the same results.
    void prepare(TXBase& t) {
        open(t, tenRecords());
        if (GetParam()) {
            t.SetOnChanging([](TXBase&, bool& allowed) { allowed = true; });
        }
        t.SetSearchField("KODA");
    }
};

TEST_P(SeekTest, SearchesForwardFromAfterTheCurrentRecord) {
    TXBase t;
    prepare(t);
    EXPECT_EQ(t.Seek("K1", false), -1);  // record 1 is current and never compared
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.Seek("K2", false), -1);  // still at the end
    // GotoRecord(0) puts the pointer before the first record, so a forward Seek compares record 1
    // first.
    t.GotoRecord(0);
    EXPECT_EQ(t.Seek("K1", false), 1);
    EXPECT_EQ(t.Seek("K5", false), 5);
    EXPECT_EQ(t.FieldByName("ST"), "    5");
    EXPECT_EQ(t.Seek("K5", false), 7);  // record 5 is not found again
    EXPECT_EQ(t.Seek("K5", false), 9);
    EXPECT_EQ(t.Seek("K5", false), -1);
    // A failed Seek returns -1 and leaves the pointer past the end at 11.
    EXPECT_EQ(t.Recno(), 11u);
    EXPECT_EQ(t.Seek("K1", true), 1);   // from the start, record 1 included
    EXPECT_EQ(t.Seek("k2", true), -1);  // case matters
    t.GotoRecord(0);
    EXPECT_EQ(t.Seek("", false), -1);  // the blank buffer at the end is no record
}

TEST_P(SeekTest, WritesTheChangedRecordBeforeSearching) {
    TXBase t;
    prepare(t);
    t.GotoRecord(3);
    t.PutFieldByName("KODA", "NOVA");
    // Record 3's change is unposted, yet a Seek from the start finds "NOVA" there, because the
    // record is written before the search reads the file.
    EXPECT_EQ(t.Seek("NOVA", true), 3);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMoveEvents, SeekTest, ::testing::Bool());

TEST_F(Navigation, SeekNeedsAnExistingField) {
    TXBase t;
    open(t, tenRecords());
    // A field name that does not exist throws and leaves the search field empty, so a later Seek
    // throws too.
    EXPECT_THROW(t.SetSearchField("NIC"), EXBaseException);
    EXPECT_EQ(t.SearchField(), "");
    EXPECT_THROW(t.Seek("K1", false), EXBaseException);
}

TEST_F(Navigation, RefusedMovesEndASearchInsteadOfLoopingForever) {
    TXBase t;
    open(t, tenRecords());
    t.SetSearchField("KODA");
    t.SetOnChanging([](TXBase&, bool& allowed) { allowed = false; });
    // A handler that refuses every move makes Seek return -1 instead of retrying the same record
    // forever.
    EXPECT_EQ(t.Seek("K5", false), -1);
}

}  // namespace
}  // namespace zut::dbf
