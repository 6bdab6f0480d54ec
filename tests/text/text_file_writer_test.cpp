/*
 * Tests TextFileWriter. It converts each line to Windows-1250, ends it with CRLF, writes ? for
 * each character that does not fit and counts those characters. Rewrite starts the file anew,
 * Append adds to it, and flush puts the buffered lines in the file. writeTextFile writes a whole
 * list of lines and returns the same count. Failing opens or writes are InputOutput ZutErrors with
 * the path in place().file and in the message. requireWindows1250 throws the kind it is given,
 * naming the file and the character.
 */
#include "text/text_file_writer.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zut::text {
namespace {

TEST(TextFileWriter, WritesWindows1250LinesWithCrLfAndCountsWhatDoesNotFit) {
    zut::testing::TempDir dir;
    const std::string path = dir.file("izpis.txt");
    {
        TextFileWriter out(path, TextFileWriter::Mode::Rewrite);
        out.writeLine("Šifra");
        out.writeLine("€ in ✓");  // the check mark has no place in Windows-1250
        // € fits as 0x80, and ✓ is the one character that does not.
        EXPECT_EQ(out.unmappable(), 1u);
        out.close();
    }
    // Š is 0x8A, € is 0x80, and ✓ is written as ?.
    EXPECT_EQ(zut::testing::readBytes(path),
              "\x8A"
              "ifra\r\n\x80 in ?\r\n");
    // Append adds after what is there; Rewrite starts the file anew.
    TextFileWriter more(path, TextFileWriter::Mode::Append);
    more.writeLine("konec");
    more.close();
    EXPECT_EQ(zut::testing::readBytes(path),
              "\x8A"
              "ifra\r\n\x80 in ?\r\nkonec\r\n");
    // writeTextFile rewrites the file: the earlier lines are gone, the empty string becomes a bare
    // CRLF and č becomes 0xE8. It returns 0 because every character fits.
    EXPECT_EQ(writeTextFile(path, {"a", "", "č"}), 0u);
    EXPECT_EQ(zut::testing::readBytes(path), "a\r\n\r\n\xE8\r\n");
}

TEST(TextFileWriter, FlushedLinesAreInTheFileBeforeItIsClosed) {
    testing::TempDir dir;
    const std::string path = dir.file("rezultat.rez");
    TextFileWriter file(path, TextFileWriter::Mode::Rewrite);
    file.writeLine("NOVO:  CODE  Č");
    file.flush();
    // Another reader (or one after the writer was killed) sees the line already.
    EXPECT_EQ(testing::readBytes(path), "NOVO:  CODE  \xC8\r\n");
    file.close();
}

TEST(TextFileWriter, AFileThatCannotBeOpenedIsAnInputOutputErrorNamingIt) {
    zut::testing::TempDir dir;
    std::filesystem::create_directories(dir.file("mapa"));
    // One path is a directory and the other lies in a directory that does not exist; opening fails
    // in both modes.
    const std::string paths[] = {dir.file("mapa"), dir.file("ni/izpis.txt")};
    for (const std::string& path : paths) {
        for (const auto mode : {TextFileWriter::Mode::Append, TextFileWriter::Mode::Rewrite}) {
            try {
                TextFileWriter out(path, mode);
                ADD_FAILURE() << "opened " << path;
            } catch (const ZutError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
                // place().file is the path exactly as given.
                EXPECT_EQ(e.place().file, path);
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        }
        try {
            writeTextFile(path, {"a"}, "the structure file");
            ADD_FAILURE() << "wrote " << path;
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        }
    }
}

TEST(TextFileWriter, AFullDiskIsAnInputOutputErrorNamingTheFileAndTheReason) {
    // /dev/full takes the file open and refuses every byte with "No space left on device".
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    // Every write below must throw an InputOutput error naming /dev/full and the system's reason.
    const auto full = [](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "written to /dev/full";
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            EXPECT_EQ(e.place().file, "/dev/full");
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
                << e.what();
        }
    };
    full([] {
        TextFileWriter out("/dev/full", TextFileWriter::Mode::Append);
        out.writeLine("vrstica");  // buffered
        // The line is still in the buffer, so the failure comes from close.
        out.close();
    });
    full([] {
        TextFileWriter out("/dev/full", TextFileWriter::Mode::Rewrite);
        // Each line is 34 bytes with its CRLF, 340000 in all, and close is never called, so the
        // throw is expected while lines are written.
        for (int i = 0; i < 10000; ++i) {
            out.writeLine("vrstica, ki napolni medpomnilnik");  // fails once the buffer is full
        }
    });
    full([] { writeTextFile("/dev/full", {"a"}, "the structure file"); });
}

TEST(RequireWindows1250, RefusesTextWithACharacterThatDoesNotFitNamingFileAndCharacter) {
    EXPECT_NO_THROW(requireWindows1250("Čšž €", "a.str", ErrorKind::Usage));
    try {
        requireWindows1250("OK ✓", "a.str", ErrorKind::Usage);
        ADD_FAILURE();
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Usage);
        // rfind at position 0 is a starts-with check: the message begins with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("a.str: Windows-1250 cannot hold the character ", 0),
                  0u)
            << e.what();
    }
}

}  // namespace
}  // namespace zut::text
