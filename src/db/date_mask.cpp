// Oracle's to_date and to_char masks for dates (declared in date_time.h).
//
// A mask is first cut into elements; reading and writing then walk the same list. Reading
// follows Oracle's rules for converting text to a date without the FX modifier: the
// program's own texts rely on them, for instance a date typed as "05032021 13:45:10" for
// the mask 'DD.MM.YYYY HH24:MI:SS'.
#include <array>
#include <vector>

#include "db/database_error.h"
#include "db/date_time.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::db {
namespace {

// FillMode and ExactMode neither read nor write text. Separator and Literal are copied on output
// and matched on input.
enum class Element {
    Separator,  // punctuation or a blank, matched loosely
    Literal,    // "quoted text"
    Day,
    Month,
    MonthAbbreviation,
    MonthName,
    Year,           // YYYY
    ShortYear,      // YY
    RoundYear,      // RR
    LongRoundYear,  // RRRR
    Hour24,
    Hour12,
    Minute,
    Second,
    Meridian,  // AM, PM, A.M., P.M.
    WeekDay,
    WeekDayAbbreviation,
    WeekDayName,
    FillMode,
    ExactMode,
};

// One element of a split mask. For keywords, text keeps the mask's own letters, such as "Mon", so
// writing can copy their case.
struct MaskPart {
    Element element;
    std::string text;  // the mask's own letters (for their case), or the literal text
};

struct Keyword {
    std::string_view name;
    Element element;
};

// Longer names first, so that "MONTH" is not taken for "MON" followed by "TH".
constexpr std::array kKeywords{
    Keyword{"HH24", Element::Hour24},
    Keyword{"HH12", Element::Hour12},
    Keyword{"HH", Element::Hour12},
    Keyword{"YYYY", Element::Year},
    Keyword{"RRRR", Element::LongRoundYear},
    Keyword{"YY", Element::ShortYear},
    Keyword{"RR", Element::RoundYear},
    Keyword{"MONTH", Element::MonthName},
    Keyword{"MON", Element::MonthAbbreviation},
    Keyword{"MM", Element::Month},
    Keyword{"MI", Element::Minute},
    Keyword{"DAY", Element::WeekDayName},
    Keyword{"DY", Element::WeekDayAbbreviation},
    Keyword{"DD", Element::Day},
    Keyword{"D", Element::WeekDay},
    Keyword{"SS", Element::Second},
    Keyword{"A.M.", Element::Meridian},
    Keyword{"P.M.", Element::Meridian},
    Keyword{"AM", Element::Meridian},
    Keyword{"PM", Element::Meridian},
    Keyword{"FM", Element::FillMode},
    Keyword{"FX", Element::ExactMode},
};

constexpr std::array<std::string_view, 12> kEnglishMonths{
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Slovenian names are accepted only when reading; formatWithMask always writes the English names.
constexpr std::array<std::string_view, 12> kSlovenianMonths{
    "JANUAR", "FEBRUAR", "MAREC",     "APRIL",   "MAJ",      "JUNIJ",
    "JULIJ",  "AVGUST",  "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER"};
// Monday comes first, matching index 0 of weekDayIndex. These names are used for output only,
// since reading accepts any word for DAY and DY.
constexpr std::array<std::string_view, 7> kEnglishWeekDays{
    "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Every mask failure is a DatabaseError with an Oracle-style message, so callers treat it like an
// error from the database.
[[noreturn]] void fail(const char* message) {
    throw DatabaseError(message);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters of a word in the text: ASCII letters and every byte of a UTF-8 character, so
// that "četrtek" reads as one word.
bool isWordByte(char c) {
    return isLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

// pos must not exceed text.size(), or the unsigned subtraction wraps. Every caller keeps pos
// within the text.
bool startsWithIgnoringCase(std::string_view text, std::size_t pos, std::string_view prefix) {
    return text.size() - pos >= prefix.size() &&
           text::equalsIgnoringAsciiCase(text.substr(pos, prefix.size()), prefix);
}

// The mask is cut left to right. Quoted text becomes one Literal, and each other non-alphanumeric
// character becomes its own Separator. Letters take the first keyword of kKeywords that matches
// without regard to case. For example, 'DD.MM.YYYY' gives Day, Separator ".", Month, Separator "."
// and Year. An unclosed quote, or a letter or digit that starts no keyword (a "Q", a "5"), raises
// ORA-01821.
std::vector<MaskPart> splitMask(std::string_view mask) {
    std::vector<MaskPart> parts;
    std::size_t pos = 0;
    while (pos < mask.size()) {
        const char c = mask[pos];
        if (c == '"') {
            const std::size_t end = mask.find('"', pos + 1);
            if (end == std::string_view::npos) {
                fail("ORA-01821: date format not recognized");
            }
            // The quotes themselves are dropped; an empty pair gives an empty literal.
            parts.push_back({Element::Literal, std::string(mask.substr(pos + 1, end - pos - 1))});
            pos = end + 1;
            continue;
        }
        if (!isLetter(c) && !isDigit(c)) {
            parts.push_back({Element::Separator, std::string(1, c)});
            ++pos;
            continue;
        }
        bool known = false;
        for (const Keyword& keyword : kKeywords) {
            if (startsWithIgnoringCase(mask, pos, keyword.name)) {
                parts.push_back(
                    {keyword.element, std::string(mask.substr(pos, keyword.name.size()))});
                pos += keyword.name.size();
                known = true;
                break;
            }
        }
        if (!known) {
            fail("ORA-01821: date format not recognized");
        }
    }
    return parts;
}

// ---- Reading -------------------------------------------------------------------------

bool isTimeElement(Element element) {
    // Only these fields may be missing when the text ends early; see read.
    switch (element) {
        case Element::Hour24:
        case Element::Hour12:
        case Element::Minute:
        case Element::Second:
        case Element::Meridian: return true;
        default: return false;
    }
}

// These are the elements that consume input through readElement. FM and FX are passed over when
// reading, so FX has no effect here.
bool readsText(Element element) {
    return element != Element::Separator && element != Element::Literal &&
           element != Element::FillMode && element != Element::ExactMode;
}

// 1-12 for a Slovenian or English month name, in full or by its first three letters.
int monthFromName(std::string_view word) {
    // "mar" gives 3 from either list, "maj" gives 5 and "avgust" gives 8. A word that matches
    // nothing, including an empty one or one with UTF-8 letters, gives 0, which month() reports as
    // ORA-01843.
    for (std::size_t i = 0; i < 12; ++i) {
        for (std::string_view name : {kEnglishMonths[i], kSlovenianMonths[i]}) {
            if (text::equalsIgnoringAsciiCase(word, name) ||
                text::equalsIgnoringAsciiCase(word, name.substr(0, 3))) {
                return static_cast<int>(i) + 1;
            }
        }
    }
    return 0;
}

// A two-digit year of RR: 00-49 in this century, 50-99 in the last.
int roundYear(int twoDigits) {
    // For example, 49 gives 2049 and 50 gives 1950.
    return twoDigits < 50 ? 2000 + twoDigits : 1900 + twoDigits;
}

// Walks the mask parts once over one text, advancing pos_ and filling the fields. year_, month_
// and day_ stay -1 when the mask lacks them, and assemble then fills them from today or with 1.
// Hour, minute and second default to 0.
class MaskReader {
  public:
    explicit MaskReader(std::string_view text) : text_(text) {}

    DateTime read(const std::vector<MaskPart>& parts);

  private:
    void readElement(Element element);
    int number(std::size_t maxDigits, std::size_t* digitsRead = nullptr);
    std::string_view word();
    void month();
    void meridian();
    void literal(std::string_view expected);
    void skipSeparators();
    DateTime assemble() const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int year_ = -1;
    int month_ = -1;
    int day_ = -1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    bool twelveHourClock_ = false;
    bool afternoon_ = false;
};

// Trace "05032021 13:45:10" with 'DD.MM.YYYY HH24:MI:SS'. DD takes "05", the "." skips nothing, MM
// takes "03", YYYY takes "2021", the blank is skipped, then 13, 45 and 10 are read. With the same
// mask "31.12.2021" ends at the year and reads as midnight, but "31.12" fails at YYYY with
// ORA-01840.
DateTime MaskReader::read(const std::vector<MaskPart>& parts) {
    for (const MaskPart& part : parts) {
        if (part.element == Element::Separator) {
            skipSeparators();
        } else if (part.element == Element::Literal) {
            literal(part.text);
        } else if (readsText(part.element)) {
            if (pos_ == text_.size()) {
                // Time fields may be left off the end of the text; date fields may not.
                if (!isTimeElement(part.element)) {
                    fail("ORA-01840: input value not long enough for date format");
                }
                continue;
            }
            readElement(part.element);
        }
    }
    // Leftover text fails here, for example "05.03.2021 13" read with 'DD.MM.YYYY'.
    if (pos_ != text_.size()) {
        fail("ORA-01830: date format picture ends before converting entire input string");
    }
    return assemble();
}

void MaskReader::readElement(Element element) {
    switch (element) {
        case Element::Day:
            // Only 1-31 is checked here. Whether the day exists in its month is checked in
            // assemble, once the month and year are known.
            day_ = number(2);
            if (day_ < 1 || day_ > 31) {
                fail("ORA-01847: day of month must be between 1 and last day of month");
            }
            break;
        case Element::Month:
        case Element::MonthAbbreviation:
        case Element::MonthName: month(); break;
        // YYYY reads one to four digits, so "21" becomes year 21, not 2021.
        case Element::Year: year_ = number(4); break;
        case Element::ShortYear:
        case Element::RoundYear:
        case Element::LongRoundYear: {
            // A year given in full is taken as it is, whatever the element says; but in a
            // longer run of digits ("0503211345" for DDMMYYHH24MI) it has two.
            std::size_t run = 0;
            while (pos_ + run < text_.size() && isDigit(text_[pos_ + run])) {
                ++run;
            }
            std::size_t digits = 0;
            // For RR, "05.03.99" has a run of two digits and gives 1999, while YY gives 2099.
            // "05.03.2021" reads four digits and keeps 2021. For "0503211345" with DDMMRRHH24MI,
            // the run "211345" has six digits, so only "21" is taken (2021) and "1345" is left for
            // the hour and minute.
            const int value = number(run > 4 ? 2 : 4, &digits);
            if (digits > 2) {
                year_ = value;
            } else {
                year_ = element == Element::ShortYear ? 2000 + value : roundYear(value);
            }
            break;
        }
        case Element::Hour24:
            hour_ = number(2);
            if (hour_ > 23) {
                fail("ORA-01850: hour must be between 0 and 23");
            }
            // The last hour element read decides the clock. A meridian changes the hour only after
            // HH or HH12.
            twelveHourClock_ = false;
            break;
        case Element::Hour12:
            hour_ = number(2);
            if (hour_ < 1 || hour_ > 12) {
                fail("ORA-01849: hour must be between 1 and 12");
            }
            twelveHourClock_ = true;
            break;
        case Element::Minute:
            minute_ = number(2);
            if (minute_ > 59) {
                fail("ORA-01851: minutes must be between 0 and 59");
            }
            break;
        case Element::Second:
            second_ = number(2);
            if (second_ > 59) {
                fail("ORA-01852: seconds must be between 0 and 59");
            }
            break;
        case Element::Meridian: meridian(); break;
        case Element::WeekDay:
            // D is checked only for its range; it is not compared with the date.
            if (const int weekDay = number(1); weekDay < 1 || weekDay > 7) {
                fail("ORA-01846: not a valid day of the week");
            }
            break;
        case Element::WeekDayAbbreviation:
        case Element::WeekDayName:
            // Any non-empty word passes. It is neither looked up among the weekday names nor
            // compared with the date.
            if (word().empty()) {
                fail("ORA-01846: not a valid day of the week");
            }
            break;
        default: break;
    }
}

// Digits are read greedily up to maxDigits, so "5.3.2021" gives 5 for DD and "0503" gives 05, 03.
// At least one digit is required.
int MaskReader::number(std::size_t maxDigits, std::size_t* digitsRead) {
    std::size_t count = 0;
    int value = 0;
    while (pos_ < text_.size() && count < maxDigits && isDigit(text_[pos_])) {
        value = value * 10 + (text_[pos_] - '0');
        ++pos_;
        ++count;
    }
    if (count == 0) {
        fail("ORA-01858: a non-numeric character was found where a numeric was expected");
    }
    if (digitsRead != nullptr) {
        *digitsRead = count;
    }
    return value;
}

// The result may be empty when the next byte is a digit or punctuation; each caller decides what
// that means.
std::string_view MaskReader::word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isWordByte(text_[pos_])) {
        ++pos_;
    }
    return text_.substr(start, pos_ - start);
}

// MM, MON and MONTH each accept a month number or a month name.
void MaskReader::month() {
    // read only calls this before the end of the text, so text_[pos_] exists.
    if (isDigit(text_[pos_])) {
        month_ = number(2);
    } else {
        month_ = monthFromName(word());
    }
    if (month_ < 1 || month_ > 12) {
        fail("ORA-01843: not a valid month");
    }
}

void MaskReader::meridian() {
    // Matching ignores case, and the first letter alone decides the half of the day: "pm" and
    // "P.M." both mean afternoon.
    for (std::string_view form : {"A.M.", "P.M.", "AM", "PM"}) {
        if (startsWithIgnoringCase(text_, pos_, form)) {
            afternoon_ = form.front() == 'P';
            pos_ += form.size();
            return;
        }
    }
    fail("ORA-01855: AM/A.M. or PM/P.M. required");
}

// Leading blanks are skipped and the expected text is trimmed, so a mask literal " at " matches
// "at" or "  at". If the text ends here, the literal counts as left off.
void MaskReader::literal(std::string_view expected) {
    while (pos_ < text_.size() && text::isBlank(text_[pos_])) {
        ++pos_;
    }
    expected = text::trim(expected);
    if (pos_ == text_.size()) {
        return;
    }
    if (!startsWithIgnoringCase(text_, pos_, expected)) {
        fail("ORA-01861: literal does not match format string");
    }
    pos_ += expected.size();
}

// Any run of characters other than letters and digits stands for the mask's separators.
void MaskReader::skipSeparators() {
    // The scan stops at letters, UTF-8 bytes and digits, and it may skip nothing. That is why
    // "05032021" still reads against 'DD.MM.YYYY'.
    while (pos_ < text_.size() && !isWordByte(text_[pos_]) && !isDigit(text_[pos_])) {
        ++pos_;
    }
}

DateTime MaskReader::assemble() const {
    DateTime result;
    if (year_ < 0 || month_ < 0) {
        // Whichever of year and month is missing comes from a single reading of the local date, so
        // the two agree.
        const DateTime today = localNow();
        result.year = today.year;
        result.month = today.month;
    }
    if (year_ >= 0) {
        result.year = year_;
    }
    if (month_ >= 0) {
        result.month = month_;
    }
    result.day = day_ >= 0 ? day_ : 1;
    if (result.year < 1 || result.year > 9999) {
        fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    }
    // A day past the length of its month, such as 31 in a 30-day month, is refused here and not
    // earlier.
    if (result.day > daysInMonth(result.year, result.month)) {
        fail("ORA-01839: date not valid for month specified");
    }
    result.hour = hour_;
    if (twelveHourClock_) {
        // hour_ % 12 maps 12 to 0 first, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        result.hour = hour_ % 12 + (afternoon_ ? 12 : 0);
    }
    result.minute = minute_;
    result.second = second_;
    return result;
}

// ---- Writing -------------------------------------------------------------------------

void appendNumber(std::string& out, int value, std::size_t width, bool fill) {
    // Zero-padding to the width happens only while fill is on, and longer numbers are never cut.
    // Day 5 gives "05", or "5" after FM, and year 33 under YYYY gives "0033".
    std::string digits = std::to_string(value);
    if (fill && digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

// A word in the letter case of the mask element that asked for it: "MON" gives "MAR",
// "Mon" gives "Mar" and "mon" gives "mar".
void appendWord(std::string& out, std::string_view upperWord, std::string_view maskLetters,
                std::size_t width, bool fill) {
    // A lowercase first mask letter lowers the whole word. An uppercase letter followed by a
    // lowercase one capitalizes it. Non-letters such as the dots of "P.M." pass unchanged. With
    // fill on, "Month" for March gives "March" padded with blanks to nine characters, and
    // "FMMonth" gives "March" with no padding.
    const bool lower = !maskLetters.empty() && maskLetters[0] >= 'a' && maskLetters[0] <= 'z';
    const bool capitalized =
        !lower && maskLetters.size() > 1 && maskLetters[1] >= 'a' && maskLetters[1] <= 'z';
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        const char c = upperWord[i];
        const bool keepUpper = !lower && (!capitalized || i == 0);
        out += (keepUpper || !isLetter(c)) ? c : static_cast<char>(c - 'A' + 'a');
    }
    if (fill && upperWord.size() < width) {
        out.append(width - upperWord.size(), ' ');
    }
}

// 0 for Monday to 6 for Sunday.
int weekDayIndex(const DateTime& value) {
    // Days since 1 March of year 0 of the proleptic Gregorian calendar, counted in 400-year
    // eras so that leap years fall out of the arithmetic.
    const int year = value.month <= 2 ? value.year - 1 : value.year;
    // Trace 1 March 2021: year 2021, era 5, yearOfEra 21, shiftedMonth 0, dayOfYear 0, dayOfEra
    // 7670 and days 738155. Then (738155+2) % 7 is 0, a Monday. January and February count as the
    // end of the previous year, so the leap day falls last.
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    const int shiftedMonth = value.month > 2 ? value.month - 3 : value.month + 9;
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + value.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const long days = static_cast<long>(era) * 146097 + dayOfEra;
    return static_cast<int>((days + 2) % 7);  // 1 March 0000 was a Wednesday
}

void writeElement(std::string& out, const MaskPart& part, const DateTime& value, bool fill) {
    // Midnight shows as 12 and 13 o'clock as 1.
    const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
    switch (part.element) {
        case Element::Separator:
        case Element::Literal: out += part.text; break;
        case Element::Day: appendNumber(out, value.day, 2, fill); break;
        case Element::Month: appendNumber(out, value.month, 2, fill); break;
        case Element::MonthAbbreviation:
            appendWord(out, kEnglishMonths[value.month - 1].substr(0, 3), part.text, 3, fill);
            break;
        case Element::MonthName:
            appendWord(out, kEnglishMonths[value.month - 1], part.text, 9, fill);
            break;
        case Element::Year:
        // RRRR writes the full year like YYYY. YY and RR write only the last two digits, so 2005
        // gives "05", or "5" under FM.
        case Element::LongRoundYear: appendNumber(out, value.year, 4, fill); break;
        case Element::ShortYear:
        case Element::RoundYear: appendNumber(out, value.year % 100, 2, fill); break;
        case Element::Hour24: appendNumber(out, value.hour, 2, fill); break;
        case Element::Hour12: appendNumber(out, hour12, 2, fill); break;
        case Element::Minute: appendNumber(out, value.minute, 2, fill); break;
        case Element::Second: appendNumber(out, value.second, 2, fill); break;
        case Element::Meridian: {
            // A mask written with dots, such as "A.M." or "p.m.", gets the dotted form, and the
            // case follows the mask's letters.
            const bool dotted = part.text.size() > 2;
            const bool afternoon = value.hour >= 12;
            appendWord(out, dotted ? (afternoon ? "P.M." : "A.M.") : (afternoon ? "PM" : "AM"),
                       part.text, 0, false);
            break;
        }
        // D counts 1 for Monday up to 7 for Sunday.
        case Element::WeekDay: appendNumber(out, weekDayIndex(value) + 1, 1, fill); break;
        case Element::WeekDayAbbreviation:
            appendWord(out, kEnglishWeekDays[weekDayIndex(value)].substr(0, 3), part.text, 3, fill);
            break;
        case Element::WeekDayName:
            appendWord(out, kEnglishWeekDays[weekDayIndex(value)], part.text, 9, fill);
            break;
        case Element::FillMode:
        case Element::ExactMode: break;
    }
}

}  // namespace

// Blanks around the text are trimmed, and the mask is split again on every call.
DateTime parseWithMask(std::string_view text, std::string_view mask) {
    const std::vector<MaskPart> parts = splitMask(mask);
    return MaskReader(text::trim(text)).read(parts);
}

std::string formatWithMask(const DateTime& value, std::string_view mask) {
    std::string out;
    bool fill = true;
    for (const MaskPart& part : splitMask(mask)) {
        // Each FM flips padding for the elements after it; the FM part itself writes nothing. For
        // 5 March, "FMDD.MM" gives "5.3" and "FMDD FMMM" gives "5 03".
        if (part.element == Element::FillMode) {
            fill = !fill;
        }
        writeElement(out, part, value, fill);
    }
    return out;
}

}  // namespace zut::db
