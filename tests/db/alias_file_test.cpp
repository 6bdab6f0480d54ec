#include "db/alias_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zut::db {
namespace {

TEST(AliasFile, MapsAliasesToDirectoriesBesideTheSettings) {
    testing::TempDir dir;
    testing::writeBytes(dir.file("ZUT_ALIASES.INI"),
                        "# baze\r\nIZVOR = baze\\IZVOR\r\n\r\ncilj=/srv/zut/cilj\r\nnonsense\r\n");
    const std::string settings = dir.file("MONITOR.INI");
    EXPECT_EQ(AliasFile::besideSettings(settings), dir.file("ZUT_ALIASES.INI"));
    const AliasFile file = AliasFile::read(AliasFile::besideSettings(settings));
    EXPECT_EQ(file.aliases(), (std::vector<std::string>{"IZVOR", "cilj"}));
    EXPECT_EQ(file.locationOf("izvor"), dir.file("baze/IZVOR"));
    EXPECT_EQ(file.locationOf(" CILJ "), "/srv/zut/cilj");
    EXPECT_FALSE(file.locationOf("NIC").has_value());
    EXPECT_TRUE(AliasFile::read(dir.file("missing.ini")).entries().empty());
}

}  // namespace
}  // namespace zut::db
