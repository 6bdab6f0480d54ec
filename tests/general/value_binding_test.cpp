/*
 * Tests for the helpers that shape values before they are bound: dopolniNiz pads CHAR values,
 * typeIn matches type words, and firstCharacters cuts text by characters. They also test
 * deklarirajTip and nastaviVrednost, which declare and set a query's variables by column type. The
 * queries are only bound, never executed.
 */
#include "general/value_binding.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/backend.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"

namespace zut::general {
namespace {

TEST(DopolniNiz, PadsCharValuesToTheWholeLengthOfTheColumn) {
    struct Case {
        std::string value;
        int length;
        std::string type;
        std::string padded;
    };
    // Padding counts characters, so two two-byte letters take two of the four places. Values
    // longer than the length, and VARCHAR2 values, come back unchanged.
    const Case cases[] = {
        {"AB", 10, "CHAR", "AB" + std::string(8, ' ')},
        {"AB", 30, "CHAR", "AB" + std::string(28, ' ')},  // no longer cut at 17 blanks
        {"AB", 10, "VARCHAR2", "AB"},
        {"ČŽ", 4, "CHAR", "ČŽ  "},  // characters, not bytes
        {"ABCDEFGHIJK", 10, "CHAR", "ABCDEFGHIJK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dopolniNiz(c.value, c.length, c.type), c.padded) << c.value << " " << c.type;
    }
}

TEST(TypeWords, AreMatchedAsPartsOfTheListsAndEmptyMatchesNothing) {
    EXPECT_TRUE(typeIn("CHAR", "CHAR,VARCHAR2"));
    // A type matches as part of a list entry, so VARCHAR is found within VARCHAR2.
    EXPECT_TRUE(typeIn("VARCHAR", "CHAR,VARCHAR2"));
    EXPECT_FALSE(typeIn("VARCHAR2", "CHAR"));
    EXPECT_FALSE(typeIn("", "CHAR"));
}

TEST(FirstCharacters, CountsUtf8Characters) {
    EXPECT_EQ(firstCharacters("čšžabc", 4), "čšža");
    EXPECT_EQ(firstCharacters("ab", 10), "ab");
    EXPECT_EQ(firstCharacters("ab", 0), "");
}

class Binding : public ::testing::Test {
  protected:
    // The session has no backend; these tests only declare and read variables.
    db::TOracleSession session_{nullptr};
    db::TOracleQuery query_{session_};
};

TEST_F(Binding, DeclaresByTypeWordWithTheLaterMatchWinning) {
    struct Case {
        std::string type;
        bool known;
    };
    for (const Case& c :
         {Case{"VARCHAR2", true}, Case{"CHAR", true}, Case{"INTEGER", true}, Case{"NUMBER", true},
          Case{"DATE", true}, Case{"CLOB", true}, Case{"MEMO", false}, Case{"LONG", false}}) {
        EXPECT_EQ(deklarirajTip(query_, "V", c.type), c.known) << c.type;
    }
    // Blanks around an integer are ignored, and a decimal comma is read as a point.
    deklarirajTip(query_, "I", "INTEGER");
    deklarirajTip(query_, "F", "NUMBER");
    nastaviVrednost(query_, "I", " 42 ", false, 10, "INTEGER");
    nastaviVrednost(query_, "F", "12,5", false, 13, "NUMBER");
    EXPECT_EQ(query_.GetVariable("I"), db::Value(std::int64_t{42}));
    EXPECT_EQ(query_.GetVariable("F"), db::Value(12.5));
}

TEST_F(Binding, BindsNullForEmptyNumbersAndDatesAndCutsText) {
    deklarirajTip(query_, "N", "NUMBER");
    deklarirajTip(query_, "D", "DATE");
    deklarirajTip(query_, "T", "CHAR");
    // An empty number or date binds null. With the flag set, CHAR text is cut or padded to the
    // length, so "ABCDEF" becomes "ABCD" and "AB" becomes "AB  ".
    nastaviVrednost(query_, "N", "", false, 10, "NUMBER");
    nastaviVrednost(query_, "D", "", false, 19, "DATE");
    nastaviVrednost(query_, "T", "ABCDEF", true, 4, "CHAR");
    EXPECT_TRUE(db::isNull(query_.GetVariable("N")));
    EXPECT_TRUE(db::isNull(query_.GetVariable("D")));
    EXPECT_EQ(query_.GetVariable("T"), db::Value(std::string("ABCD")));
    nastaviVrednost(query_, "T", "AB", true, 4, "CHAR");
    EXPECT_EQ(query_.GetVariable("T"), db::Value(std::string("AB  ")));
}

TEST_F(Binding, ATextThatIsNoNumberRaisesTheConversionErrorWithItsFieldAndValue) {
    deklarirajTip(query_, "I", "INTEGER");
    // The error's details are checked first, then it is rethrown so the macro sees its type. The
    // value it reports is trimmed.
    EXPECT_THROW(
        {
            try {
                nastaviVrednost(query_, "I", " 12.5 ", false, 10, "INTEGER");
            } catch (const UnreadableValue& e) {
                EXPECT_STREQ(e.what(), "'12.5' is not a valid integer value");
                EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
                EXPECT_EQ(e.place().field, "I");
                EXPECT_EQ(e.place().value, "12.5");
                throw;
            }
        },
        UnreadableValue);
    // A NUMBER variable set from text with no number in it throws the same error.
    EXPECT_THROW(nastaviVrednost(query_, "I", "x", false, 10, "NUMBER"), UnreadableValue);
}

}  // namespace
}  // namespace zut::general
