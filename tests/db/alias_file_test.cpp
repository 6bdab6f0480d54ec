/*
 * Checks how an alias file is read. Each NAME = value line maps an alias, looked up without regard
 * to case or outer blanks, to one of two things: a directory resolved against the file's own
 * directory, or an Oracle connect string given after an oracle: prefix. Comment lines, blank lines
 * and lines without '=' give no alias, and a missing file reads as empty. A leading byte order
 * mark is skipped. The oracle_client line names a client library instead of an alias. whyNotFound
 * words a failed lookup differently when the file itself is missing.
 */
#include "db/alias_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zut::db {
namespace {

TEST(AliasFile, MapsAliasesToDirectoriesBesideTheSettings) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("ZUT_ALIASES.INI"),
                        "# baze\r\nIZVOR = baze\\IZVOR\r\n\r\ncilj=/srv/zut/cilj\r\nnonsense\r\n");
    const std::string settings = dir.file("MONITOR.INI");
    // besideSettings swaps only the file name, so the alias file is looked for in the settings
    // file's directory.
    EXPECT_EQ(AliasFile::besideSettings(settings), dir.file("ZUT_ALIASES.INI"));
    const AliasFile file = AliasFile::read(AliasFile::besideSettings(settings));
    // Aliases keep their written case and file order; the '#' line, the blank line and 'nonsense'
    // add none.
    EXPECT_EQ(file.aliases(), (std::vector<std::string>{"IZVOR", "cilj"}));
    // The backslash becomes a separator and the relative path is taken from the alias file's
    // directory, while an absolute path is returned as written.
    EXPECT_EQ(file.locationOf("izvor"), dir.file("baze/IZVOR"));
    EXPECT_EQ(file.locationOf(" CILJ "), "/srv/zut/cilj");
    EXPECT_FALSE(file.locationOf("NIC").has_value());
    EXPECT_TRUE(AliasFile::read(dir.file("missing.ini")).entries().empty());
}

TEST(AliasFile, AnAliasNamesAnOracleDatabaseByItsConnectStringAndTheClientLineIsNoAlias) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("ZUT_ALIASES.INI"),
                        "PROD = oracle:PRODTNS\r\nTEST = ORACLE: //db1:1521/test \r\n"
                        "IZVOR = IZVOR\r\noracle_client = client/libclntsh.so\r\n");
    const AliasFile file = AliasFile::read(dir.file("ZUT_ALIASES.INI"));
    EXPECT_EQ(file.aliases(), (std::vector<std::string>{"PROD", "TEST", "IZVOR"}));
    EXPECT_EQ(file.connectStringOf("prod"), "PRODTNS");
    EXPECT_EQ(file.connectStringOf("TEST"), "//db1:1521/test");
    // A connect-string alias has no location, and a directory alias has no connect string, so
    // callers can tell the two kinds apart.
    EXPECT_FALSE(file.locationOf("PROD").has_value());
    EXPECT_FALSE(file.connectStringOf("IZVOR").has_value());
    EXPECT_EQ(file.locationOf("IZVOR"), dir.file("IZVOR"));
    // The client library path is resolved like a directory alias, relative to the alias file.
    EXPECT_EQ(file.clientLibrary(), dir.file("client/libclntsh.so"));
}

TEST(AliasFile, ADatabaseDirectoryIsFoundWhateverTheCaseItIsWrittenIn) {
    testing::TempDir dir;
    // On disk the directory is spelled Baze/Izvor, so the lookup must return that spelling rather
    // than the file's BAZE\IZVOR.
    std::filesystem::create_directories(dir.file("Baze/Izvor"));
    testing::writeBytes(dir.file("ZUT_ALIASES.INI"), "IZVOR = BAZE\\IZVOR\r\n");
    EXPECT_EQ(AliasFile::read(dir.file("ZUT_ALIASES.INI")).locationOf("IZVOR"),
              dir.file("Baze/Izvor"));
}

TEST(AliasFile, AByteOrderMarkDoesNotHideTheFirstAliasAndAnUnknownOneIsExplained) {
    testing::TempDir dir;
    const std::string path = dir.file("ZUT_ALIASES.INI");
    testing::writeBytes(path, "\xEF\xBB\xBFIZVOR = /srv/izvor\r\n");
    const AliasFile file = AliasFile::read(path);
    EXPECT_EQ(file.locationOf("IZVOR"), "/srv/izvor");
    EXPECT_EQ(file.whyNotFound("CILJ"), "alias CILJ ni v datoteki " + path);
    EXPECT_EQ(AliasFile::read(dir.file("nima.ini")).whyNotFound("CILJ"),
              "alias CILJ ni znan: datoteka seznama baz " + dir.file("nima.ini") + " ne obstaja");
}

}  // namespace
}  // namespace zut::db
