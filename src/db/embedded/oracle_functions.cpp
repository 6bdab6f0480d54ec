/*
 * Provides Oracle's built-in functions as SQLite scalar functions, so that translated statements
 * can call them by their Oracle names. Arguments are read through textArgument, numberArgument or
 * wholeArgument, which treat NULL and '' alike as Oracle's NULL and turn numbers into Oracle's
 * text form where text is wanted. Results go out through resultText, which turns '' into NULL, or
 * through resultNumber, which hands whole doubles to SQLite as integers. Dates travel as text in
 * the stored form, recognized by looksLikeStoredDate. Each function runs inside guarded, and
 * registerOracleFunctions must be called on a connection before statements using these names are
 * prepared on it.
 */
#include "db/embedded/oracle_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include "db/database_error.h"
#include "db/date_time.h"
#include "db/embedded/oracle_text.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
using Number = std::variant<std::int64_t, double>;

// What to_date reads when no mask is given: the program's display form, leniently.
constexpr std::string_view kDefaultDateMask = "DD.MM.YYYY HH24:MI:SS";

// Below this magnitude every integral double is a whole number that int64 can hold.
constexpr double kLargestInteger = 9.2e18;

// sqlite3_value_text is called before sqlite3_value_bytes on purpose. In that order the byte count
// is the length of the UTF-8 text just produced.
std::string_view rawText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<std::size_t>(size));
}

// An argument as the text Oracle sees: nullopt for NULL and '', numbers as Oracle prints
// them.
std::optional<std::string> textArgument(sqlite3_value* value) {
    // A BLOB falls to the default branch and is read as text.
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER:
            return formatOracleNumber(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT: return formatOracleNumber(sqlite3_value_double(value));
        default: {
            const std::string_view text = rawText(value);
            if (text.empty()) {
                return std::nullopt;
            }
            return std::string(text);
        }
    }
}

// An argument as a number: nullopt for NULL and ''; text is read as Oracle reads it.
// THROWS DatabaseError ORA-01722 for text that is no number.
std::optional<Number> numberArgument(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: return Number{static_cast<std::int64_t>(sqlite3_value_int64(value))};
        case SQLITE_FLOAT: return Number{sqlite3_value_double(value)};
        default: {
            // Goes through textArgument, so '' counts as NULL before any parsing. For example,
            // 'abc', which parseOracleNumber does not accept, throws ORA-01722.
            const auto text = textArgument(value);
            if (!text) {
                return std::nullopt;
            }
            const auto number = parseOracleNumber(*text);
            if (!number) {
                throw DatabaseError("ORA-01722: invalid number");
            }
            return Number{*number};
        }
    }
}

// Used only for trunc's place count. That count is clamped to ±400, so precision lost above 2^53
// does not matter there.
double asDouble(const Number& number) {
    return std::visit([](auto n) { return static_cast<double>(n); }, number);
}

// A position or length argument of substr, as a whole number toward zero.
std::optional<std::int64_t> wholeArgument(sqlite3_value* value) {
    const auto number = numberArgument(value);
    if (!number) {
        return std::nullopt;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&*number)) {
        return *integer;
    }
    // Clamping keeps the cast to int64 defined for huge or infinite doubles: substr('abc', 1e300)
    // acts as position 1e15. Truncation goes toward zero, so 2.7 gives 2 and -2.7 gives -2.
    constexpr double kFarBeyondAnyText = 1e15;
    const double whole = std::trunc(std::get<double>(*number));
    // NaN would pass through both trunc and clamp unchanged, and casting it to an integer is
    // undefined, so it is rejected here.
    if (std::isnan(whole)) {
        throw DatabaseError("ORA-01722: invalid number");
    }
    return static_cast<std::int64_t>(std::clamp(whole, -kFarBeyondAnyText, kFarBeyondAnyText));
}

