/*
 * Checks the SQL functions that registerOracleFunctions adds to a SQLite connection by running
 * "select <expression>" and reading the result back. Each test gets a new in-memory database from
 * SetUp. run() prepares the statement, steps it once and keeps the first column of the first row,
 * or the message SQLite gives for a failure. value() and expectValues() build on run() and fail
 * the test on any error. Dates go in and come out as text in the stored form "YYYY-MM-DD
 * HH:MM:SS", and the Oracle-style names of the functions replace SQLite's own.
 */
#include "db/embedded/oracle_functions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "db/date_time.h"

namespace zut::db::embedded {
namespace {

// The result of a query: its first column of its first row as text, NULL as nullopt, or
// the error message SQLite reports.
struct Outcome {
    // Stays nullopt when the statement gives no row, or when the column is SQL NULL, because
    // sqlite3_column_text then returns a null pointer.
    std::optional<std::string> value;
    // Empty when prepare and step both succeed. Otherwise it holds sqlite3_errmsg, which carries
    // the ORA- text a function reported.
    std::string error;
    // Left as SQLITE_NULL when there is no row. Tests read it to tell an integer result from text
    // that only looks like one.
    int type = SQLITE_NULL;
};

class OracleFunctions : public ::testing::Test {
  protected:
    // A new in-memory database for each test keeps the tables made in one test out of the others.
    // If the open fails, ASSERT_EQ returns from SetUp before registration.
    void SetUp() override {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        db_.reset(raw);
        registerOracleFunctions(db_.get());
    }

    // Steps only once, so only the first row is read. Statements that give no row, such as create
    // or insert, come back with no value and no error.
    Outcome run(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        Outcome outcome;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            outcome.error = sqlite3_errmsg(db_.get());
            return outcome;
        }
        // From here the statement is finalized on every return path. A failed prepare leaves raw
        // null, so that earlier path has nothing to finalize.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, sqlite3_finalize);
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_ROW) {
            outcome.type = sqlite3_column_type(stmt.get(), 0);
            // SQLite turns numbers into text here, so integer 12 reads as "12". The text is copied
            // into the std::string before the statement is finalized.
            if (const auto* text = sqlite3_column_text(stmt.get(), 0)) {
                outcome.value = reinterpret_cast<const char*>(text);
            }
        } else if (rc != SQLITE_DONE) {
            outcome.error = sqlite3_errmsg(db_.get());
        }
        return outcome;
    }

    // Puts the SQL in the failure output, so a failing case among many can be named.
    std::optional<std::string> value(const std::string& sql) {
        const Outcome outcome = run(sql);
        EXPECT_EQ(outcome.error, "") << sql;
        return outcome.value;
    }

    void expectValues(
        std::initializer_list<std::pair<std::string, std::optional<std::string>>> cases) {
        for (const auto& [sql, expected] : cases) {
            // Adds the "select " prefix, so each case lists only the expression.
            EXPECT_EQ(value("select " + sql), expected) << sql;
        }
    }

    // Null until SetUp. The sqlite3_close deleter closes the connection when the fixture is
    // destroyed.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, sqlite3_close};
};

// Lets the case tables write null the way SQL would.
const std::nullopt_t null = std::nullopt;

// The cases show a forgiving reader. Separators may be missing ('05032021'), a format with a time
// accepts a date alone, text already in the stored form ignores the format, a number is read as
// its digits, and RR turns 21 into 2021. An empty string gives NULL, like a NULL argument does.
TEST_F(OracleFunctions, ToDateReadsTextIntoTheStoredForm) {
    expectValues({
        {"to_date('05032021 13:45:10','DD.MM.YYYY HH24:MI:SS')", "2021-03-05 13:45:10"},
        {"to_date('5.3.2021','DD.MM.YYYY')", "2021-03-05 00:00:00"},
        {"to_date('05.03.2021','DD.MM.YYYY HH24:MI:SS')", "2021-03-05 00:00:00"},
        {"to_date('05.03.2021')", "2021-03-05 00:00:00"},
        {"to_date('05.03.2021 13:45')", "2021-03-05 13:45:00"},
        {"to_date('2021-03-05')", "2021-03-05 00:00:00"},
        {"to_date('2021-03-05 13:45:10','DD.MM.YYYY')", "2021-03-05 13:45:10"},
        {"to_date(20210305,'YYYYMMDD')", "2021-03-05 00:00:00"},
        {"to_date('05-MAR-21','DD-MON-RR')", "2021-03-05 00:00:00"},
        {"to_date('')", null},
        {"to_date(NULL,'DD.MM.YYYY')", null},
        {"to_date('05.03.2021', NULL)", null},
    });
}

