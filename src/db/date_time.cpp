// The calendar, and the stored and display forms of a date. Oracle's masks are in
// date_mask.cpp, numbers in oracle_number.cpp.
#include "db/date_time.h"

#include <ctime>

#include "text/trim.h"

namespace zut::db {
namespace {

// Only ASCII '0' to '9' count as digits; the locale is not consulted.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by text[pos, pos + count), all digits; -1 when one is not a digit.
int fixedDigits(std::string_view text, std::size_t pos, std::size_t count) {
    // There is no bounds check inside the loop, so callers first make sure that pos + count does
    // not exceed text.size().
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(text[i])) {
            return -1;
        }
        // "2021" builds ((2*10+0)*10+2)*10+1 = 2021, and a leading zero costs nothing, so "05" is
        // 5.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Reads minDigits to maxDigits digits at pos and moves pos past them; -1 when there are
// fewer than minDigits.
int readDigits(std::string_view text, std::size_t& pos, std::size_t minDigits,
               std::size_t maxDigits) {
    std::size_t count = 0;
    int value = 0;
    // Reading stops at the first non-digit, at maxDigits or at the end of text. With a maximum of
    // 4, "12345" yields 1234 and leaves pos at '5', where the caller then finds an unexpected
    // character.
    while (pos < text.size() && count < maxDigits && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // pos has already moved when -1 is returned, but every caller then gives up on the whole text.
    return count >= minDigits ? value : -1;
}

bool readChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

// Every parser returns through here, so range rules such as "no 31 April" live only in
// isValidDateTime.
std::optional<DateTime> validOrNothing(const DateTime& value) {
    if (isValidDateTime(value)) {
        return value;
    }
    return std::nullopt;
}

void appendTwoDigits(std::string& out, int value) {
    // value / 10 % 10 keeps only the last two digits: 7 gives "07" and 123 gives "23".
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void appendFourDigits(std::string& out, int value) {
    // 2021 is written as "20" and then "21".
    appendTwoDigits(out, value / 100);
    appendTwoDigits(out, value % 100);
}

// "D.M.YYYY", optionally followed by blanks and "H:MM" or "H:MM:SS"; each of day, month,
// hour, minute and second with one or two digits.
std::optional<DateTime> parseDottedDate(std::string_view text) {
    DateTime result;
    std::size_t pos = 0;
    result.day = readDigits(text, pos, 1, 2);
    if (result.day < 0 || !readChar(text, pos, '.')) {
        return std::nullopt;
    }
    result.month = readDigits(text, pos, 1, 2);
    if (result.month < 0 || !readChar(text, pos, '.')) {
        return std::nullopt;
    }
    // The year must have exactly four digits, so "5.3.21" fails here.
    result.year = readDigits(text, pos, 4, 4);
    if (result.year < 0) {
        return std::nullopt;
    }
    // A date without a time keeps hour, minute and second at 0, the defaults of DateTime.
    if (pos == text.size()) {
        return validOrNothing(result);
    }
    const std::size_t dateEnd = pos;
    while (pos < text.size() && text::isBlank(text[pos])) {
        ++pos;
    }
    // At least one blank must separate the date from the time. "5.3.202110:30" reads the year 2021
    // and then finds '1' with no blank, so it is refused.
    if (pos == dateEnd) {
        return std::nullopt;
    }
    result.hour = readDigits(text, pos, 1, 2);
    if (result.hour < 0 || !readChar(text, pos, ':')) {
        return std::nullopt;
    }
    result.minute = readDigits(text, pos, 1, 2);
    if (result.minute < 0) {
        return std::nullopt;
    }
    // Seconds are optional: "7:05" leaves second at 0.
    if (readChar(text, pos, ':')) {
        result.second = readDigits(text, pos, 1, 2);
        if (result.second < 0) {
            return std::nullopt;
        }
    }
    // Any character after the time rejects the whole text. parseDisplayDate trims first, so
    // trailing blanks never reach this point.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return validOrNothing(result);
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a month outside 1-12 makes the day check in isValidDateTime fail for every
    // day.
    if (month < 1 || month > 12) {
        return 0;
    }
    // Under the Gregorian rule, 2024 and 2000 are leap years and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isValidDateTime(const DateTime& value) {
    return value.year >= 1 && value.year <= 9999 && value.month >= 1 && value.month <= 12 &&
           value.day >= 1 && value.day <= daysInMonth(value.year, value.month) && value.hour >= 0 &&
           value.hour <= 23 && value.minute >= 0 && value.minute <= 59 && value.second >= 0 &&
           value.second <= 59;
}

DateTime localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r is the POSIX reentrant form. It writes into parts instead of into a shared
    // static buffer.
    localtime_r(&now, &parts);
    // std::tm counts years from 1900 and months from 0, so tm_year 121 with tm_mon 2 is March
    // 2021.
    return DateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                    parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::optional<DateTime> parseStoredDate(std::string_view text) {
    // A length of 10 is 'YYYY-MM-DD' and 19 adds ' HH:MM:SS'; no other length can match.
    if (text.size() != 10 && text.size() != 19) {
        return std::nullopt;
    }
    if (text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    DateTime result;
    // For a non-digit, fixedDigits returns -1, which validOrNothing rejects because every range
    // starts at 0 or 1.
    result.year = fixedDigits(text, 0, 4);
    result.month = fixedDigits(text, 5, 2);
    result.day = fixedDigits(text, 8, 2);
    // A 10-character text keeps its time at midnight.
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':') {
            return std::nullopt;
        }
        result.hour = fixedDigits(text, 11, 2);
        result.minute = fixedDigits(text, 14, 2);
        result.second = fixedDigits(text, 17, 2);
    }
    return validOrNothing(result);
}

std::string toStoredDate(const DateTime& value) {
    std::string out;
    // The result is 19 characters for a valid value; midnight is written as 00:00:00 instead of
    // being dropped.
    out.reserve(19);
    appendFourDigits(out, value.year);
    out += '-';
    appendTwoDigits(out, value.month);
    out += '-';
    appendTwoDigits(out, value.day);
    out += ' ';
    appendTwoDigits(out, value.hour);
    out += ':';
    appendTwoDigits(out, value.minute);
    out += ':';
    appendTwoDigits(out, value.second);
    return out;
}

bool looksLikeStoredDate(std::string_view text) {
    // The length test excludes the 10-character, date-only form that parseStoredDate also accepts.
    return text.size() == 19 && parseStoredDate(text).has_value();
}

std::string toDisplayDate(const DateTime& value) {
    std::string out;
    out.reserve(19);
    appendTwoDigits(out, value.day);
    out += '.';
    appendTwoDigits(out, value.month);
    out += '.';
    appendFourDigits(out, value.year);
    // Only exact midnight drops the time. 00:00:01 prints all three time fields.
    if (value.hour != 0 || value.minute != 0 || value.second != 0) {
        out += ' ';
        appendTwoDigits(out, value.hour);
        out += ':';
        appendTwoDigits(out, value.minute);
        out += ':';
        appendTwoDigits(out, value.second);
    }
    return out;
}

std::optional<DateTime> parseDisplayDate(std::string_view text) {
    text = text::trim(text);
    if (text.size() == 8 && fixedDigits(text, 0, 8) >= 0) {
        // Eight digits are a DBF date field (YYYYMMDD) or a display date whose dots were
        // removed (DDMMYYYY, as the analyses' files hold their dates). Both readings are
        // valid only when one of them names a year before 1300; the later year is meant.
        const auto digits = [&](std::size_t pos, std::size_t count) {
            return fixedDigits(text, pos, count);
        };
        const std::optional<DateTime> dbfDate =
            validOrNothing(DateTime{digits(0, 4), digits(4, 2), digits(6, 2), 0, 0, 0});
        const std::optional<DateTime> withoutDots =
            validOrNothing(DateTime{digits(4, 4), digits(2, 2), digits(0, 2), 0, 0, 0});
        if (dbfDate && withoutDots) {
            return dbfDate->year >= withoutDots->year ? dbfDate : withoutDots;
        }
        // This is nullopt when neither reading is a real date.
        return dbfDate ? dbfDate : withoutDots;
    }
    if (auto stored = parseStoredDate(text)) {
        return stored;
    }
    // "05032021 10:30:00" becomes "05.03.2021 10:30:00" for parseDottedDate, which also takes
    // "HH:MM" here; substr(4) carries the year, the blanks and the time.
    if (text.size() > 8 && text::isBlank(text[8]) && fixedDigits(text, 0, 8) >= 0) {
        // "DDMMYYYY HH:MM:SS": a display date with a time, its dots removed.
        std::string dotted(text.substr(0, 2));
        dotted += '.';
        dotted += text.substr(2, 2);
        dotted += '.';
        dotted += text.substr(4);
        return parseDottedDate(dotted);
    }
    // This covers "DD.MM.YYYY" and "D.M.YYYY", each with or without a time.
    return parseDottedDate(text);
}

}  // namespace zut::db
