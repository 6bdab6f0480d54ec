// The difference between an old and a new value is marked between whole characters.
#include "report/text_difference.h"

#include <gtest/gtest.h>

#include <string>

#include "report/html_run_section.h"

namespace zut::report {
namespace {

// One case: both texts and the four expected parts; prefix, one middle and suffix joined give back
// each text.
struct DifferenceCase {
    const char* what;
    std::string oldText;
    std::string newText;
    std::string prefix;
    std::string oldMiddle;
    std::string newMiddle;
    std::string suffix;
};

// Common ends are cut only between whole UTF-8 characters: č and ć share their first byte, yet
// both stay whole in the middles.
TEST(TextDifference, KeepsCommonEndsAndMarksOnlyTheMiddleOfWholeCharacters) {
    const DifferenceCase cases[] = {
        {"added at the end", "Interna klinika", "Interna klinika Ljubljana", "Interna klinika", "",
         " Ljubljana", ""},
        {"one letter in the middle", "abcXdef", "abcYdef", "abc", "X", "Y", "def"},
        {"letters sharing their first byte", "č", "ć", "", "č", "ć", ""},
        {"letters sharing their last byte", "ač", "aō", "a", "č", "ō", ""},
        {"three-byte letters sharing two bytes", "€1", "₤1", "", "€", "₤", "1"},
        {"multibyte letters kept whole in the ends", "žaba š", "žabe š", "žab", "a", "e", " š"},
        {"old empty", "", "nova", "", "", "nova", ""},
        {"new empty", "stara", "", "", "stara", "", ""},
        {"equal", "Čakalnica", "Čakalnica", "Čakalnica", "", "", ""},
        {"prefix taken before suffix", "aa", "aaa", "aa", "", "a", ""},
        {"line end inside", "prva\r\ndruga", "prva\r\ntretja", "prva\r\n", "drug", "tretj", "a"},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The prefix is taken first and the suffix only from what remains: for aa and aaa the
        // prefix takes both a's, the old text is used up, so the suffix is empty and the new
        // middle is the third a.
        const TextDifference d = differenceOf(c.oldText, c.newText);
        EXPECT_EQ(d.prefix, c.prefix);
        EXPECT_EQ(d.oldMiddle, c.oldMiddle);
        EXPECT_EQ(d.newMiddle, c.newMiddle);
        EXPECT_EQ(d.suffix, c.suffix);
    }
}

// appendValueCells appends an old and a new cell: the middle is wrapped in del or ins, the text is
// escaped, CRLF becomes <br>, an empty value shows prazno, and equal values get no mark.
TEST(TextDifference, ValueCellsMarkTheMiddleEscapedWithLineBreaks) {
    const struct {
        const char* what;
        std::string oldValue;
        std::string newValue;
        std::string cells;
    } cases[] = {
        {"quotes and ';' around a changed word", "Čakalnica; \"stara\"", "Čakalnica; \"nova\"",
         "<td class=\"old\">Čakalnica; &quot;<del>star</del>a&quot;</td>"
         "<td class=\"new\">Čakalnica; &quot;<ins>nov</ins>a&quot;</td>"},
        {"old empty", "", "  Študentska  ",
         "<td class=\"old\"><span class=\"empty\">prazno</span></td>"
         "<td class=\"new\"><ins>  Študentska  </ins></td>"},
        {"new empty, memo with two lines", "prva vrstica\r\ndruga <b>", "",
         "<td class=\"old\"><del>prva vrstica<br>druga &lt;b&gt;</del></td>"
         "<td class=\"new\"><span class=\"empty\">prazno</span></td>"},
        {"equal values are not marked", "10", "10",
         "<td class=\"old\">10</td><td class=\"new\">10</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string cells;
        // cells starts empty, so afterwards it holds exactly the two appended cells.
        appendValueCells(cells, c.oldValue, c.newValue);
        EXPECT_EQ(cells, c.cells);
    }
}

}  // namespace
}  // namespace zut::report