bool isOracleNull(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    // An empty TEXT value counts as NULL, but an empty BLOB does not.
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

// '' is NULL in Oracle, so an empty result is NULL here too.
void resultText(sqlite3_context* ctx, std::string_view text) {
    if (text.empty()) {
        sqlite3_result_null(ctx);
    } else {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text often points into a local
        // string.
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// Oracle's numbers have no separate integer type; a whole result is given to SQLite as an
// integer, so that it compares and prints as one.
void resultNumber(sqlite3_context* ctx, double value) {
    // For example, 3.0 is returned as the integer 3, while 3.5 stays a double. NaN fails the
    // equality test and infinity fails the bound, so both stay doubles, and the bound keeps the
    // cast within int64.
    if (value == std::trunc(value) && std::fabs(value) < kLargestInteger) {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    } else {
        sqlite3_result_double(ctx, value);
    }
}

// ---- Dates ---------------------------------------------------------------------------

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Returns the local clock's time in the stored date form.
    resultText(ctx, toStoredDate(localNow()));
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto text = textArgument(argv[0]);
    // The default mask applies only when no second argument is given; an explicit NULL or '' mask
    // returns NULL.
    const auto mask = argc > 1 ? textArgument(argv[1]) : std::string(kDefaultDateMask);
    if (!text || !mask) {
        sqlite3_result_null(ctx);
        return;
    }
    // A DATE value of the engine is already in the stored form.
    if (looksLikeStoredDate(*text)) {
        resultText(ctx, *text);
        return;
    }
    // Only without a mask is the text first tried as a stored date; with a mask given, the mask
    // alone decides how the text is read.
    if (argc == 1) {
        if (const auto stored = parseStoredDate(*text)) {
            resultText(ctx, toStoredDate(*stored));
            return;
        }
    }
    resultText(ctx, toStoredDate(parseWithMask(*text, *mask)));
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto text = textArgument(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto date = looksLikeStoredDate(*text) ? parseStoredDate(*text) : std::nullopt;
    // Only TEXT values in the stored date form are treated as dates. Numbers and other text come
    // back as the text textArgument made of them.
    if (!date || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        resultText(ctx, *text);  // numbers are already as Oracle prints them
        return;
    }
    // Without a mask the date is returned in the display form.
    if (argc == 1) {
        resultText(ctx, toDisplayDate(*date));
        return;
    }
    const auto mask = textArgument(argv[1]);
    if (!mask) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, formatWithMask(*date, *mask));
}

// The unit is matched without regard to case. Each unit clears everything finer than itself: 'MM'
// sets the day to 1 and the time to midnight. Any unit not listed throws ORA-01821.
DateTime truncateDate(DateTime date, std::string_view unit) {
    const std::string upper = text::upperAscii(unit);
    const auto is = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), upper) != names.end();
    };
    if (is({"YYYY", "SYYYY", "YYY", "YY", "Y", "YEAR", "SYEAR", "RRRR", "RR"})) {
        date.month = 1;
        date.day = 1;
        date.hour = date.minute = date.second = 0;
    } else if (is({"MM", "MON", "MONTH", "RM"})) {
        date.day = 1;
        date.hour = date.minute = date.second = 0;
    } else if (is({"DD", "DDD", "J"})) {
        date.hour = date.minute = date.second = 0;
    } else if (is({"HH", "HH12", "HH24"})) {
        date.minute = date.second = 0;
    } else if (is({"MI"})) {
        date.second = 0;
    } else {
        throw DatabaseError("ORA-01821: date format not recognized");
    }
    return date;
}

// ---- Numbers -------------------------------------------------------------------------

// Cuts the number after the given count of decimals (before the point when negative),
// working on its shortest decimal digits, so that trunc(0.29, 2) is 0.29 as people read
// it, not 0.28 as 0.29 * 100 in binary would give.
double truncateDecimals(double value, int decimals) {
    // Infinity and NaN are returned unchanged, since their fixed form holds no digits to cut.
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[400];  // the longest double in positional notation takes about 330
    // With no precision given, the fixed form holds the shortest digits that read back to the same
    // double, so 0.29 is written as "0.29".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string digits(buffer, written.ptr);
    // A whole number written without a point gets point = size, so the cuts below act on its
    // integer digits.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    if (decimals > 0) {
        // For example, 3.14159 with 2 places becomes "3.14". Asking for more decimals than are
        // written leaves the string as it is.
        digits.resize(std::min(digits.size(), point + 1 + static_cast<std::size_t>(decimals)));
    } else {
        // For example, 1234.5 with -2 becomes "1234" and then "1200". When the zeros would cover
        // every digit, as for 56 with -2, the result is 0.
        digits.resize(point);
        const std::size_t firstDigit = digits.front() == '-' ? 1 : 0;
        const auto zeros = static_cast<std::size_t>(-decimals);
        if (zeros >= digits.size() - firstDigit) {
            return 0;
        }
        digits.replace(digits.size() - zeros, zeros, zeros, '0');
    }
    double result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // -0.001 cut to 2 places reads back as -0.0; since it compares equal to 0, +0 is returned
    // instead.
    return result == 0 ? 0 : result;  // no -0
}

