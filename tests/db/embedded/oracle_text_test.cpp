#include "db/embedded/oracle_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zut::db::embedded {
namespace {

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(OracleText, MalformedBytesCountAsCharactersAndPassThrough) {
    // a, a stray continuation byte, č, a lead byte without its continuation, z, and the first
    // two bytes of €, which count as two characters.
    const std::string text = "a\x8D\xC4\x8D\xC4z\xE2\x82";
    EXPECT_EQ(characterCount(text), 7u);
    EXPECT_EQ(upperCharacters(text), "A\x8D\xC4\x8C\xC4Z\xE2\x82");
    EXPECT_EQ(substringOfCharacters(text, 3, 2), "\xC4\x8D\xC4");
    EXPECT_EQ(substringOfCharacters(text, -1, 1), "\x82");
    EXPECT_EQ(trimCharacters(text, "\x82\xE2", false, true), "a\x8D\xC4\x8D\xC4z");
}

TEST(OracleText, EveryLetterPairOfLatinAlphabetsRoundTrips) {
    int pairs = 0;
    for (char32_t c = 0x41; c <= 0x17F; ++c) {
        const std::string letter = utf8(c);
        const std::string upper = upperCharacters(letter);
        const std::string lower = lowerCharacters(letter);
        if (upper != letter) {
            EXPECT_EQ(lowerCharacters(upper), letter) << std::hex << static_cast<int>(c);
            ++pairs;
        }
        if (lower != letter) {
            EXPECT_EQ(upperCharacters(lower), letter) << std::hex << static_cast<int>(c);
        }
    }
    // a-z, 31 small letters of Latin-1 (ÿ among them) and 61 of Latin Extended-A.
    EXPECT_EQ(pairs, 26 + 31 + 61);
}

TEST(OracleText, SlovenianLettersChangeCase) {
    EXPECT_EQ(upperCharacters("čćđšž"), "ČĆĐŠŽ");
    EXPECT_EQ(lowerCharacters("ČĆĐŠŽ"), "čćđšž");
    EXPECT_EQ(upperCharacters("€ 日本 ß ı"), "€ 日本 ß ı");  // no simple capital here
}

}  // namespace
}  // namespace zut::db::embedded
