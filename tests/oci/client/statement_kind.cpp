/*
 * Tells a statement's kind from its first keyword. keywordStart steps over whitespace, opening
 * parentheses, line comments and block comments. statementKind takes the run of ASCII letters
 * found there, upper-cases it and looks it up in a fixed static table. writesRows picks out the
 * kinds that change rows. No state is kept between calls.
 */
#include "statement_kind.h"

#include <cctype>
#include <string>

#include "text/ascii_case.h"

namespace zut::oci::client {
namespace {

// The position of the first keyword.
std::size_t keywordStart(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            const auto end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "/*") {
            const auto end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

ub2 statementKind(std::string_view sql) {
    const std::size_t start = keywordStart(sql);
    std::size_t end = start;
    // Only letters belong to the keyword, so "select(" and "select*" both stop before the sign and
    // still read as SELECT.
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) {
        ++end;
    }
    const std::string word = text::upperAscii(std::string(sql.substr(start, end - start)));
    static constexpr struct {
        std::string_view word;
        ub2 kind;
    } kKinds[] = {
        {"SELECT", OCI_STMT_SELECT},   {"WITH", OCI_STMT_SELECT},   {"UPDATE", OCI_STMT_UPDATE},
        {"DELETE", OCI_STMT_DELETE},   {"INSERT", OCI_STMT_INSERT}, {"CREATE", OCI_STMT_CREATE},
        {"DROP", OCI_STMT_DROP},       {"ALTER", OCI_STMT_ALTER},   {"BEGIN", OCI_STMT_BEGIN},
        {"DECLARE", OCI_STMT_DECLARE}, {"CALL", OCI_STMT_CALL},     {"MERGE", OCI_STMT_MERGE},
    };
    for (const auto& [name, kind] : kKinds) {
        if (word == name) {
            return kind;
        }
    }
    // Zero answers any word not in the table, including the empty word of a blank text or one of
    // comments only.
    return 0;
}

bool writesRows(ub2 kind) {
    return kind == OCI_STMT_INSERT || kind == OCI_STMT_UPDATE || kind == OCI_STMT_DELETE ||
           kind == OCI_STMT_MERGE;
}

}  // namespace zut::oci::client
