/*
 * Checks that a TXBase holding a DBF file open keeps every other writer out, whether that writer
 * is a second TXBase in the same process, a forked child process or DBFCreate. A refused Open
 * raises error 61 and leaves the table inactive. Once the holder closes, the same object can open
 * the file. A name given with a backslash and in another case still finds the file.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dbf/xbase_exception.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

class Locking : public DbfTest {};

TEST_F(Locking, ASecondWriterIsRefusedUntilTheFirstCloses) {
    const std::string p = createWithRows("L.DBF", {"A=C5"}, {{"ena"}});
    TXBase first;
    first.SetFilename(p);
    first.Open();
    TXBase second;
    second.SetFilename(p);
    try {
        second.Open();
        FAIL() << "no error";
    } catch (const EXBaseException& e) {
        EXPECT_EQ(e.number(), 61);
    }
    EXPECT_FALSE(second.Active());
    // Nor may the open file be created anew under its writer.
    TXBase maker;
    // DBFCreate on the held file returns false without throwing, and `first` still reads its
    // record afterwards, so the refused create left the file as it was.
    EXPECT_FALSE(maker.DBFCreate(p, {"B=C9"}));
    EXPECT_EQ(first.FieldByName("A"), "ena");
    first.Close();
    // `second` opens with its earlier failed state behind it, which shows that a refused Open
    // leaves the object reusable.
    second.Open();
    EXPECT_EQ(second.FieldByName("A"), "ena");
}

TEST_F(Locking, AnotherProcessCannotOpenTheFileForWriting) {
    const std::string p = createWithRows("P.DBF", {"A=C5"}, {{"ena"}});
    TXBase holder;
    holder.SetFilename(p);
    holder.Open();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code: 0 when Open raised error 61, 1 when it opened, and
    // 2 for any other error.
    if (child == 0) {
        int code = 0;
        try {
            TXBase t;
            t.SetFilename(p);
            t.Open();
            code = 1;
        } catch (const EXBaseException& e) {
            code = e.number() == 61 ? 0 : 2;
        }
        // _exit ends the child without running exit handlers or destructors, so the child never
        // runs the test framework's teardown.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Locking, FilesFromWindowsAreFoundWithoutRegardToCase) {
    const std::string p = createWithRows("ka000hed.dbf", {"A=C5"}, {{"ena"}});
    TXBase t;
    // The file was created in lower case, but the name is asked for with a backslash and in upper
    // case.
    t.SetFilename(dir_.path().string() + "\\KA000HED.DBF");
    t.Open();
    EXPECT_EQ(t.FieldByName("A"), "ena");
}

}  // namespace
}  // namespace zut::dbf
