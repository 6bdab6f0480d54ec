// A whole file replaced through its temporary beside it: what a killed writer left is taken
// over, writers at once take turns, and a failure leaves the old file.
#include "text/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "error/zut_error.h"
#include "support/temp_dir.h"

namespace zut::text {
namespace {

// path plus ~ is the temporary beside the file. A leftover there is written over and is gone
// afterwards.
TEST(WholeFile, WhatAKilledWriterLeftIsWrittenOverAndGoes) {
    testing::TempDir dir;
    const std::string path = dir.file("ZUT_MANIFEST.json");
    testing::writeBytes(path, "old");
    testing::writeBytes(path + "~", "half of a file a killed writer never finished");
    replaceWholeFile(path, "new", "Datoteke");
    EXPECT_EQ(testing::readBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
}

// Each call reads the file inside its producer and adds one mark. Exactly 40 of each means no
// write was built on a read that another writer had already overtaken.
TEST(WholeFile, WritersAtOnceEachAddWhatTheyReadWithoutLosingAnother) {
    testing::TempDir dir;
    const std::string path = dir.file("count.txt");
    testing::writeBytes(path, "");
    const auto addMarks = [&path](char mark) {
        for (int i = 0; i < 40; ++i) {
            // This form takes a producer that builds the new text from the current file.
            replaceWholeFile(
                path,
                [&] { return std::optional<std::string>(testing::readBytes(path) + mark); },
                "Datoteke");
        }
    };
    std::thread first(addMarks, 'a');
    std::thread second(addMarks, 'b');
    first.join();
    second.join();
    const std::string marks = testing::readBytes(path);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'a'), 40);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'b'), 40);
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
}

TEST(WholeFile, NothingGivenOrAFailureLeavesTheOldFileAndNoTemporary) {
    testing::TempDir dir;
    const std::string path = dir.file("a.txt");
    testing::writeBytes(path, "old");
    // A producer that gives nothing makes the call return false and leaves the file as it was.
    EXPECT_FALSE(replaceWholeFile(path, [] { return std::optional<std::string>(); }, "Datoteke"));
    // An error thrown by the producer reaches the caller unchanged.
    EXPECT_THROW(replaceWholeFile(
                     path, []() -> std::optional<std::string> {
                         throw ZutError(ErrorKind::DamagedInput, "made none");
                     },
                     "Datoteke"),
                 ZutError);
    // Neither call above changed the file or left its temporary behind.
    EXPECT_EQ(testing::readBytes(path), "old");
    EXPECT_FALSE(std::filesystem::exists(path + "~"));
    try {
        // The directory nima does not exist, so the temporary cannot be written at all.
        replaceWholeFile(dir.file("nima/a.txt"), "x", "Datoteke");
        FAIL() << "a missing folder is an error";
    } catch (const ZutError& e) {
        // The message holds the label passed in, followed by ni mogoče zapisati, and the path.
        EXPECT_NE(std::string(e.what()).find("Datoteke ni mogoče zapisati"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("nima/a.txt"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zut::text