TEST_F(OracleFunctions, ErrorsCarryOracleMessages) {
    const struct {
        std::string sql;
        std::string expected;
    } cases[] = {
        {"to_date('05.13.2021','DD.MM.YYYY')", "ORA-01843: not a valid month"},
        {"to_date('31.02.2021')", "ORA-01839: date not valid for month specified"},
        {"to_date('05.03.2021 25:00')", "ORA-01850: hour must be between 0 and 23"},
        {"to_date('garbage')", "ORA-01858"},
        {"to_char('2021-03-05 13:45:10','DD.QQ')", "ORA-01821: date format not recognized"},
        {"trunc('2021-03-05 13:45:10','QQ')", "ORA-01821: date format not recognized"},
        {"to_number('12,5')", "ORA-01722: invalid number"},
        {"trunc('abc')", "ORA-01722: invalid number"},
        {"substr('abc','x')", "ORA-01722: invalid number"},
    };
    for (const auto& c : cases) {
        // Only the first characters are compared, as many as the expected text has, so the
        // 'garbage' case checks just the code ORA-01858.
        EXPECT_EQ(run("select " + c.sql).error.substr(0, c.expected.size()), c.expected) << c.sql;
    }
}

// A time of 00:00:00 is left out by default. Numbers lose trailing zeros (3.0 gives "3"), and 1e20
// is written with all its digits. '2021-03-05' has no time part, so it passes through as text.
TEST_F(OracleFunctions, ToCharWritesDatesAndNumbersAsTheProgramShowsThem) {
    expectValues({
        {"to_char('2021-03-05 13:45:10')", "05.03.2021 13:45:10"},
        {"to_char('2021-03-05 00:00:00')", "05.03.2021"},
        {"to_char('2021-03-05 13:45:10','YYYYMMDD')", "20210305"},
        {"to_char(to_date('5.3.2021'),'DD.MM.YYYY HH24:MI')", "05.03.2021 00:00"},
        {"to_char(12.5)", "12.5"},
        {"to_char(3)", "3"},
        {"to_char(3.0)", "3"},
        {"to_char(-0.25)", "-0.25"},
        {"to_char(1e20)", "100000000000000000000"},
        {"to_char(12.5,'999.99')", "12.5"},
        {"to_char('2021-03-05')", "2021-03-05"},  // only the full stored form is a date
        {"to_char('abc')", "abc"},
        {"to_char('')", null},
        {"to_char(NULL)", null},
        {"to_char('2021-03-05 13:45:10', NULL)", null},
    });
}

// The call runs between two reads of the clock. The stored form is fixed width with the year
// first, so comparing the strings compares the times.
TEST_F(OracleFunctions, SysdateIsTheLocalTimeNowInTheStoredForm) {
    const std::string before = toStoredDate(localNow());
    const auto now = value("select ora_sysdate()");
    const std::string after = toStoredDate(localNow());
    ASSERT_TRUE(now);
    EXPECT_TRUE(looksLikeStoredDate(*now));
    EXPECT_LE(before, *now);
    EXPECT_LE(*now, after);
}

TEST_F(OracleFunctions, StoredDatesCompareAndSortInTimeOrder) {
    ASSERT_EQ(run("create table t(d text)").error, "");
    ASSERT_EQ(run("insert into t values (to_date('05.03.2021 13:45')), (to_date('28.02.2021')),"
                  " (to_date('01.03.2021 00:00:01'))")
                  .error,
              "");
    // 01.03.2021 00:00:01 and 05.03.2021 13:45 are at or after midnight on 01.03.2021, but
    // 28.02.2021 is not, which gives 2.
    EXPECT_EQ(value("select count(*) from t where d >= to_date('01.03.2021','DD.MM.YYYY')"), "2");
    // Ordering the text column puts the rows in time order. to_char then drops the midnight time
    // of 28.02.2021.
    EXPECT_EQ(value("select group_concat(to_char(d), '|') from (select d from t order by d)"),
              "28.02.2021|01.03.2021 00:00:01|05.03.2021 13:45:00");
}

// Zero is a value, not NULL, so nvl(0, 5) gives "0". nvl(NULL,'') is NULL because the empty string
// counts as NULL.
TEST_F(OracleFunctions, NvlTreatsTheEmptyStringAsNull) {
    expectValues({
        {"nvl(NULL,'x')", "x"},
        {"nvl('','x')", "x"},
        {"nvl('a','x')", "a"},
        {"nvl(0, 5)", "0"},
        {"nvl(NULL,'')", null},
    });
}

