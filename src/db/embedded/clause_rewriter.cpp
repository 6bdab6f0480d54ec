/*
 * Rewrites a statement's flat node list in place where the Oracle dialect and SQLite part ways. It
 * drops FROM dual and a trailing FOR UPDATE, renames MINUS to EXCEPT, and turns RETURNING ... INTO
 * into a SQLite RETURNING that also yields rowid. It also reads back the table an INSERT, UPDATE
 * or DELETE writes. Each function looks only at the level it is given, so a caller that wants
 * nested queries rewritten must pass each group's nodes as well. Removals take the blank before a
 * clause with them so that no double blank is left behind.
 */
#include "db/embedded/clause_rewriter.h"

#include <algorithm>

#include "db/database_error.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

using Offset = std::ptrdiff_t;

// The index where a clause starting at i begins once the blank before it goes too.
std::size_t withBlankBefore(const NodeList& nodes, std::size_t i) {
    // If the clause is at index 0, or the node before it is not a blank, the clause keeps its own
    // start.
    return i > 0 && isBlank(nodes[i - 1]) ? i - 1 : i;
}

void eraseRange(NodeList& nodes, std::size_t begin, std::size_t end) {
    nodes.erase(nodes.begin() + static_cast<Offset>(begin),
                nodes.begin() + static_cast<Offset>(end));
}

// The end of "dual [alias]" starting at i if a FROM may drop it there, else nothing.
std::optional<std::size_t> endOfDual(const NodeList& nodes, std::size_t i) {
    const auto chain = chainAt(nodes, i);
    // Only a bare DUAL or SYS.DUAL chain qualifies; a chain such as other.dual is not removed.
    if (!chain || (chain->path() != "DUAL" && chain->path() != "SYS.DUAL")) {
        return std::nullopt;
    }
    std::size_t end = chain->end;
    const std::size_t alias = nextSignificant(nodes, end);
    // A non-reserved word after dual is taken as its alias. A reserved word such as WHERE is left
    // to start the next clause.
    if (alias < nodes.size() && isWordLike(nodes[alias]) && !isReservedWord(nodes[alias])) {
        end = alias + 1;
    }
    const std::size_t next = nextSignificant(nodes, end);
    if (next < nodes.size() && !startsClause(nodes[next])) {
        return std::nullopt;  // FROM dual, other_table: a real join
    }
    return end;
}

}  // namespace

void removeFromDual(NodeList& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isWord(nodes[i], "FROM")) {
            continue;
        }
        // endOfDual returns nothing unless dual is the whole FROM list, so a FROM with any other
        // table stays. The range that is erased runs from the blank before FROM to the end of dual
        // or its alias.
        if (const auto end = endOfDual(nodes, nextSignificant(nodes, i + 1))) {
            const std::size_t begin = withBlankBefore(nodes, i);
            eraseRange(nodes, begin, *end);
            // The loop's ++i then moves on to the node that now follows the erased range.
            i = begin;
        }
    }
}

void renameMinus(NodeList& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!isWord(nodes[i], "MINUS")) {
            continue;
        }
        const std::size_t next = nextSignificant(nodes, i + 1);
        // MINUS is renamed only when a query or a parenthesized group follows it, so a MINUS in
        // any other place is left alone.
        if (next < nodes.size() && (isWord(nodes[next], "SELECT") || nodes[next].isGroup)) {
            // Only the exact spelling "minus" keeps lower case; "MINUS" and "Minus" both become
            // "EXCEPT".
            const bool lower = nodes[i].token.text == "minus";
            nodes[i].token.text = lower ? "except" : "EXCEPT";
        }
    }
}

void removeForUpdate(NodeList& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::size_t next = nextSignificant(nodes, i + 1);
        if (isWord(nodes[i], "FOR") && next < nodes.size() && isWord(nodes[next], "UPDATE")) {
            // Everything from FOR UPDATE to the end of the statement goes, which covers OF,
            // NOWAIT, WAIT n and SKIP LOCKED. The function stops at the first FOR UPDATE it finds.
            eraseRange(nodes, withBlankBefore(nodes, i), nodes.size());
            return;
        }
    }
}

std::optional<ReturningInto> rewriteReturningInto(NodeList& nodes) {
    std::size_t returning = 0;
    // If there is no RETURNING, both scans end at nodes.size(), and the check below returns
    // nothing.
    while (returning < nodes.size() && !isWord(nodes[returning], "RETURNING")) {
        ++returning;
    }
    std::size_t into = returning;
    while (into < nodes.size() && !isWord(nodes[into], "INTO")) {
        ++into;
    }
    if (into >= nodes.size()) {
        return std::nullopt;  // no RETURNING, or SQLite's own RETURNING without INTO
    }
    // The column is every node strictly between RETURNING and INTO, trimmed of blanks.
    const NodeList column = trimmed(NodeList(nodes.begin() + static_cast<Offset>(returning) + 1,
                                             nodes.begin() + static_cast<Offset>(into)));
    const std::size_t variable = nextSignificant(nodes, into + 1);
    const bool oneColumn =
        !column.empty() && std::none_of(column.begin(), column.end(),
                                        [](const Node& node) { return isOperator(node, ","); });
    // The INTO target has to be a single bind leaf and the last significant node. A comma in the
    // column list, or anything after the variable, is rejected.
    if (!oneColumn || variable >= nodes.size() || nodes[variable].token.kind != TokenKind::Bind ||
        nodes[variable].isGroup || nextSignificant(nodes, variable + 1) < nodes.size()) {
        throw DatabaseError(
            "ORA-00933: SQL command not properly ended; the embedded engine takes RETURNING "
            "one column INTO one bind variable at the end of the statement");
    }
    ReturningInto result{text::upperAscii(render(column)),
                         text::upperAscii(bindName(nodes[variable].token))};
    // The original RETURNING node is reused, so its spelling stays. Everything from RETURNING on
    // is rebuilt as "RETURNING <column>, rowid" and the INTO clause is dropped.
    NodeList tail{nodes[returning], leaf(TokenKind::Whitespace, " ")};
    tail.insert(tail.end(), column.begin(), column.end());
    tail.push_back(leaf(TokenKind::Operator, ","));
    tail.push_back(leaf(TokenKind::Whitespace, " "));
    tail.push_back(leaf(TokenKind::Word, "rowid"));
    eraseRange(nodes, returning, nodes.size());
    nodes.insert(nodes.end(), tail.begin(), tail.end());
    return result;
}

std::string dmlTarget(const NodeList& nodes) {
    std::size_t at = nextSignificant(nodes, 0);
    if (at >= nodes.size()) {
        return {};
    }
    // INSERT INTO and DELETE FROM skip their second keyword, so the chain is read after INTO or
    // FROM. For UPDATE t, the chain is read directly after UPDATE.
    if (isWord(nodes[at], "INSERT") || isWord(nodes[at], "DELETE")) {
        const std::size_t next = nextSignificant(nodes, at + 1);
        if (next < nodes.size() && (isWord(nodes[next], "INTO") || isWord(nodes[next], "FROM"))) {
            at = next;
        }
    }
    const auto chain = chainAt(nodes, nextSignificant(nodes, at + 1));
    return chain ? chain->path() : std::string();
}

}  // namespace zut::db::embedded
