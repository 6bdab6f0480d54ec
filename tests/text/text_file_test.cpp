/*
 * Tests that decodeTextFile reads bytes as Windows-1250 unless they start with the UTF-8 byte
 * order mark, and that a file that cannot be read is an InputOutput ZutError naming it.
 */
#include "text/text_file.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "error/zut_error.h"
#include "support/temp_dir.h"

namespace zut::text {
namespace {

// A mark counts only at offset 0. Later, its three bytes decode as three Windows-1250 characters,
// and after a mark, bytes that are no UTF-8 fall back to Windows-1250.
TEST(DecodeTextFile, ReadsWindows1250AndTakesAFileWithAByteOrderMarkAsUtf8) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"TABELA=VORK.\x8A"
         "IFRANT",
         "TABELA=VORK.ŠIFRANT"},
        {"\xEF\xBB\xBFTABELA=VORK.\xC5\xA0IFRANT", "TABELA=VORK.ŠIFRANT"},
        {"\xEF\xBB\xBF", ""},
        // A mark before text that is no UTF-8 is dropped; the rest is Windows-1250.
        {"\xEF\xBB\xBF\x8A"
         "ifra",
         "Šifra"},
        // Only at the very start is it a mark.
        {"A\xEF\xBB\xBF", "Aď»ż"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeTextFile(c.bytes), c.text) << c.bytes;
    }
}

TEST(ReadTextFile, AMissingOrUnreadableFileIsAnInputOutputErrorNamingIt) {
    zut::testing::TempDir dir;
    const std::string missing = dir.file("nima.txt");
    // For a missing file the IfExists form gives an empty optional, while for a directory (the
    // last check) it throws.
    EXPECT_FALSE(readTextFileIfExists(missing, "Datoteka").has_value());
    std::filesystem::create_directories(dir.file("mapa"));
    for (const std::string& path : {missing, dir.file("mapa")}) {
        try {
            readTextFile(path, "Datoteka skripte");
            ADD_FAILURE() << "read " << path;
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            // The path appears in parentheses after the word datoteka.
            EXPECT_NE(std::string(e.what()).find("(datoteka " + path + ")"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(readTextFileIfExists(dir.file("mapa"), "Datoteka"), ZutError);
}

}  // namespace
}  // namespace zut::text
