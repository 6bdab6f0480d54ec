/*
 * Tests the text forms of dates and numbers that the database layer reads and writes. The stored
 * form YYYY-MM-DD HH:MI:SS sorts as text. The display form DD.MM.YYYY drops a midnight time.
 * Oracle-style masks drive TO_DATE and TO_CHAR, with their ORA- error codes, and Oracle numbers
 * are written as plain decimal text. The optional-returning parsers give an empty result on bad
 * input, while parseWithMask throws DatabaseError, which errorOf turns into its message.
 * Round-trip tests check that what each writer produces reads back to the same value.
 */
#include "db/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "db/database_error.h"

namespace zut::db {
namespace {

// Returns the thrown message, or "no error" when parsing succeeds; that text starts with no ORA-
// code, so an expected failure that does not happen fails the caller's prefix comparison.
std::string errorOf(std::string_view text, std::string_view mask) {
    try {
        parseWithMask(text, mask);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Calendar, LeapYearsFollowTheGregorianRules) {
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2021, 2), 28);
    // 1900 is divisible by 100 but not by 400, so it has no leap day, while 2000, divisible by
    // 400, does.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2021, 4), 30);
    EXPECT_EQ(daysInMonth(2021, 12), 31);
}

TEST(Calendar, DatesCompareInTimeOrder) {
    EXPECT_LT((DateTime{2021, 3, 5, 23, 59, 59}), (DateTime{2021, 3, 6, 0, 0, 0}));
    EXPECT_LT((DateTime{2020, 12, 31, 0, 0, 0}), (DateTime{2021, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2021, 3, 5, 1, 2, 3}), (DateTime{2021, 3, 5, 1, 2, 3}));
    // A value-initialized DateTime is not a valid date, so an unset value can be told from a real
    // one.
    EXPECT_FALSE(isValidDateTime(DateTime{}));
}

TEST(StoredDate, RoundTripsAndSortsAsText) {
    const DateTime value{2021, 3, 5, 13, 45, 10};
    // Every field is zero-padded to a fixed width, so the text sorts in time order and year 987 is
    // written as 0987.
    EXPECT_EQ(toStoredDate(value), "2021-03-05 13:45:10");
    EXPECT_EQ(parseStoredDate("2021-03-05 13:45:10"), value);
    // A date without its time reads as midnight here, even though the shape check below rejects
    // that form.
    EXPECT_EQ(parseStoredDate("2021-03-05"), (DateTime{2021, 3, 5, 0, 0, 0}));
    EXPECT_EQ(toStoredDate(DateTime{987, 1, 2, 3, 4, 5}), "0987-01-02 03:04:05");
    EXPECT_LT(toStoredDate(DateTime{2021, 3, 5, 9, 0, 0}),
              toStoredDate(DateTime{2021, 3, 5, 10, 0, 0}));
}

TEST(StoredDate, RejectsOtherShapesAndImpossibleDates) {
    // Each text must fail both the parser and the shape check: a day past the month's end, hour
    // 24, unpadded fields, a 'T' separator, missing seconds, a non-digit, or a trailing blank.
    for (std::string_view text :
         {"", "2021-02-30 00:00:00", "2021-03-05 24:00:00", "2021-3-5", "2021-03-05T13:45:10",
          "2021-03-05 13:45", "05.03.2021", "2021-03-05 13:45:1x", "2021-03-05 13:45:10 "}) {
        EXPECT_FALSE(parseStoredDate(text)) << text;
        EXPECT_FALSE(looksLikeStoredDate(text)) << text;
    }
    EXPECT_TRUE(looksLikeStoredDate("2021-03-05 00:00:00"));
    EXPECT_FALSE(looksLikeStoredDate("2021-03-05"));  // a DATE value always has its time
}

TEST(DisplayDate, ShowsTheTimeOnlyWhenItIsNotMidnight) {
    // Only exact midnight drops the time; one second past it is enough to show the whole time.
    EXPECT_EQ(toDisplayDate(DateTime{2021, 3, 5, 0, 0, 0}), "05.03.2021");
    EXPECT_EQ(toDisplayDate(DateTime{2021, 3, 5, 13, 45, 10}), "05.03.2021 13:45:10");
    EXPECT_EQ(toDisplayDate(DateTime{2021, 3, 5, 0, 0, 1}), "05.03.2021 00:00:01");
}

TEST(DisplayDate, ReadsWhatPeopleAndDbfFilesWrite) {
    // Accepted forms include one- or two-digit day and month, outer blanks, optional minutes or
    // seconds, the stored form, and eight-digit runs. Some runs are valid both as DDMMYYYY and as
    // YYYYMMDD, and the cases fix which reading wins: 01012020 gives 2020-01-01, while 20050315
    // gives 2005-03-15.
    const struct {
        std::string_view text;
        DateTime expected;
    } cases[] = {
        {"05.03.2021", {2021, 3, 5, 0, 0, 0}},
        {"5.3.2021", {2021, 3, 5, 0, 0, 0}},
        {" 05.03.2021 ", {2021, 3, 5, 0, 0, 0}},
        {"05.03.2021 13:45", {2021, 3, 5, 13, 45, 0}},
        {"05.03.2021 13:45:10", {2021, 3, 5, 13, 45, 10}},
        {"05.03.2021 9:05:07", {2021, 3, 5, 9, 5, 7}},
        {"2021-03-05 13:45:10", {2021, 3, 5, 13, 45, 10}},
        {"2021-03-05", {2021, 3, 5, 0, 0, 0}},
        {"20210305", {2021, 3, 5, 0, 0, 0}},
        {"29.02.2024", {2024, 2, 29, 0, 0, 0}},
        // Display dates with their dots removed, as the analyses' DBF files hold them.
        {"15032024 13:45:10", {2024, 3, 15, 13, 45, 10}},
        {"15032024", {2024, 3, 15, 0, 0, 0}},
        {"01012020", {2020, 1, 1, 0, 0, 0}},  // also 0101-01-20 read as YYYYMMDD
        {"20050315", {2005, 3, 15, 0, 0, 0}},  // also 20.05.0315 read as DDMMYYYY
        {"31122023 23:59", {2023, 12, 31, 23, 59, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDisplayDate(c.text), c.expected) << c.text;
    }
}

TEST(DisplayDate, RejectsGarbageAndImpossibleValues) {
    // Rejected: 29.02.2021 (no leap year), day 00, month 13, a two-digit year, hour 24 or minute
    // and second 60, an hour without minutes, a time glued to the year, commas, a bad eight-digit
    // date or hour, and a run without a blank before its time.
    for (std::string_view text :
         {"", "        ", "29.02.2021", "31.04.2021", "05.13.2021", "00.03.2021", "05.03.21",
          "05.03.2021 24:00", "05.03.2021 13:60", "05.03.2021 13:45:60", "05.03.2021 13",
          "05.03.202113:45", "05,03,2021", "20210230", "2021030", "5.3.2021 x", "abc",
          "31022024 10:00:00", "15032024 25:00:00", "1503202413:45:10", "15032024x13:45"}) {
        EXPECT_FALSE(parseDisplayDate(text)) << text;
    }
}

TEST(DateMask, ReadsTextWithOracleLeniency) {
    // Reading is lenient in Oracle's way. Any punctuation matches any mask separator, and
    // separators may be missing. One-digit fields pass, a missing trailing time is zero, YY takes
    // four digits, and a month name may stand where MM is. Lower-case masks, quoted literals, a
    // day name for DY and an FX prefix are all accepted.
    const struct {
        std::string_view text;
        std::string_view mask;
        DateTime expected;
    } cases[] = {
        {"05.03.2021 13:45:10", "DD.MM.YYYY HH24:MI:SS", {2021, 3, 5, 13, 45, 10}},
        {"05032021 13:45:10", "DD.MM.YYYY HH24:MI:SS", {2021, 3, 5, 13, 45, 10}},
        {"5.3.2021", "DD.MM.YYYY", {2021, 3, 5, 0, 0, 0}},
        {"05.03.2021", "DD.MM.YYYY HH24:MI:SS", {2021, 3, 5, 0, 0, 0}},
        {"05.03.2021 13:45", "DD.MM.YYYY HH24:MI:SS", {2021, 3, 5, 13, 45, 0}},
        {"05/03-2021  13.45", "dd.mm.yyyy hh24:mi", {2021, 3, 5, 13, 45, 0}},
        {"  05.03.2021  ", "DD.MM.YYYY", {2021, 3, 5, 0, 0, 0}},
        {"2021-03-05 13:45:10", "YYYY-MM-DD HH24:MI:SS", {2021, 3, 5, 13, 45, 10}},
        {"20210305", "YYYYMMDD", {2021, 3, 5, 0, 0, 0}},
        {"05.03.21", "DD.MM.YY", {2021, 3, 5, 0, 0, 0}},
        {"05.03.2021", "DD.MM.YY", {2021, 3, 5, 0, 0, 0}},
        {"0503211345", "DDMMYYHH24MI", {2021, 3, 5, 13, 45, 0}},
        {"05.03.99", "DD.MM.RR", {1999, 3, 5, 0, 0, 0}},
        {"05.03.49", "DD.MM.RRRR", {2049, 3, 5, 0, 0, 0}},
        {"05-mar-2021", "DD-MON-YYYY", {2021, 3, 5, 0, 0, 0}},
        {"5. maj 2021", "DD. MON YYYY", {2021, 5, 5, 0, 0, 0}},
        {"05 avgust 2021", "DD MONTH YYYY", {2021, 8, 5, 0, 0, 0}},
        {"05.Oct.2021", "DD.MM.YYYY", {2021, 10, 5, 0, 0, 0}},
        {"05.03.2021 01:45:10 PM", "DD.MM.YYYY HH:MI:SS AM", {2021, 3, 5, 13, 45, 10}},
        {"05.03.2021 12:05 a.m.", "DD.MM.YYYY HH12:MI P.M.", {2021, 3, 5, 0, 5, 0}},
        {"05.03.2021 ob 13:45", "DD.MM.YYYY \"ob\" HH24:MI", {2021, 3, 5, 13, 45, 0}},
        {"pet 05.03.2021", "DY DD.MM.YYYY", {2021, 3, 5, 0, 0, 0}},
        {"29.02.2024 23:59:59", "FXDD.MM.YYYY HH24:MI:SS", {2024, 2, 29, 23, 59, 59}},
    };
    // The cases expect RR to map 99 to 1999 and RRRR to map 49 to 2049, and 12:05 a.m. to be hour
    // 0.
    for (const auto& c : cases) {
        EXPECT_EQ(parseWithMask(c.text, c.mask), c.expected) << c.text << " / " << c.mask;
    }
}

// Fields the mask lacks are filled in: year and month from the local date, and day as 1.
TEST(DateMask, TakesYearAndMonthMissingFromTheMaskFromToday) {
    const DateTime today = localNow();
    const DateTime value = parseWithMask("13:45", "HH24:MI");
    EXPECT_EQ(value.year, today.year);
    EXPECT_EQ(value.month, today.month);
    EXPECT_EQ(value.day, 1);
    EXPECT_EQ(value.hour, 13);
}

TEST(DateMask, ReportsInvalidTextWithOracleCodes) {
    // A day above 31 or of 00 gives ORA-01847, while 29 February of a common year gives ORA-01839.
    // An unknown mask token or an unclosed quote gives ORA-01821. Some cases give only the code.
    const struct {
        std::string_view text;
        std::string_view mask;
        std::string_view expected;
    } cases[] = {
        {"05.13.2021", "DD.MM.YYYY", "ORA-01843: not a valid month"},
        {"05.xyz.2021", "DD.MON.YYYY", "ORA-01843: not a valid month"},
        {"32.01.2021", "DD.MM.YYYY",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"00.01.2021", "DD.MM.YYYY",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"29.02.2021", "DD.MM.YYYY", "ORA-01839: date not valid for month specified"},
        {"05.03.0000", "DD.MM.YYYY", "ORA-01841"},
        {"05.03.2021 24:00:00", "DD.MM.YYYY HH24:MI:SS",
         "ORA-01850: hour must be between 0 and 23"},
        {"05.03.2021 13:45", "DD.MM.YYYY HH:MI", "ORA-01849: hour must be between 1 and 12"},
        {"05.03.2021 13:60", "DD.MM.YYYY HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
        {"05.03.2021 13:45:60", "DD.MM.YYYY HH24:MI:SS",
         "ORA-01852: seconds must be between 0 and 59"},
        {"05.03.2021 01:45 XM", "DD.MM.YYYY HH:MI AM", "ORA-01855"},
        {"abc", "DD.MM.YYYY", "ORA-01858"},
        {"05.03", "DD.MM.YYYY", "ORA-01840"},
        {"05.03.2021 13:45", "DD.MM.YYYY", "ORA-01830"},
        {"05.03.2021 x 13:45", "DD.MM.YYYY \"ob\" HH24:MI",
         "ORA-01861: literal does not match format string"},
        {"05.03.2021", "DD.MM.YYYY QQ", "ORA-01821: date format not recognized"},
        {"05.03.2021", "DD.MM.YYYY \"open", "ORA-01821: date format not recognized"},
    };
    for (const auto& c : cases) {
        // The message is cut to the length of the expected text, so a bare code matches however
        // the message goes on.
        EXPECT_EQ(errorOf(c.text, c.mask).substr(0, c.expected.size()), c.expected)
            << c.text << " / " << c.mask;
    }
}

// Writing follows TO_CHAR. MON and Month copy the case of the mask token. Month and DAY pad with
// blanks to nine characters, which the '|' makes visible. FM drops padding and leading zeros. D
// counts Monday as 1. Quoted text is copied as is. The AM/PM marker follows the hour, not the word
// in the mask.
TEST(DateMask, WritesDatesAsOracleToChar) {
    const DateTime afternoon{2021, 3, 5, 13, 45, 10};  // a Friday
    const DateTime midnight{2021, 3, 5, 0, 0, 0};
    const struct {
        DateTime value;
        std::string_view mask;
        std::string_view expected;
    } cases[] = {
        {afternoon, "DD.MM.YYYY HH24:MI:SS", "05.03.2021 13:45:10"},
        {afternoon, "YYYY-MM-DD", "2021-03-05"},
        {afternoon, "YYYYMMDD", "20210305"},
        {afternoon, "DD.MM.YY", "05.03.21"},
        {afternoon, "HH:MI AM", "01:45 PM"},
        {afternoon, "hh12:mi a.m.", "01:45 p.m."},
        {midnight, "HH:MI PM", "12:00 AM"},
        {afternoon, "DD-MON-YYYY", "05-MAR-2021"},
        {afternoon, "Mon", "Mar"},
        {afternoon, "mon", "mar"},
        {afternoon, "Month|", "March    |"},
        {afternoon, "FMMonth DD", "March 5"},
        {afternoon, "FMDD.MM.YYYY", "5.3.2021"},
        {afternoon, "D Dy DAY|", "5 Fri FRIDAY   |"},
        {DateTime{2000, 1, 3, 0, 0, 0}, "D", "1"},  // a Monday
        {afternoon, "\"dne\" DD.MM.", "dne 05.03."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatWithMask(c.value, c.mask), c.expected) << c.mask;
    }
    // An unknown token throws instead of being copied to the output.
    EXPECT_THROW(formatWithMask(afternoon, "DD.QQ"), DatabaseError);
}

TEST(DateMask, WhatIsWrittenReadsBack) {
    const DateTime value{1999, 12, 31, 23, 59, 58};
    // The masks cover packed digits, RRRR with a 12-hour clock, and FM with a month name, so each
    // writer's output must parse with its own mask.
    for (std::string_view mask : {"DD.MM.YYYY HH24:MI:SS", "YYYYMMDDHH24MISS",
                                  "DD-MON-RRRR HH:MI:SS AM", "FMDD. MONTH YYYY HH24:MI:SS"}) {
        EXPECT_EQ(parseWithMask(formatWithMask(value, mask), mask), value) << mask;
    }
}

// Numbers are written in plain decimal, up to at least 1e39, and in exponent form at 1.5e70 and
// 1e-70. -0 is written as 0, and 0.1 + 0.2 keeps the digits needed to tell it from 0.3.
TEST(OracleNumber, WritesNumbersAsOraclePrintsThem) {
    const struct {
        double value;
        std::string_view expected;
    } cases[] = {
        {12.5, "12.5"},
        {3.0, "3"},
        {-0.25, "-0.25"},
        {0.0, "0"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {0.0001, "0.0001"},
        {1e-10, "0.0000000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456789.125, "123456789.125"},
        {-1234.5, "-1234.5"},
        {1e39, "1000000000000000000000000000000000000000"},
        {1.5e70, "1.5E+70"},
        {1e-70, "1E-70"},
        {-2.5e-100, "-2.5E-100"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatOracleNumber(c.value), c.expected) << c.expected;
    }
    // The int64 overload writes the minimum value exactly, although that magnitude has no positive
    // int64.
    EXPECT_EQ(formatOracleNumber(std::int64_t{0}), "0");
    EXPECT_EQ(formatOracleNumber(std::int64_t{-42}), "-42");
    EXPECT_EQ(formatOracleNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(OracleNumber, WrittenNumbersReadBackExactly) {
    // The values include the smallest subnormal, a value near the double maximum, and an integer
    // above 2^53 that the literal already rounds, so every written digit matters for an exact read
    // back.
    for (double value : {12.5, -0.25, 0.1, 1.0 / 3, 2.0 / 3e15, 6.02214076e23, 1e-300, 1.7e308,
                         -9007199254740993.0, 5e-324}) {
        EXPECT_EQ(parseOracleNumber(formatOracleNumber(value)), value) << value;
    }
}

TEST(OracleNumber, ReadsOnlyNumbersWithADecimalPoint) {
    const struct {
        std::string_view text;
        double expected;
    } accepted[] = {
        {"12.5", 12.5}, {" 12.50 ", 12.5}, {"-3", -3},    {"+4", 4},      {"1e3", 1000},
        {".5", 0.5},    {"5.", 5},         {"-.5", -0.5}, {"1E-2", 0.01}, {"007", 7},
    };
    for (const auto& c : accepted) {
        EXPECT_EQ(parseOracleNumber(c.text), c.expected) << c.text;
    }
    // Rejected: a decimal comma, empty or blank text, words such as inf and nan, a bare exponent
    // or sign, a doubled sign or point, an exponent beyond double range, hex, and embedded blanks.
    for (std::string_view text : {"12,5", "", "   ", "abc", "1e", "inf", "nan", "-inf", "1.2.3",
                                  "--1", "+-1", "1e999", "0x10", "12 5", ".", "-"}) {
        EXPECT_FALSE(parseOracleNumber(text)) << text;
    }
}

}  // namespace
}  // namespace zut::db