// Without a unit, a date is cut to its day, and the unit may be lower case ('yyyy'). A number is
// cut toward zero. A negative digit count cuts left of the point: 1234.5 with -2 gives 1200, and
// with -5 gives 0.
TEST_F(OracleFunctions, TruncCutsDatesToTheirUnitAndNumbersTowardZero) {
    expectValues({
        {"trunc('2021-03-05 13:45:10')", "2021-03-05 00:00:00"},
        {"trunc('2021-03-05 13:45:10','MM')", "2021-03-01 00:00:00"},
        {"trunc('2021-03-05 13:45:10','yyyy')", "2021-01-01 00:00:00"},
        {"trunc('2021-03-05 13:45:10','HH24')", "2021-03-05 13:00:00"},
        {"trunc('2021-03-05 13:45:10','MI')", "2021-03-05 13:45:00"},
        {"trunc(12.7)", "12"},
        {"trunc(-12.7)", "-12"},
        {"trunc('12.7')", "12"},
        {"trunc(0.29, 2)", "0.29"},
        {"trunc(12.345, 1)", "12.3"},
        {"trunc(-12.345, 2)", "-12.34"},
        {"trunc(12.0, 2)", "12"},
        {"trunc(1234.5, -2)", "1200"},
        {"trunc(-1234, -2)", "-1200"},
        {"trunc(1234, -5)", "0"},
        {"trunc(NULL)", null},
        {"trunc(12.5, NULL)", null},
    });
    // Truncating a number with no digits gives an integer, not the real 12.0.
    EXPECT_EQ(run("select trunc(12.7)").type, SQLITE_INTEGER);
}

// Spaces around the number are skipped. A whole number in the text comes back as an integer type.
TEST_F(OracleFunctions, ToNumberReadsTextWithADecimalPoint) {
    expectValues({
        {"to_number(' 12.50 ')", "12.5"},
        {"to_number('-3')", "-3"},
        {"to_number(7)", "7"},
        {"to_number('')", null},
    });
    EXPECT_EQ(run("select to_number('42')").type, SQLITE_INTEGER);
}

// ß has no single capital, so it stays as it is. Cyrillic and Greek change case, CJK characters do
// not, and a number is turned into text first.
TEST_F(OracleFunctions, UpperAndLowerChangeSlovenianAndOtherEuropeanLetters) {
    expectValues({
        {"upper('čšž ćđ éü ß abc 12')", "ČŠŽ ĆĐ ÉÜ ß ABC 12"},
        {"lower('ČŠŽ ĆĐ ÉÜ ABC')", "čšž ćđ éü abc"},
        {"upper('жλ日本')", "ЖΛ日本"},
        {"upper(12.5)", "12.5"},
        {"upper('')", null},
        {"lower(NULL)", null},
    });
}

// Positions count UTF-8 characters, not bytes. 0 acts as 1, a negative start counts back from the
// end, and fractions are cut (1.9 to 1, 2.9 to 2). A start past either end, or a length of zero or
// less, gives NULL.
TEST_F(OracleFunctions, SubstrCountsCharactersWithOraclePositions) {
    expectValues({
        {"substr('abcdef', 1, 2)", "ab"},
        {"substr('abcdef', 0, 2)", "ab"},
        {"substr('abcdef', 3)", "cdef"},
        {"substr('abcdef', -2)", "ef"},
        {"substr('abcdef', -3, 2)", "de"},
        {"substr('abcdef', 2, 100)", "bcdef"},
        {"substr('abcdef', 1.9, 2.9)", "ab"},
        {"substr('čšžabc', 2, 2)", "šž"},
        {"substr('abčž', -1)", "ž"},
        {"substr(12345, 2, 2)", "23"},
        {"substr('abcdef', 7)", null},
        {"substr('abcdef', -7)", null},
        {"substr('abcdef', 2, 0)", null},
        {"substr('abcdef', 2, -1)", null},
        {"substr(NULL, 1)", null},
        {"substr('abc', NULL)", null},
        {"substr('abc', 1, NULL)", null},
    });
}

// 'čšž' is six bytes but three characters. 12.5 is measured as its text "12.5".
TEST_F(OracleFunctions, LengthCountsCharactersAndEmptyIsNull) {
    expectValues({
        {"length('čšž')", "3"},
        {"length('abc  ')", "5"},
        {"length(12.5)", "4"},
        {"length('')", null},
        {"length(NULL)", null},
    });
}

// The second argument is a set of characters, not a string to match: 'xy' strips any mix of x and
// y. A result that ends up empty becomes NULL.
TEST_F(OracleFunctions, TrimFunctionsRemoveTheSetAndGiveNullWhenNothingIsLeft) {
    expectValues({
        {"rtrim('abc   ')", "abc"},
        {"rtrim('abc' || char(9))", "abc\t"},  // only spaces by default
        {"ltrim('  abc ')", "abc "},
        {"rtrim('abcxyx','xy')", "abc"},
        {"ltrim('ččab','č')", "ab"},
        {"rtrim('   ')", null},
        {"rtrim('abc', NULL)", null},
    });
}

// instr is not replaced, and SQLite's built-in already counts characters, so č is found at 4.
TEST_F(OracleFunctions, InstrStaysSQLitesOwn) {
    expectValues({{"instr('abcč', 'č')", "4"}, {"instr('abc', 'x')", "0"}});
}

}  // namespace
}  // namespace zut::db::embedded
