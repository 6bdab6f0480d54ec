#include "login/kript.h"

#include <gtest/gtest.h>

#include "login/stored_password_text.h"
#include "settings/ini_file.h"
#include "support/temp_dir.h"

namespace zut::login {
namespace {

TEST(TKript, ScramblingGivesFifteenCodesAndUnscramblingTheCapitalsBack) {
    const std::u16string scrambled = TKript::kriptiraj(u"CILJ", u"VORK", u"torak51");
    ASSERT_EQ(scrambled.size(), 15u);
    EXPECT_EQ(TKript::deKriptiraj(u"CILJ", u"VORK", scrambled), u"TORAK51");
    // 16 characters: the first 15 come back, in capitals.
    EXPECT_EQ(TKript::deKriptiraj(u"CILJ", u"VORK",
                                  TKript::kriptiraj(u"CILJ", u"VORK", u"abcdefghijklmnop")),
              u"ABCDEFGHIJKLMNO");
    // The key is in capitals, so the case of alias and user does not matter.
    EXPECT_EQ(TKript::kriptiraj(u"cilj", u"vork", u"x"), TKript::kriptiraj(u"CILJ", u"VORK", u"x"));
    EXPECT_TRUE(TKript::kriptiraj(u"CILJ", u"VORK", u"").empty());
}

TEST(TKript, FollowsTheScramblingRuleToTheCode) {
    // Alias "AB", user "UV": k = "V" "A" "U" "B" -> "VAUB"; K = "VAUBVAUBVAUBVAU".
    // Position 1: d = +(-7) ... offsets start at the second entry; x = 'V' ^ '('.
    const std::u16string s = TKript::kriptiraj(u"AB", u"UV", u"P");
    const unsigned x1 = u'V' ^ u'(';
    EXPECT_EQ(static_cast<unsigned>(s[0]), ((u'P' - 7u) & 0xFFFF) ^ x1);
    const unsigned x15 = u'U' ^ u'@';
    EXPECT_EQ(static_cast<unsigned>(s[14]),
              ((u' ' + 41u) & 0xFFFF) ^ x15);  // position 15 uses the first offset
}

TEST(StoredPasswords, EveryCodeRoundTripsThroughTheSettingsFile) {
    testing::TempDir dir;
    const std::string path = dir.file("MONITOR.INI");
    const TKript kript(path);
    for (const std::string password : {"TORAK51", "zelo-dolgo-geslo1", "čšž", "a b"}) {
        kript.shraniGeslo("cilj", "vork", "", password);
        std::string expected;
        for (char c : std::string(password).substr(0, 15)) {
            expected += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        }
        EXPECT_EQ(kript.vzemiGeslo("CILJ", "VORK"), expected) << password;
    }
    EXPECT_TRUE(kript.vzemiGeslo("CILJ", "NIHCE").empty());
    kript.shraniGeslo("cilj", "", "", "*");  // "*": nothing is written
    kript.shraniGeslo("cilj", "", "", "x");  // no user: the key is "*****"
    const settings::IniFile ini = settings::IniFile::load(path);
    EXPECT_TRUE(ini.read("BAZA_CILJ", "*****").has_value());
}

TEST(StoredPasswords, ValuesWrittenAsTheyAreElsewhereReadRight) {
    // A scrambled value of printable Windows-1250 characters, as another installation wrote it.
    const std::u16string scrambled = TKript::kriptiraj(u"X", u"AB", u"Q");
    const std::string stored = encodeStoredPassword(scrambled);
    EXPECT_EQ(decodeStoredPassword(stored), scrambled);
    const std::u16string awkward = {0x0001, 0xD800, 0xFFFF, u'A', u' '};
    const std::string escaped = encodeStoredPassword(awkward);
    EXPECT_EQ(escaped, "~x0001D800FFFF00410020");
    EXPECT_EQ(decodeStoredPassword(escaped), awkward);
    EXPECT_EQ(decodeStoredPassword("~x12"), u"~x12");  // no escape after all: read as it stands
}

}  // namespace
}  // namespace zut::login
