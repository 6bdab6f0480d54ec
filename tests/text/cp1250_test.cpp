/*
 * Tests conversion between UTF-8 text and Windows-1250 bytes. toCp1250 gives the bytes with ? for
 * each character that cannot be held, lists those code points in unmappable, and reports
 * complete() when the list is empty.
 */
#include "text/cp1250.h"

#include <gtest/gtest.h>

namespace zut::text {
namespace {

TEST(Cp1250, SlovenianLettersMapToTheirBytesAndBack) {
    const Cp1250Text encoded = toCp1250("čšžČŠŽ ćđĆĐ €");
    EXPECT_TRUE(encoded.complete());
    EXPECT_EQ(encoded.bytes, "\xE8\x9A\x9E\xC8\x8A\x8E \xE6\xF0\xC6\xD0 \x80");
    EXPECT_EQ(fromCp1250(encoded.bytes), "čšžČŠŽ ćđĆĐ €");
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The round trip of all 256 bytes succeeds, so fromCp1250 gives every byte a character that
    // toCp1250 maps back to that same byte.
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const Cp1250Text back = toCp1250(fromCp1250(all));
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.bytes, all);
}

TEST(Cp1250, CharactersThatDoNotFitAreReplacedAndListed) {
    const Cp1250Text encoded = toCp1250("Ж a 😀 b ł");
    // ł fits as \xB3; Ж and the emoji each become ?.
    EXPECT_EQ(encoded.bytes, "? a ? b \xB3");
    ASSERT_EQ(encoded.unmappable.size(), 2u);
    EXPECT_EQ(encoded.unmappable[0], U'Ж');
    EXPECT_EQ(encoded.unmappable[1], U'😀');
    // Ж is code point 0x416, named with U+ and four hex digits.
    EXPECT_EQ(codePointName(encoded.unmappable[0]), "U+0416");
}

TEST(Cp1250, MalformedUtf8IsReportedByteByByte) {
    struct Case {
        std::string input;
        std::string bytes;
        std::size_t unmappable;
    };
    // Each byte of malformed UTF-8 gets its own ? and its own entry: the overlong C0 80 gives two,
    // and the surrogate ED A0 80 gives three.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a?b", 1},        // invalid lead byte
        {"\xC4", "?", 1},  // cut sequence at the end
        {"\xC4"
         "A",
         "?A", 1},                        // missing continuation
        {"\xC0\x80", "??", 2},            // overlong NUL
        {"\xED\xA0\x80", "???", 3},       // surrogate
        {"\xF4\x90\x80\x80", "????", 4},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        const Cp1250Text encoded = toCp1250(c.input);
        EXPECT_EQ(encoded.bytes, c.bytes) << c.bytes;
        EXPECT_EQ(encoded.unmappable.size(), c.unmappable) << c.bytes;
    }
}

}  // namespace
}  // namespace zut::text
