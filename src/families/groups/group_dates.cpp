/*
 * Strips a date's dots and its midnight time, and rebuilds the result as year, month and day for
 * comparison.
 */
#include "families/groups/group_dates.h"

#include <algorithm>

namespace zut::families {
namespace {

constexpr std::size_t kDayMonthYear = 8;  // "DDMMYYYY"
constexpr std::string_view kMidnight = "00:00:00";

// The date without its dots: "DDMMYYYY", then " HH:MI:SS" when it has a time that is not
// midnight.
std::string withoutDots(std::string_view date) {
    std::string text(date);
    std::erase(text, '.');
    // "05.03.2021 13:45:10" becomes "05032021 13:45:10", 17 characters, kept whole; with
    // "00:00:00" the text is cut to the 8 of "05032021".
    const bool timed = text.size() > kDayMonthYear + 1 &&
                       text.substr(kDayMonthYear + 1, kMidnight.size()) != kMidnight;
    text.resize(
        std::min(text.size(), timed ? kDayMonthYear + 1 + kMidnight.size() : kDayMonthYear));
    return text;
}

}  // namespace

std::string datumZaDBF(std::string_view dotted) {
    return withoutDots(dotted);
}

std::string datumZaPrimerjavo(std::string_view date) {
    const std::string plain = withoutDots(date);
    if (plain.empty()) {
        return plain;
    }
    const auto part = [&plain](std::size_t at, std::size_t length) {
        return at < plain.size() ? plain.substr(at, length) : std::string();
    };
    // From "05032021 13:45:10": "2021" + "." + "03" + "." + "05" + " 13:45:10".
    return part(4, 4) + "." + part(2, 2) + "." + part(0, 2) +
           part(kDayMonthYear, std::string::npos);
}

}  // namespace zut::families
