/*
 * Tests memo text on TXBase: long texts spread over several memo blocks, soft line breaks turned
 * into hard ones when written, and memo calls on a table without a memo file. A memo field holds
 * its first block number as right-aligned text. GetMemoField follows that field, while GetMemoData
 * reads from a block number given directly, so the tests can check both the numbers and the texts.
 */
#include <gtest/gtest.h>

#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

class Memo : public DbfTest {};

// Appends numbered CR LF lines until the text has at least n bytes, then cuts it to exactly n, so
// the last line may end mid-way; each line also carries high-byte characters.
std::string longText(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; text.size() < n; ++i) {
        text += "Vrstica " + std::to_string(i) + ": \xE8\x9A\x9E \xC8\x8A\x8E\r\n";
    }
    text.resize(n);
    return text;
}

TEST_F(Memo, LongTextsTravelWholeAndTheHeaderFollows) {
    const std::string p = create("M.DBF", {"NAZIV=C10", "OPIS=M"});
    const std::string first = longText(1500);   // three blocks with its end mark
    const std::string second = longText(1022);  // 1022 + 2 = exactly two blocks
    const std::string third = "kratko";
    {
        TXBase t;
        t.SetFilename(p);
        t.Open();
        for (const std::string* text : {&first, &second, &third}) {
            t.Insert();
            t.UpdateMemoData(2, *text);
            t.Post();
        }
        // The header block plus 3 + 2 + 1 blocks for the three texts gives NextBlock 7.
        EXPECT_EQ(t.GetDBTHeader().NextBlock, 1u + 3 + 2 + 1);
        const std::string memo = testing::readBytes(path("M.DBT"));
        EXPECT_EQ(readU32(&memo[0]), 7u);  // the header on disk agrees at once
        t.Insert();
        // A fourth record is posted with no memo text, so it takes no block.
        t.Post();
    }
    TXBase t;
    t.SetFilename(p);
    t.Open();
    EXPECT_EQ(t.FieldByName("OPIS"), "         1");
    EXPECT_EQ(t.GetMemoField(2), first);
    t.GotoNext();
    // The second text starts where the first one's three blocks end: 1 + 3 = 4.
    EXPECT_EQ(t.FieldByName("OPIS"), "         4");
    EXPECT_EQ(t.GetMemoField(2), second);
    t.GotoNext();
    // The third text starts at 4 + 2 = 6 and is read here by its block number, not through the
    // field.
    EXPECT_EQ(t.GetMemoData(6), third);
    t.GotoNext();
    EXPECT_EQ(t.GetMemoField(2), "");  // a record without memo text
    // Text written after reopening goes after what is there.
    t.UpdateMemoData(2, "naknadno");
    // After the reopen the new text takes block 7, the NextBlock that was on disk, and block 1
    // still reads back as `first`, so nothing earlier was overwritten.
    EXPECT_EQ(t.FieldByName("OPIS"), "         7");
    EXPECT_EQ(t.GetMemoData(1), first);
    EXPECT_EQ(t.GetMemoData(7), "naknadno");
}

TEST_F(Memo, SoftLineBreaksBecomeHardOnesButTheLetterTStaysAsItIs) {
    const std::string p = create("S.DBF", {"OPIS=M"});
    TXBase t;
    t.SetFilename(p);
    t.Open();
    t.Insert();
    t.UpdateMemoData(1,
                     "a\x8D\nb \x8D"
                     "ab");  // 0x8D is also the letter Ť
    // The pair 0x8D followed by LF becomes CR LF, while a 0x8D with no LF after it is kept
    // unchanged.
    EXPECT_EQ(t.GetMemoField(1),
              "a\r\nb \x8D"
              "ab");
}

TEST_F(Memo, TableWithoutMemoFileCannotTakeMemoText) {
    const std::string p = create("N.DBF", {"OPIS=C10"});
    TXBase t;
    ShownErrors shown;
    shown.attach(t);
    t.SetFilename(p);
    t.Open();
    t.Insert();
    t.UpdateMemoData(1, "x");
    EXPECT_EQ(t.GetMemoData(1), "");
    // Neither memo call throws on a table without a memo file; the attached ShownErrors receives
    // error 58 and then 16, and the read returns an empty string.
    EXPECT_EQ(shown.numbers(), (std::vector<int>{58, 16}));
}

}  // namespace
}  // namespace zut::dbf
