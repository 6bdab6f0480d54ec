/*
 * Cuts SQL text into a flat list of tokens in one pass of Scanner. Its next method picks the kind
 * from the byte at the current position, in a fixed order: blanks, comments, quoted strings and
 * names, words, numbers, binds, then operators. Each byte lands in exactly one token, so
 * joinTokens gives back the text as written, blanks and comments included. Unterminated comments
 * and quotes throw DatabaseError with Oracle's messages.
 */
#include "db/embedded/sql_tokenizer.h"

#include <algorithm>
#include <array>

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes of multi-byte characters (Slovenian letters in UTF-8 or Windows-1250) count as
// letters, so a name such as šifra stays one word.
bool isHighByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool startsWord(char c) {
    return isLetter(c) || c == '_' || isHighByte(c);
}

bool continuesWord(char c) {
    return startsWord(c) || isDigit(c) || c == '$' || c == '#';
}

bool isSpace(char c) {
    // Every control byte and the blank count as whitespace.
    return static_cast<unsigned char>(c) <= ' ';
}

// These are tried before the one-byte fallback, so <= becomes one operator while a lone < is an
// operator of its own.
constexpr std::array<std::string_view, 8> kTwoCharOperators = {
    "||", ":=", "<=", ">=", "<>", "!=", "=>", ".."};

class Scanner {
  public:
    explicit Scanner(std::string_view sql) : sql_(sql) {}

    std::vector<Token> run() {
        while (pos_ < sql_.size()) {
            tokens_.push_back(next());
        }
        // Moves the tokens out, so a Scanner serves a single run.
        return std::move(tokens_);
    }

  private:
    // Yields NUL past the end, so lookahead needs no bounds checks.
    char at(std::size_t i) const { return i < sql_.size() ? sql_[i] : '\0'; }

    Token take(TokenKind kind, std::size_t end) {
        Token token{kind, std::string(sql_.substr(pos_, end - pos_))};
        pos_ = end;
        return token;
    }

    Token next() {
        const char c = sql_[pos_];
        if (isSpace(c)) {
            std::size_t end = pos_;
            while (end < sql_.size() && isSpace(sql_[end])) {
                ++end;
            }
            return take(TokenKind::Whitespace, end);
        }
        if (c == '-' && at(pos_ + 1) == '-') {
            // A line comment stops before the newline, which then starts a whitespace token.
            const std::size_t end = sql_.find('\n', pos_);
            return take(TokenKind::Comment, end == std::string_view::npos ? sql_.size() : end);
        }
        if (c == '/' && at(pos_ + 1) == '*') {
            const std::size_t close = sql_.find("*/", pos_ + 2);
            if (close == std::string_view::npos) {
                throw DatabaseError("ORA-01742: comment not properly terminated");
            }
            return take(TokenKind::Comment, close + 2);
        }
        if (c == '\'') {
            return quoted(TokenKind::String, '\'',
                          "ORA-01756: quoted string not properly terminated");
        }
        if (c == '"') {
            return quoted(TokenKind::QuotedName, '"',
                          "ORA-01740: missing double quote in identifier");
        }
        if (startsWord(c)) {
            std::size_t end = pos_ + 1;
            while (end < sql_.size() && continuesWord(sql_[end])) {
                ++end;
            }
            return take(TokenKind::Word, end);
        }
        // A dot starts a number only when the token just before it is not a name or ')': .5 alone
        // is a number, but in t.5 the dot separates the parts of a name.
        if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)) && !followsName())) {
            return number();
        }
        if (c == ':') {
            // Oracle also takes blanks between the colon and the name; the pallets' insert
            // binds ": SIFRA031" so.
            std::size_t name = pos_ + 1;
            while (name < sql_.size() && isSpace(sql_[name])) {
                ++name;
            }
            // Digits count as a name here, so :1 is a bind too. A colon followed by no name falls
            // through to the operators, where := is matched.
            if (continuesWord(at(name))) {
                std::size_t end = name;
                while (end < sql_.size() && continuesWord(sql_[end])) {
                    ++end;
                }
                return take(TokenKind::Bind, end);
            }
        }
        for (std::string_view op : kTwoCharOperators) {
            if (sql_.substr(pos_, 2) == op) {
                return take(TokenKind::Operator, pos_ + 2);
            }
        }
        return take(TokenKind::Operator, pos_ + 1);
    }

    // Whether a dot here would separate the parts of a name (t.5 is no number).
    bool followsName() const {
        if (tokens_.empty()) {
            return false;
        }
        const Token& last = tokens_.back();
        return last.kind == TokenKind::Word || last.kind == TokenKind::QuotedName ||
               last.text == ")";
    }

    // A doubled quote inside the text stands for the quote itself and does not end the token:
    // 'it''s' is one token, quotes included.
    Token quoted(TokenKind kind, char quote, const char* unterminated) {
        std::size_t end = pos_ + 1;
        while (true) {
            end = sql_.find(quote, end);
            if (end == std::string_view::npos) {
                throw DatabaseError(unterminated);
            }
            if (at(end + 1) != quote) {
                return take(kind, end + 1);
            }
            end += 2;
        }
    }

    Token number() {
        std::size_t end = pos_;
        while (isDigit(at(end))) {
            ++end;
        }
        // A fraction needs a digit after the dot, so 1..2 gives 1, .. and 2.
        if (at(end) == '.' && isDigit(at(end + 1))) {
            ++end;
            while (isDigit(at(end))) {
                ++end;
            }
        }
        // An exponent is taken only when digits follow it, so 1.5E-3 is one number, while in 1e
        // the e starts a word.
        if (at(end) == 'e' || at(end) == 'E') {
            std::size_t digits = end + 1;
            if (at(digits) == '+' || at(digits) == '-') {
                ++digits;
            }
            if (isDigit(at(digits))) {
                end = digits;
                while (isDigit(at(end))) {
                    ++end;
                }
            }
        }
        return take(TokenKind::Number, end);
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
    return Scanner(sql).run();
}

std::string bindName(const Token& token) {
    // Drops the colon and any blanks after it, so ': SIFRA031' gives SIFRA031. The min keeps a
    // token with empty text from making substr throw.
    std::size_t name = 1;
    while (name < token.text.size() && isSpace(token.text[name])) {
        ++name;
    }
    return token.text.substr(std::min(name, token.text.size()));
}

std::string joinTokens(std::span<const Token> tokens) {
    std::string out;
    for (const Token& token : tokens) {
        out += token.text;
    }
    return out;
}

}  // namespace zut::db::embedded
