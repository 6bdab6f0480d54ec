// Where an old value and a new one differ, for a report that marks the change: the longest
// common beginning and end stay plain and only the middle between them is marked. The split
// falls between whole UTF-8 characters, so a marked part never holds half of "č".
#pragma once

#include <string_view>

namespace zut::report {

// The four parts, as views into the two texts given: oldText == prefix + oldMiddle + suffix and
// newText == prefix + newMiddle + suffix. Equal texts have both middles empty; the prefix is
// taken first, so the suffix never overlaps it.
struct TextDifference {
    std::string_view prefix;
    std::string_view oldMiddle;
    std::string_view newMiddle;
    std::string_view suffix;
};

// Never fails; in text that is not valid UTF-8, a stray continuation byte stays with the
// character before it.
TextDifference differenceOf(std::string_view oldText, std::string_view newText);

}  // namespace zut::report