// C++ % rounds toward zero, so -1234 with -2 gives -1234 - (-34) = -1200, which matches Oracle's
// trunc. Past -18, the unit 10^19 would overflow int64, and every int64 is smaller than that
// anyway, so the result is 0.
std::int64_t truncateInteger(std::int64_t value, int decimals) {
    if (decimals >= 0) {
        return value;
    }
    if (decimals < -18) {
        return 0;
    }
    std::int64_t unit = 1;
    for (int i = 0; i < -decimals; ++i) {
        unit *= 10;
    }
    return value - value % unit;
}

// Only TEXT in the stored date form is treated as a date, with 'DD' as the default unit.
// Everything else is treated as a number with 0 places by default.
void truncDateOrNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && looksLikeStoredDate(rawText(argv[0]))) {
        const DateTime date = *parseStoredDate(rawText(argv[0]));
        const auto unit = argc > 1 ? textArgument(argv[1]) : std::string("DD");
        if (!unit) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, toStoredDate(truncateDate(date, *unit)));
        return;
    }
    const auto number = numberArgument(argv[0]);
    const auto decimals = argc > 1 ? numberArgument(argv[1]) : Number{std::int64_t{0}};
    if (!number || !decimals) {
        sqlite3_result_null(ctx);
        return;
    }
    // ±400 lies beyond the longest fixed-form double, so clamping changes no result; it only keeps
    // the cast to int defined.
    const int places = static_cast<int>(std::clamp(std::trunc(asDouble(*decimals)), -400.0, 400.0));
    if (const auto* integer = std::get_if<std::int64_t>(&*number)) {
        // Integer input stays an integer, with no trip through double.
        sqlite3_result_int64(ctx, truncateInteger(*integer, places));
    } else {
        resultNumber(ctx, truncateDecimals(std::get<double>(*number), places));
    }
}

// The two-argument form is registered, but its second argument is never read.
void toNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto number = numberArgument(argv[0]);
    if (!number) {
        sqlite3_result_null(ctx);
    } else if (const auto* integer = std::get_if<std::int64_t>(&*number)) {
        sqlite3_result_int64(ctx, *integer);
    } else {
        resultNumber(ctx, std::get<double>(*number));
    }
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // When the fallback is '' too, the result is NULL rather than empty text. sqlite3_result_value
    // keeps the chosen value's own type.
    sqlite3_value* chosen = isOracleNull(argv[0]) ? argv[1] : argv[0];
    if (isOracleNull(chosen)) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_value(ctx, chosen);
    }
}

// ---- Characters ----------------------------------------------------------------------

void upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A number is first turned into its Oracle text and then has its case mapped.
    if (const auto text = textArgument(argv[0])) {
        resultText(ctx, upperCharacters(*text));
    } else {
        sqlite3_result_null(ctx);
    }
}

void lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (const auto text = textArgument(argv[0])) {
        resultText(ctx, lowerCharacters(*text));
    } else {
        sqlite3_result_null(ctx);
    }
}

// All arguments are read before any NULL test, so a position or length that is not a number throws
// ORA-01722 even when the text is NULL.
void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto text = textArgument(argv[0]);
    const auto position = wholeArgument(argv[1]);
    std::optional<std::int64_t> length;
    if (argc > 2) {
        length = wholeArgument(argv[2]);
        if (!length) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    if (!text || !position) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, substringOfCharacters(*text, *position, length));
}

