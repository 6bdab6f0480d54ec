/*
 * Turns one Oracle statement text into a TranslatedStatement. The text is tokenized into a tree,
 * and its first significant word picks a StatementKind. Anonymous blocks go whole to the block
 * parser. ALTER TRIGGER, ALTER SESSION, CREATE USER and CREATE SEQUENCE are parsed into fields.
 * COMMIT and ROLLBACK are only checked and rendered back. Every other statement passes through a
 * fixed chain of token rewrites and is rendered back to text. Every kind except a block loses one
 * trailing semicolon first, and every refusal is a DatabaseError carrying an ORA message.
 */
#include "db/embedded/dialect_translator.h"

#include "db/database_error.h"
#include "db/embedded/admin_statement_parser.h"
#include "db/embedded/block_parser.h"
#include "db/embedded/char_padding.h"
#include "db/embedded/clause_rewriter.h"
#include "db/embedded/expression_rewriter.h"
#include "db/embedded/outer_join_rewriter.h"
#include "db/embedded/token_tree.h"

namespace zut::db::embedded {
namespace {

// An index at or past the end gives false rather than reading out of range, so a caller can pass
// what nextSignificant returned even when nothing follows.
bool wordAt(const NodeList& nodes, std::size_t i, std::string_view upperKeyword) {
    return i < nodes.size() && isWord(nodes[i], upperKeyword);
}

// The order of the tests matters. A leading parenthesised group counts as a query, as in "(SELECT
// ...) UNION ...". CREATE and ALTER are told apart only by their second word, so "CREATE TABLE"
// and "ALTER TABLE" fall through to Ddl.
StatementKind kindOf(const NodeList& nodes, std::size_t first) {
    const std::size_t second = nextSignificant(nodes, first + 1);
    const Node& node = nodes[first];
    if (node.isGroup || isWord(node, "SELECT") || isWord(node, "WITH")) {
        return StatementKind::Query;
    }
    if (isWord(node, "INSERT") || isWord(node, "UPDATE") || isWord(node, "DELETE") ||
        isWord(node, "MERGE")) {
        return StatementKind::Dml;
    }
    if (isWord(node, "BEGIN") || isWord(node, "DECLARE")) {
        return StatementKind::Block;
    }
    if (isWord(node, "COMMIT")) {
        return StatementKind::Commit;
    }
    if (isWord(node, "ROLLBACK")) {
        return StatementKind::Rollback;
    }
    if (isWord(node, "CREATE") && wordAt(nodes, second, "USER")) {
        return StatementKind::CreateUser;
    }
    if (isWord(node, "CREATE") && wordAt(nodes, second, "SEQUENCE")) {
        return StatementKind::CreateSequence;
    }
    if (isWord(node, "ALTER") && wordAt(nodes, second, "TRIGGER")) {
        return StatementKind::AlterTrigger;
    }
    if (isWord(node, "ALTER") && wordAt(nodes, second, "SESSION")) {
        return StatementKind::AlterSession;
    }
    return StatementKind::Ddl;  // CREATE, DROP, ALTER, TRUNCATE and whatever SQLite may know
}

// Removes at most one semicolon, and only when it is the last significant node; whitespace or
// comments after it stay in place.
void dropTrailingSemicolon(NodeList& nodes) {
    const auto last = previousSignificant(nodes, nodes.size());
    if (last && isOperator(nodes[*last], ";")) {
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(*last));
    }
}

// COMMIT [WORK] and ROLLBACK [WORK]; a savepoint or a forced commit would need more.
void checkTransactionEnd(const NodeList& nodes, std::size_t first) {
    // WORK is optional, but nothing significant may follow it: "COMMIT WORK" passes, while "COMMIT
    // FORCE ..." or "ROLLBACK TO s" throws ORA-00933.
    std::size_t next = nextSignificant(nodes, first + 1);
    if (wordAt(nodes, next, "WORK")) {
        next = nextSignificant(nodes, next + 1);
    }
    if (next < nodes.size()) {
        throw DatabaseError(
            "ORA-00933: SQL command not properly ended; the embedded engine takes COMMIT or "
            "ROLLBACK without further clauses");
    }
}

// TRUNCATE TABLE name [storage options]: SQLite has no TRUNCATE; deleting every row has the
// same result for the program.
void rewriteTruncate(NodeList& nodes, std::size_t first) {
    // This runs for every kind that reaches translateSql, so any text not starting with TRUNCATE
    // TABLE returns here unchanged. The kind stays Ddl after the rewrite, so the result still runs
    // on the DDL path.
    const std::size_t table = nextSignificant(nodes, first + 1);
    if (!isWord(nodes[first], "TRUNCATE") || !wordAt(nodes, table, "TABLE")) {
        return;
    }
    const auto name = chainAt(nodes, nextSignificant(nodes, table + 1));
    if (!name) {
        throw DatabaseError("ORA-00903: invalid table name");
    }
    // Keeps whatever comes before the first word and drops everything after the name. For example,
    // "TRUNCATE TABLE vork.x DROP STORAGE" becomes "DELETE FROM vork.x".
    NodeList rewritten(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(first));
    const Node space = leaf(TokenKind::Whitespace, " ");
    rewritten.insert(rewritten.end(), {leaf(TokenKind::Word, "DELETE"), space,
                                       leaf(TokenKind::Word, "FROM"), space});
    rewritten.insert(rewritten.end(), nodes.begin() + static_cast<std::ptrdiff_t>(name->begin),
                     nodes.begin() + static_cast<std::ptrdiff_t>(name->end));
    nodes = std::move(rewritten);
}

// The order of the rewrites matters. TRUNCATE is rewritten first, so the later steps see a DELETE.
// The (+) check comes after every other rewrite, so any outer join they left is refused. The bind
// names are collected from the final tree, so they match the rendered sql.
void translateSql(NodeList& nodes, std::size_t first, const RoutineLookup& isRoutine,
                  const ColumnLookup& columns, TranslatedStatement& out) {
    rewriteTruncate(nodes, first);
    rewriteAllLevels(nodes, isRoutine);
    if (out.kind == StatementKind::Query) {
        removeForUpdate(nodes);
    }
    if (out.kind == StatementKind::Dml) {
        if (const auto returning = rewriteReturningInto(nodes)) {
            out.returningColumn = returning->column;
            out.returningVariable = returning->variable;
            // The target is read after RETURNING ... INTO has been rewritten; it gives EmbeddedLob
            // the table whose row it later updates.
            out.returningTable = dmlTarget(nodes);
        }
        padCharValues(nodes, columns);
    }
    if (out.kind == StatementKind::Ddl) {
        collateBlankPaddedColumns(nodes);
    }
    refuseRemainingOuterJoins(nodes);
    out.sql = render(nodes);
    collectBindNames(nodes, out.bindNames);
}

}  // namespace

