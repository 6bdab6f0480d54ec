/*
 * Tests IniFile. It loads a Windows-1250 file and reads sections and keys regardless of case. It
 * writes values back so that every other line keeps its place, creating new files for their owner
 * only.
 */
#include "settings/ini_file.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zut::settings {
namespace {

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    testing::TempDir dir;
    testing::writeBytes(
        dir.file("MONITOR.INI"),
        "[ZUT]\r\nCURR_USER=vork\r\ncurr_save_dir = d:\\vastrel\\\xC8rke\\\r\n; comment=x\r\n"
        "[PL/SQL]\r\nCURR_LARGERB=rbbig\r\n");
    const IniFile ini = IniFile::load(dir.file("MONITOR.INI"));
    // Section and key names match in any case, and blanks around = are trimmed from the value.
    EXPECT_EQ(ini.read("zut", "Curr_User"), "vork");
    EXPECT_EQ(ini.read("ZUT", "CURR_SAVE_DIR"), "d:\\vastrel\\Črke\\");
    EXPECT_EQ(ini.read("pl/sql", "curr_largerb"), "rbbig");
    // A line starting with ; is a comment, not a key.
    EXPECT_FALSE(ini.read("ZUT", "; comment").has_value());
    EXPECT_FALSE(ini.read("ZUT", "CURR_LARGERB").has_value());
    EXPECT_EQ(ini.readString("MONITOR", "CURR_SHRANI", "N"), "N");
    // A missing file loads as empty, so readString returns its default.
    EXPECT_TRUE(IniFile::load(dir.file("NONE.INI")).readString("ZUT", "CURR_USER", "").empty());
    // Copied from Windows in lower case, it is found all the same.
    std::filesystem::rename(dir.file("MONITOR.INI"), dir.file("monitor.ini"));
    EXPECT_EQ(IniFile::load(dir.file("MONITOR.INI")).read("ZUT", "CURR_USER"), "vork");
}

TEST(IniFile, AByteOrderMarkDoesNotHideTheFirstSection) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("MONITOR.INI"),
                        "\xEF\xBB\xBF[ZUT]\r\nCURR_SAVE_DIR=/srv/\xC4\x8Drke/\r\n");
    const IniFile ini = IniFile::load(dir.file("MONITOR.INI"));
    EXPECT_TRUE(ini.found());
    EXPECT_EQ(ini.read("ZUT", "CURR_SAVE_DIR"), "/srv/črke/");
    EXPECT_FALSE(IniFile::load(dir.file("NONE.INI")).found());
}

TEST(IniFile, WritingKeepsEverythingElseAsItWas) {
    testing::TempDir dir;
    const std::string path = dir.file("MONITOR.INI");
    testing::writeBytes(
        path,
        "; ZUT settings\r\n[ZUT]\r\nCURR_USER=vork\r\nOTHER=keep me\r\n\r\n[BAZA_X]\r\nU=v\r\n");
    IniFile ini = IniFile::load(path);
    // An existing key keeps its spelling and position; only its value changes.
    ini.write("zut", "curr_user", "PELKOR");
    // A new key goes after the last key of its section, before the blank line; a new section is
    // appended at the end of the file.
    ini.write("ZUT", "CURR_SERVER", "CILJ");
    ini.write("NEW", "KEY", "Žaba");
    EXPECT_TRUE(ini.save(path).empty());
    EXPECT_EQ(testing::readBytes(path),
              "; ZUT settings\r\n[ZUT]\r\nCURR_USER=PELKOR\r\nOTHER=keep "
              "me\r\nCURR_SERVER=CILJ\r\n\r\n[BAZA_X]\r\nU=v\r\n"
              "[NEW]\r\nKEY=\x8E"
              "aba\r\n");
}

TEST(IniFile, ANewFileIsReadableByItsOwnerOnlyAndUnmappableTextIsReported) {
    testing::TempDir dir;
    const std::string path = dir.file("MONITOR.INI");
    IniFile ini;
    ini.write("ZUT", "CURR_SAVE_DIR", "/home/Жана/");
    // None of the four Cyrillic letters has a Windows-1250 byte, and each occurrence is reported,
    // so the repeated letter counts twice.
    const std::vector<char32_t> lost = ini.save(path);
    ASSERT_EQ(lost.size(), 4u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the owner may read or write the new file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace zut::settings