void length(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A BLOB's length is its byte count; anything else is counted in characters of its text form.
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    const auto text = textArgument(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(characterCount(*text)));
}

// The value stored into a CHAR(n) column: padded with blanks to n characters.
void padChar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // For example, 'ab' padded to 4 becomes 'ab  '. Longer text is kept whole, and a negative or
    // zero length leaves the text unchanged.
    auto text = textArgument(argv[0]);
    const auto length = wholeArgument(argv[1]);
    if (!text || !length) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto have = static_cast<std::int64_t>(characterCount(*text));
    if (have < *length) {
        text->append(static_cast<std::size_t>(*length - have), ' ');
    }
    resultText(ctx, *text);
}

// Left and Right pick the sides to trim: ltrim is <true,false> and rtrim is <false,true>. The set
// defaults to one blank, and text trimmed to nothing becomes NULL through resultText.
template <bool Left, bool Right>
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto text = textArgument(argv[0]);
    const auto set = argc > 1 ? textArgument(argv[1]) : std::string(" ");
    if (!text || !set) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, trimCharacters(*text, *set, Left, Right));
}

// ---- Registration --------------------------------------------------------------------

// SQLite wants its functions free of exceptions; an error becomes the statement's error.
template <SqlFunction function>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Running out of memory is reported as SQLITE_NOMEM. Any other std::exception's message, read
    // up to its NUL because of the -1, becomes the statement's error.
    try {
        function(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// SQLite tells functions apart by name and argument count, so each accepted arity needs its own
// entry.
struct Registration {
    const char* name;
    int argumentCount;
    SqlFunction function;
};

// Registering upper, lower, substr, length, ltrim and rtrim with the same name and arity as
// SQLite's built-ins makes these versions the ones that this connection's statements call.
constexpr Registration kPureFunctions[] = {
    {"to_date", 1, guarded<toDate>},
    {"to_date", 2, guarded<toDate>},
    {"to_char", 1, guarded<toChar>},
    {"to_char", 2, guarded<toChar>},
    {"to_number", 1, guarded<toNumber>},
    {"to_number", 2, guarded<toNumber>},
    {"nvl", 2, guarded<nvl>},
    {"trunc", 1, guarded<truncDateOrNumber>},
    {"trunc", 2, guarded<truncDateOrNumber>},
    {"upper", 1, guarded<upper>},
    {"lower", 1, guarded<lower>},
    {"substr", 2, guarded<substr>},
    {"substr", 3, guarded<substr>},
    {"length", 1, guarded<length>},
    {"ltrim", 1, guarded<trim<true, false>>},
    {"ltrim", 2, guarded<trim<true, false>>},
    {"rtrim", 1, guarded<trim<false, true>>},
    {"rtrim", 2, guarded<trim<false, true>>},
    {"ora_pad_char", 2, guarded<padChar>},
};

void registerFunction(sqlite3* db, const Registration& registration, int flags) {
    // There is no user data and no step or final callback, which makes each entry a plain scalar
    // function.
    const int rc = sqlite3_create_function(db, registration.name, registration.argumentCount, flags,
                                           nullptr, registration.function, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A failed registration throws ORA-00600 naming the function and SQLite's error text.
        throw DatabaseError(std::string("ORA-00600: internal error code, arguments: [") +
                            registration.name + "], [" + sqlite3_errstr(rc) + "]");
    }
}

}  // namespace

void registerOracleFunctions(sqlite3* db) {
    // to_date takes a year or month missing from its mask from the clock; like Oracle, it is
    // still treated as deterministic, which only lets SQLite evaluate it once per statement
    // for constant arguments.
    for (const Registration& registration : kPureFunctions) {
        // SQLITE_DETERMINISTIC lets SQLite reuse a result for constant arguments. SQLITE_INNOCUOUS
        // lets these functions appear in views, triggers and index expressions when the schema is
        // not trusted.
        registerFunction(db, registration, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS);
    }
    // ora_sysdate is left non-deterministic so that SQLite reads the clock on each call instead of
    // reusing a result.
    registerFunction(db, {"ora_sysdate", 0, guarded<sysdate>}, SQLITE_UTF8);
}

}  // namespace zut::db::embedded
