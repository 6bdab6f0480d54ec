/*
 * Checks the SQL tokenizer in three ways. First, a text must split into the expected kinds and
 * texts of tokens. Second, joining the tokens back must give the exact input. Third, an unclosed
 * string, quoted name or block comment must throw a DatabaseError with a given Oracle message.
 * Each table of cases runs in a loop under SCOPED_TRACE, so a failure names its input.
 */
#include "db/embedded/sql_tokenizer.h"

#include <gtest/gtest.h>

#include "db/database_error.h"

namespace zut::db::embedded {

// Lets a failed comparison show the tokens.
void PrintTo(const Token& token, std::ostream* out) {
    *out << static_cast<int>(token.kind) << ":" << token.text;
}

namespace {

using K = TokenKind;

// One input and the complete token list it must yield, in order; whitespace and comments are
// tokens too, so the list accounts for every character.
struct TokenCase {
    const char* sql;
    std::vector<Token> tokens;
};

// The cases pin down boundaries. A ':=' after a bind stays an operator, and doubled quotes stay
// inside one string or quoted name. '.5' is a number, while 't.5' splits into a word, a dot and a
// number. A '--' comment stops before the line break. A colon, blanks and a name form one bind,
// but ': =' is an operator, a blank and another operator.
TEST(SqlTokenizer, RecognisesEachKindOfToken) {
    const TokenCase cases[] = {
        {"a.b||:x",
         {{K::Word, "a"},
          {K::Operator, "."},
          {K::Word, "b"},
          {K::Operator, "||"},
          {K::Bind, ":x"}}},
        {":v:='it''s'", {{K::Bind, ":v"}, {K::Operator, ":="}, {K::String, "'it''s'"}}},
        {"\"Q\"\"N\" ''", {{K::QuotedName, "\"Q\"\"N\""}, {K::Whitespace, " "}, {K::String, "''"}}},
        {"x(+)=y",
         {{K::Word, "x"},
          {K::Operator, "("},
          {K::Operator, "+"},
          {K::Operator, ")"},
          {K::Operator, "="},
          {K::Word, "y"}}},
        {"<=>=<>!=",
         {{K::Operator, "<="}, {K::Operator, ">="}, {K::Operator, "<>"}, {K::Operator, "!="}}},
        {"1.5e-3 .5 t.5",
         {{K::Number, "1.5e-3"},
          {K::Whitespace, " "},
          {K::Number, ".5"},
          {K::Whitespace, " "},
          {K::Word, "t"},
          {K::Operator, "."},
          {K::Number, "5"}}},
        {"a--c :x\n/*:y*/b",
         {{K::Word, "a"},
          {K::Comment, "--c :x"},
          {K::Whitespace, "\n"},
          {K::Comment, "/*:y*/"},
          {K::Word, "b"}}},
        {"šifra_1$#", {{K::Word, "šifra_1$#"}}},
        {"max(x)zadnja",
         {{K::Word, "max"},
          {K::Operator, "("},
          {K::Word, "x"},
          {K::Operator, ")"},
          {K::Word, "zadnja"}}},
        {"BEGIN:N:=", {{K::Word, "BEGIN"}, {K::Bind, ":N"}, {K::Operator, ":="}}},
        // Blanks may stand between the colon and the name, as in the pallets' insert.
        {",: SIFRA031)", {{K::Operator, ","}, {K::Bind, ": SIFRA031"}, {K::Operator, ")"}}},
        {": =", {{K::Operator, ":"}, {K::Whitespace, " "}, {K::Operator, "="}}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(tokenize(c.sql), c.tokens);
    }
}

// Whatever the split, joinTokens must give back CRLF, tabs, multi-byte letters and the empty text
// byte for byte.
TEST(SqlTokenizer, JoiningTheTokensGivesBackTheText) {
    const char* texts[] = {
        "",
        "select pal.*,odd.code_031 from vork.ka116pal pal,vork.kr031org odd\r\n"
        " where instr('A,B,' ,code_116||',')>0 and odd.sifra031(+)=pal.sifra031;",
        "begin :naslednji:=vork.getSequence('KA000HED'); end; -- konec",
        " values (:CODE_116,:\tSTAT_116,: SIFRA031)",
        "/* č */ select 'ž''' \"Š\" from dual\t",
    };
    for (const char* text : texts) {
        EXPECT_EQ(joinTokens(tokenize(text)), text);
    }
}

// In "select 'it''" the doubled quote is an escaped quote inside the literal, so the string is
// still open at the end.
TEST(SqlTokenizer, UnterminatedLiteralsAreOracleErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"select 'abc", "ORA-01756: quoted string not properly terminated"},
        {"select 'it''", "ORA-01756: quoted string not properly terminated"},
        {"select \"abc", "ORA-01740: missing double quote in identifier"},
        {"select 1 /* x", "ORA-01742: comment not properly terminated"},
    };
    for (const auto& [sql, message] : cases) {
        SCOPED_TRACE(sql);
        try {
            tokenize(sql);
            // Reached only when tokenize returns normally; an exception of another type than
            // DatabaseError leaves the loop and gtest fails the test.
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& error) {
            // The whole message is compared, not only its ORA code, so the wording is part of what
            // these cases fix.
            EXPECT_STREQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace zut::db::embedded
