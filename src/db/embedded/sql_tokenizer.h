// Splits an SQL text of the Oracle dialect into tokens and joins tokens back into text. The
// translation to SQLite works on these tokens, so that a word inside a string literal, a
// quoted name or a comment is never taken for a keyword. Joining the tokens of a text gives
// back the very same text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zut::db::embedded {

enum class TokenKind {
    Word,        // a keyword or an unquoted name: letters, digits, _ $ # and any non-ASCII byte
    QuotedName,  // "Name", with "" standing for one quote
    String,      // 'text', with '' standing for one apostrophe
    Number,      // 12, 1.5, .5, 1e-3
    Bind,        // :name or :1, colon included; also ": name" (blanks after the colon)
    Operator,    // punctuation; || := <= >= <> != => are one token each, (+) is three
    Whitespace,
    Comment,  // -- up to the end of the line (without it), or /* ... */
};

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;  // exactly as written

    bool operator==(const Token&) const = default;
};

// Tokenizes sql. Throws DatabaseError for an unterminated string literal (ORA-01756), quoted
// name (ORA-01740) or comment (ORA-01742).
std::vector<Token> tokenize(std::string_view sql);

// The texts of the tokens, one after the other.
std::string joinTokens(std::span<const Token> tokens);

// The name of a bind token as written, without its colon and the blanks that may follow it.
std::string bindName(const Token& token);

// Whitespace and comments: tokens that separate but mean nothing.
inline bool isBlank(const Token& token) {
    return token.kind == TokenKind::Whitespace || token.kind == TokenKind::Comment;
}

}  // namespace zut::db::embedded
