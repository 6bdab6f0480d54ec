/*
 * Scans SQL text left to right, stepping over quoted texts, quoted names and comments, to collect
 * bind variable names and to find the first table a query reads. findPlaceholders tracks bracket
 * depth and the top-level words RETURNING and INTO, so that the names after them are also listed
 * as output binds. firstTableOf tracks depth to take the word right after the first top-level
 * FROM. Words are compared upper-cased; firstTableOf returns its table as written.
 */
#include "db/oci/placeholders.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace zut::db::oci {
namespace {

bool isNameChar(char c) {
    // Letters, digits, '_', '$', '#' and every byte from 0x80 up count as name characters, so a
    // name in UTF-8 stays one word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

void addOnce(std::vector<std::string>& names, std::string name) {
    // The linear search keeps the order of first appearance, and a name repeated in the text is
    // listed once.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

}  // namespace

Placeholders findPlaceholders(std::string_view sql) {
    Placeholders found;
    // Words at the top level, to see "returning ... into" of a DML statement.
    bool afterReturning = false;
    bool afterInto = false;
    int depth = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // An unclosed quote runs to the end of the text, so nothing after it is taken as a
            // placeholder.
            const std::size_t end = sql.find(c, i + 1);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        // A colon counts only when a name character follows it, so the ":=" of PL/SQL and a lone
        // colon are skipped.
        if (c == ':' && i + 1 < sql.size() && sql[i + 1] != '=' && isNameChar(sql[i + 1])) {
            std::size_t end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            std::string name = text::upperAscii(std::string(sql.substr(i + 1, end - i - 1)));
            // Names after the top-level INTO go into both lists. For example, "insert into T
            // values (:A) returning ID into :B" gives names A,B and returning B.
            if (afterInto) {
                addOnce(found.returning, name);
            }
            addOnce(found.names, std::move(name));
            i = end;
            continue;
        }
        // A word is consumed whole from its first character, so INTO inside a longer word such as
        // XINTO is never matched.
        if (isNameChar(c) && (i == 0 || !isNameChar(sql[i - 1]))) {
            std::size_t end = i;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            const std::string word = text::upperAscii(std::string(sql.substr(i, end - i)));
            // depth == 0 keeps a RETURNING or INTO inside brackets, such as in a subquery, from
            // counting.
            if (depth == 0 && word == "RETURNING") {
                afterReturning = true;
            } else if (depth == 0 && afterReturning && word == "INTO") {
                afterInto = true;
            }
            i = end;
            continue;
        }
        ++i;
    }
    return found;
}

}  // namespace zut::db::oci

namespace zut::db::oci {

std::string firstTableOf(std::string_view sql) {
    int depth = 0;
    bool afterFrom = false;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'') {
            const std::size_t end = sql.find(c, i + 1);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        // A double quote can start a word, and dots and quotes continue it, so a qualified or
        // quoted name like VORK.X comes back whole.
        if ((isNameChar(c) || c == '"') && (i == 0 || !isNameChar(sql[i - 1]))) {
            std::size_t end = i;
            while (end < sql.size() && (isNameChar(sql[end]) || sql[end] == '.' || sql[end] == '"')) {
                ++end;
            }
            const std::string word(sql.substr(i, end - i));
            if (afterFrom) {
                return word;
            }
            // A FROM inside brackets does not count. "select (select 1 from dual) from T" returns
            // T.
            afterFrom = depth == 0 && text::upperAscii(word) == "FROM";
            i = end;
            continue;
        }
        ++i;
    }
    return {};
}

}  // namespace zut::db::oci