TranslatedStatement translate(std::string_view oracleSql, const RoutineLookup& isRoutine,
                              const ColumnLookup& columns) {
    NodeList nodes = buildTree(tokenize(oracleSql));
    const std::size_t first = nextSignificant(nodes, 0);
    // An empty text, or one with only whitespace or comments, has no first significant node and is
    // refused with ORA-00900.
    if (first >= nodes.size()) {
        throw DatabaseError("ORA-00900: invalid SQL statement");
    }
    TranslatedStatement out;
    out.kind = kindOf(nodes, first);
    // A block keeps its semicolons and leaves sql empty; only its steps and bind names are filled
    // in.
    if (out.kind == StatementKind::Block) {
        ParsedBlock block = parseBlock(nodes, isRoutine);
        out.steps = std::move(block.steps);
        out.bindNames = std::move(block.bindNames);
        return out;
    }
    dropTrailingSemicolon(nodes);
    switch (out.kind) {
        case StatementKind::AlterTrigger: parseAlterTrigger(nodes, out); break;
        // ALTER SESSION records nothing in out; the connection runs no statement for it.
        case StatementKind::AlterSession: parseAlterSession(nodes); break;
        case StatementKind::CreateUser: parseCreateUser(nodes, out); break;
        case StatementKind::CreateSequence: parseCreateSequence(nodes, out); break;
        case StatementKind::Commit:
        case StatementKind::Rollback:
            checkTransactionEnd(nodes, first);
            out.sql = render(nodes);
            break;
        default: translateSql(nodes, first, isRoutine, columns, out); break;
    }
    return out;
}

}  // namespace zut::db::embedded
