/*
 * Takes apart the administrative statements the embedded engine runs itself, after dropping blanks
 * so that word 0 is the verb, word 1 the object kind and word 2 the object name. Each parser
 * checks the words at fixed offsets from the name, or in a loop for sequence options, and fills
 * its fields of TranslatedStatement. When the shape does not fit, it calls refuse with the form it
 * accepts. Numbers go through numberAt, which throws ORA-01722 instead when a number token does
 * not fit a 64-bit integer.
 */
#include "db/embedded/admin_statement_parser.h"

#include <charconv>

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

[[noreturn]] void refuse(const std::string& form) {
    throw DatabaseError("ORA-00922: missing or invalid option; the embedded engine takes " + form);
}

// The statement without blanks, so that positions count words.
NodeList significant(const NodeList& nodes) {
    NodeList out;
    for (const Node& node : nodes) {
        if (!isBlank(node)) {
            out.push_back(node);
        }
    }
    return out;
}

// The object name starting at index at; refuses the statement with form if there is none.
NameChain nameAt(const NodeList& words, std::size_t at, const std::string& form) {
    const auto chain = chainAt(words, at);
    // One part is a plain name and two parts are schema.name; a.b.c is refused. name.end is then
    // used as the index of the word after the name.
    if (!chain || chain->parts.size() > 2) {
        refuse(form);
    }
    return *chain;
}

// A whole number, with an optional sign, starting at index i; advances i past it.
std::int64_t numberAt(const NodeList& words, std::size_t& i, const std::string& form) {
    bool negative = false;
    if (i < words.size() && (isOperator(words[i], "-") || isOperator(words[i], "+"))) {
        negative = isOperator(words[i], "-");
        ++i;
    }
    if (i >= words.size() || words[i].isGroup || words[i].token.kind != TokenKind::Number) {
        refuse(form);
    }
    // The sign is a separate operator token, so it is glued back onto the digits: "-" followed by
    // "5" gives "-5".
    const std::string text = (negative ? "-" : "") + words[i].token.text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text. "1.5" stops at '.', and a value outside the int64
    // range sets an error; both give ORA-01722.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw DatabaseError("ORA-01722: invalid number: " + text);
    }
    ++i;
    return value;
}

bool isWordAt(const NodeList& words, std::size_t i, std::string_view upperKeyword) {
    return i < words.size() && isWord(words[i], upperKeyword);
}

}  // namespace

void parseAlterTrigger(const NodeList& nodes, TranslatedStatement& out) {
    const std::string form = "ALTER TRIGGER name ENABLE or DISABLE";
    const NodeList words = significant(nodes);
    const NameChain name = nameAt(words, 2, form);
    const bool enable = isWordAt(words, name.end, "ENABLE");
    // Exactly one word, ENABLE or DISABLE, must follow the name, so "ALTER TRIGGER t ENABLE NOW"
    // is refused.
    if ((!enable && !isWordAt(words, name.end, "DISABLE")) || words.size() != name.end + 1) {
        refuse(form);
    }
    out.objectName = name.path();
    out.enable = enable;
}

void parseAlterSession(const NodeList& nodes) {
    const std::string form = "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'";
    const NodeList words = significant(nodes);
    // At least six words are needed: ALTER SESSION SET plus one setting of three words.
    if (!isWordAt(words, 2, "SET") || words.size() < 6) {
        refuse(form);
    }
    // Each setting is a triple of name, '=' and string. A partial triple at the end fails the i +
    // 2 check and is refused.
    for (std::size_t i = 3; i < words.size(); i += 3) {
        const bool decimalPoint = i + 2 < words.size() &&
                                  isWord(words[i], "NLS_NUMERIC_CHARACTERS") &&
                                  isOperator(words[i + 1], "=") && !words[i + 2].isGroup &&
                                  words[i + 2].token.kind == TokenKind::String &&
                                  words[i + 2].token.text.starts_with("'.");
        if (!decimalPoint) {
            refuse(form);
        }
    }
}

void parseCreateUser(const NodeList& nodes, TranslatedStatement& out) {
    const std::string form = "CREATE USER name IDENTIFIED BY password";
    const NodeList words = significant(nodes);
    const NameChain name = nameAt(words, 2, form);
    // The password is two words past the name, after IDENTIFIED BY; words after it are not
    // examined.
    const std::size_t password = name.end + 2;
    if (name.parts.size() != 1 || !isWordAt(words, name.end, "IDENTIFIED") ||
        !isWordAt(words, name.end + 1, "BY") || password >= words.size() ||
        !isWordLike(words[password])) {
        refuse(form);
    }
    out.objectName = name.path();
    const Token& token = words[password].token;
    out.password =
        token.kind == TokenKind::QuotedName ? objectNamePart(words[password]) : token.text;
}

void parseCreateSequence(const NodeList& nodes, TranslatedStatement& out) {
    const std::string form = "CREATE SEQUENCE name [START WITH n] [INCREMENT BY 1]";
    const NodeList words = significant(nodes);
    const NameChain name = nameAt(words, 2, form);
    out.objectName = name.path();
    std::size_t i = name.end;
    while (i < words.size()) {
        if (isWordAt(words, i, "START") && isWordAt(words, i + 1, "WITH")) {
            i += 2;
            // A repeated START WITH overwrites the earlier one.
            out.startWith = numberAt(words, i, form);
        } else if (isWordAt(words, i, "INCREMENT") && isWordAt(words, i + 1, "BY")) {
            i += 2;
            if (numberAt(words, i, form) != 1) {
                refuse(form + "; sequences step by 1");
            }
        } else if (isWordAt(words, i, "MINVALUE") || isWordAt(words, i, "MAXVALUE") ||
                   isWordAt(words, i, "CACHE")) {
            ++i;
            // The value is checked as a number and then discarded.
            numberAt(words, i, form);
        } else if (isWordLike(words[i])) {
            // Only word-like tokens are skipped; a stray number or operator reaches refuse.
            ++i;  // NOCACHE, NOCYCLE, ORDER and the like change nothing here
        } else {
            refuse(form);
        }
    }
}

}  // namespace zut::db::embedded
