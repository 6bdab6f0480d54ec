// Dates and numbers as text, the way the program and Oracle write and read them.
//
// Three forms of a date meet here:
//  - the stored form 'YYYY-MM-DD HH:MM:SS', which the embedded engine keeps in DATE columns
//    because it sorts as text in time order;
//  - the display form "DD.MM.YYYY", followed by " HH:MM:SS" unless the time is midnight, in
//    which dates travel between installations and reach people;
//  - Oracle's to_date / to_char masks ('DD.MM.YYYY HH24:MI:SS'), read with Oracle's
//    leniency about separators and missing time fields.
// Numbers are written as Oracle prints them, with '.' as the decimal separator, and read
// without regard to the process locale.
//
// The calendar and the stored and display forms are in date_time.cpp, the masks in
// date_mask.cpp and the numbers in oracle_number.cpp.
//
// Everything here is a pure function of its arguments, except that to_date takes a year or
// month missing from its mask from today's date, as Oracle does.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zut::db {

// A calendar date with a time of day, to the second. Members compare in time order.
// DateTime{} is all zeros, which is no valid date: it stands for "no date".
struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;
};

// Days in a month of the Gregorian calendar (February has 29 in leap years).
int daysInMonth(int year, int month);

// Whether every member is in range: year 1-9999, month 1-12, day within the month,
// hour 0-23, minute and second 0-59.
bool isValidDateTime(const DateTime& value);

// The local time now, to the second.
DateTime localNow();

// 'YYYY-MM-DD HH:MM:SS' or 'YYYY-MM-DD' (midnight), exactly; nullopt for anything else,
// including an impossible date such as 2021-02-30.
std::optional<DateTime> parseStoredDate(std::string_view text);

// 'YYYY-MM-DD HH:MM:SS'. REQUIRES: isValidDateTime(value).
std::string toStoredDate(const DateTime& value);

// Whether the text is a valid date in the full 19-character stored form. This is how the
// engine's functions tell a DATE value from other text.
bool looksLikeStoredDate(std::string_view text);

// "DD.MM.YYYY", or "DD.MM.YYYY HH:MM:SS" when the time is not midnight.
std::string toDisplayDate(const DateTime& value);

// Reads a date as people and DBF files give it, surrounding blanks ignored:
// "DD.MM.YYYY" and "D.M.YYYY", optionally followed by " HH:MM" or " HH:MM:SS";
// the stored form; "YYYYMMDD" (a DBF date field); and a display date with its dots removed,
// "DDMMYYYY" or "DDMMYYYY HH:MM:SS" (eight digits that read both ways give the later year).
// nullopt when the text is none of these or names an impossible date or time.
std::optional<DateTime> parseDisplayDate(std::string_view text);

// Oracle's to_date. Mask elements (any letter case): DD, MM, MON, MONTH, YYYY, YY and RR
// (a two-digit year is 20YY; RR gives 19YY for 50-99), RRRR, HH24, HH and HH12 with AM/PM
// (also A.M./P.M.), MI, SS, D, DY and DAY (read and ignored), FM and FX (ignored),
// "quoted text", and separators (any other punctuation or a blank).
// Oracle's leniency: any run of non-alphanumeric characters in the text stands for any
// separators of the mask, or for none; a number may have fewer digits than its element
// allows ("5.3.2021" for DD.MM.YYYY); a year given with four digits satisfies YY and RR; time
// fields missing at the end of the text are 0; a year or month that the mask does not
// name is the current one, a missing day is 1. Month names: Slovenian and English, in
// full or by their first three letters.
// THROWS DatabaseError with Oracle's code and message: ORA-01821 for an unknown mask
// element; ORA-01843 (month), ORA-01847 (day outside 1-31), ORA-01839 (day past the end
// of its month), ORA-01841 (year), ORA-01849 and ORA-01850 (hour), ORA-01851 (minute),
// ORA-01852 (second), ORA-01855 (AM/PM) and ORA-01846 (day of the week) for a value out of
// range; ORA-01858 for a non-digit where a number belongs; ORA-01861 for text that does
// not match a quoted literal; ORA-01840 when the text ends before the date fields do;
// ORA-01830 when text is left over.
DateTime parseWithMask(std::string_view text, std::string_view mask);

// Oracle's to_char of a date. Elements as for parseWithMask, written out: MON and MONTH in
// English (MONTH padded to nine characters), in the letter case of the mask element
// ("MON" -> "MAR", "Mon" -> "Mar"); AM/PM as the time requires; D is the day of the week
// with Monday as 1; FM switches off zero and blank padding for the elements after it.
// Separators are copied and "quoted text" is copied without its quotes.
// THROWS DatabaseError ORA-01821 for an unknown mask element.
std::string formatWithMask(const DateTime& value, std::string_view mask);

// A number as Oracle prints it with '.': integral values without decimals, otherwise the
// shortest digits that read back to the same double, in plain positional notation while
// that takes at most 64 characters (always for magnitudes between 1e-20 and 1e40), and in
// the form "1.5E+70" beyond. A leading zero is kept ("0.25", "-0.25"); -0 is "0"; NaN and
// infinities are written as "NaN", "Infinity" and "-Infinity".
std::string formatOracleNumber(double value);
std::string formatOracleNumber(std::int64_t value);

// Reads a number written with '.': optional blanks around, an optional sign, digits with
// an optional fraction (".5" and "5." too) and an optional exponent ("1e3"). nullopt for
// anything else, including a decimal comma, an empty text, "inf", "nan" and values out
// of the range of a double.
std::optional<double> parseOracleNumber(std::string_view text);

}  // namespace zut::db
