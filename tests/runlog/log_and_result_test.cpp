/*
 * Checks that DajVLog appends CRLF-ended lines to a log whose name comes from its LogPlace, that
 * it throws when the log directory is missing, and that it tells a failed write through the show
 * callback instead of throwing. Also checks that a result file is made anew under a rezultati
 * subdirectory, starting with its title line. A failed write to a result file must raise an
 * InputOutput ZutError naming the file. Every test works in its own temporary directory and reads
 * the written bytes back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runlog/log_file.h"
#include "runlog/result_file.h"
#include "error/zut_error.h"
#include "support/temp_dir.h"

namespace zut::runlog {
namespace {

TEST(DajVLog, TheFirstWriteCreatesTheFileWithExactlyTheLines) {
    testing::TempDir dir;
    std::vector<std::string> shown;
    const auto show = [&](const std::string& text) { shown.push_back(text); };
    // With false the log is OLMA_SYS.LOG in the directory; with true, as below, it is ZUT_
    // followed by the name, joined to the directory as given, backslash included.
    const LogPlace single{dir.path().string() + "/", "VORK", false};
    // Returns 0 when every character could be written; the two-byte UTF-8 ž of the input comes out
    // as the single byte shown, and each line gets CRLF.
    EXPECT_EQ(DajVLog({"12.03.2024 Osveževanje KA000HED", "Novih: 3"}, single, show), 0u);
    EXPECT_EQ(testing::readBytes(dir.file("OLMA_SYS.LOG")),
              "12.03.2024 Osve\x9E"
              "evanje KA000HED\r\nNovih: 3\r\n");
    DajVLog({"druga"}, single, show);  // appended
    EXPECT_EQ(testing::readBytes(dir.file("OLMA_SYS.LOG")),
              "12.03.2024 Osve\x9E" "evanje KA000HED\r\nNovih: 3\r\ndruga\r\n");
    const LogPlace several{dir.path().string() + "\\", "VORK2", true};
    EXPECT_EQ(logFileName(several), dir.path().string() + "\\ZUT_VORK2.LOG");
    EXPECT_EQ(DajVLog({"Жаба"}, several, show), 4u);  // counted, written as '?'
    EXPECT_EQ(testing::readBytes(dir.file("ZUT_VORK2.LOG")), "????\r\n");
    // Writes that succeed show nothing through the callback.
    EXPECT_TRUE(shown.empty());
}

TEST(DajVLog, AMissingLogDirectoryEndsTheTransfer) {
    testing::TempDir dir;
    const LogPlace nowhere{dir.file("nima/"), "VORK", false};
    // A missing directory is thrown as std::runtime_error, while a failed write below is only
    // shown and the transfer goes on.
    EXPECT_THROW(DajVLog({"x"}, nowhere, [](const std::string&) {}), std::runtime_error);
}

// A log and a result file on a full disk (/dev/full behind their names): the log's failure is
// told with its reason and the transfer goes on; the result file's ends the run naming it.
TEST(LogAndResult, AFullDiskIsToldWithTheFileAndTheReason) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    testing::TempDir dir;
    // Every write through this link fails with no space left on the device.
    std::filesystem::create_symlink("/dev/full", dir.file("OLMA_SYS.LOG"));
    std::vector<std::string> shown;
    DajVLog({"vrstica"}, LogPlace{dir.path().string() + "/", "VORK", false},
            [&](const std::string& text) { shown.push_back(text); });
    ASSERT_EQ(shown.size(), 1u);
    // rfind at position 0 checks that the message starts with this text followed by the log's
    // path.
    EXPECT_EQ(shown[0].rfind("Napaka pri pisanju v: " + dir.file("OLMA_SYS.LOG"), 0), 0u);
    EXPECT_NE(shown[0].find("No space left on device"), std::string::npos) << shown[0];

    std::filesystem::create_directory(dir.file("rezultati"));
    std::filesystem::create_symlink("/dev/full", dir.file("rezultati/SKS.rez"));
    // The failure may surface at open, at writeLine or at close; whichever it is must throw naming
    // SKS.rez and the system's reason.
    try {
        TextFile result = openResultFile(dir.path().string() + "/", "SKS", "Naslov");
        result.writeLine("zavrnjena vrstica");
        result.close();
        ADD_FAILURE() << "a result file was written to a full disk";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(e.what()).find("SKS.rez"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos);
    }
}

TEST(ResultFile, IsMadeAnewBelowRezultatiWithItsTitle) {
    testing::TempDir dir;
    const std::string directory = dir.path().string() + "/";
    {
        TextFile first = openResultFile(directory, "SKS", "Prvi");
        first.writeLine("vrstica");
        first.close();
    }
    TextFile second = openResultFile(directory, "SKS", "Rezultati osveževanja");
    second.close();
    // The rezultati part takes the separator the directory ends with, here a backslash.
    EXPECT_EQ(resultFileName("d:\\izvoz\\", "KA000HED"), "d:\\izvoz\\rezultati\\KA000HED.rez");
    // The second open made the file anew, so only its own title line remains and the first file's
    // line is gone.
    EXPECT_EQ(testing::readBytes(dir.file("rezultati/SKS.rez")),
              "Rezultati osve\x9E"
              "evanja\r\n");
}

}  // namespace
}  // namespace zut::runlog
