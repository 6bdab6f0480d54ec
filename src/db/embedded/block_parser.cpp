/*
 * Turns an anonymous block into a list of one-value queries. statementsOf cuts the text between
 * BEGIN and END at each top-level ';', and parseBlock sends each statement to assignment or call
 * according to its first token. Both rewrite their expression with rewriteAllLevels, refuse any
 * outer join left over, and append bind names to block.bindNames as each step is built. An
 * assignment's step carries its upper-cased target; a call's step has an empty target.
 */
#include "db/embedded/block_parser.h"

#include "db/database_error.h"
#include "db/embedded/expression_rewriter.h"
#include "db/embedded/outer_join_rewriter.h"
#include "db/embedded/term_rewriter.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

using Offset = std::ptrdiff_t;

[[noreturn]] void refuse(const std::string& what) {
    throw DatabaseError(
        "ORA-06550: the embedded engine runs only anonymous blocks of bind variable "
        "assignments (:name := expression;) and procedure calls; not supported: " +
        what);
}

std::string describe(const Node& node) {
    return node.isGroup ? std::string("(") : text::upperAscii(node.token.text);
}

NodeList slice(const NodeList& nodes, std::size_t begin, std::size_t end) {
    return NodeList(nodes.begin() + static_cast<Offset>(begin),
                    nodes.begin() + static_cast<Offset>(end));
}

// The statements between BEGIN and END, each without its ";".
std::vector<NodeList> statementsOf(const NodeList& nodes) {
    const std::size_t begin = nextSignificant(nodes, 0);
    // A block that opens with DECLARE fails here, which is how declaration sections are refused.
    if (!isWord(nodes[begin], "BEGIN")) {
        refuse(describe(nodes[begin]));
    }
    auto last = previousSignificant(nodes, nodes.size());
    // The final ';' after END is optional.
    if (last && isOperator(nodes[*last], ";")) {
        last = previousSignificant(nodes, *last);
    }
    if (last && !isWord(nodes[*last], "END")) {
        // For "END my_block;", last is my_block once ';' is dropped, so one more step back reaches
        // END. Only a single label word fits.
        last = previousSignificant(nodes, *last);  // END followed by the block's label
    }
    if (!last || *last <= begin || !isWord(nodes[*last], "END")) {
        refuse("a block without its END;");
    }
    std::vector<NodeList> statements;
    std::size_t start = begin + 1;
    for (std::size_t i = start; i < *last; ++i) {
        // A parenthesised group is one node, so a ';' inside it does not split here.
        if (isOperator(nodes[i], ";")) {
            // ";;" yields an empty statement, which parseBlock skips.
            statements.push_back(trimmed(slice(nodes, start, i)));
            start = i + 1;
        }
    }
    const NodeList unterminated = trimmed(slice(nodes, start, *last));
    // Text between the last ';' and END is a statement that lacks its terminator; it is refused
    // rather than dropped.
    if (!unterminated.empty()) {
        refuse("a statement without its ';': " + render(unterminated));
    }
    return statements;
}

BlockStep assignment(const NodeList& statement, const RoutineLookup& isRoutine,
                     std::vector<std::string>& bindNames) {
    // Node 0 is the bind variable, so the search for ':=' starts at 1.
    const std::size_t assign = nextSignificant(statement, 1);
    if (assign >= statement.size() || !isOperator(statement[assign], ":=")) {
        refuse(render(statement));
    }
    NodeList expression = trimmed(slice(statement, assign + 1, statement.size()));
    if (expression.empty()) {
        throw DatabaseError("ORA-06550: PLS-00103: an assignment without its expression: " +
                            render(statement));
    }
    BlockStep step{text::upperAscii(bindName(statement.front().token)), {}};
    rewriteAllLevels(expression, isRoutine);
    refuseRemainingOuterJoins(expression);
    // The target is passed as a one-node list so that it is recorded the same way as the binds of
    // the expression, and ahead of them.
    collectBindNames({leaf(TokenKind::Bind, ":" + step.target)}, bindNames);
    collectBindNames(expression, bindNames);
    // ":naslednji := f(1);" gives the target NASLEDNJI and a query of "SELECT " followed by the
    // rewritten f(1).
    step.sql = "SELECT " + render(expression);
    return step;
}

BlockStep call(const NodeList& statement, const RoutineLookup& isRoutine,
               std::vector<std::string>& bindNames) {
    const auto chain = chainAt(statement, 0);
    const std::size_t after = nextSignificant(statement, chain->end);
    // A group right after the name is the argument list; a call without parentheses is also taken.
    const bool hasArgs = after < statement.size() && statement[after].isGroup;
    const std::size_t end = nextSignificant(statement, hasArgs ? after + 1 : after);
    // "x := 1" starts with a word and lands here, so assignment to anything but a bind variable is
    // refused.
    if (after < statement.size() && isOperator(statement[after], ":=")) {
        refuse("assignment to the PL/SQL variable " + chain->path());
    }
    // Nothing may follow the arguments, and at most three name parts, such as
    // schema.package.procedure, are accepted.
    if (end < statement.size() || chain->parts.size() > 3) {
        refuse(render(statement));
    }
    if (!isRoutine(chain->path())) {
        throw DatabaseError("ORA-06550: PLS-00201: identifier '" + chain->path() +
                            "' must be declared");
    }
    // A call without parentheses passes no argument group.
    NodeList expression = routineCall(chain->path(), hasArgs ? &statement[after] : nullptr);
    rewriteAllLevels(expression, isRoutine);
    refuseRemainingOuterJoins(expression);
    collectBindNames(expression, bindNames);
    return BlockStep{{}, "SELECT " + render(expression)};
}

// PL/SQL words that open statements other than a procedure call.
bool isControlWord(const Node& node) {
    // SQL verbs are listed too, so SQL statements are refused rather than taken as procedure
    // calls. A lone NULL never gets here.
    static constexpr std::string_view kWords[] = {
        "BEGIN",   "CASE",     "CLOSE",     "COMMIT", "DECLARE", "DELETE", "EXCEPTION",
        "EXECUTE", "EXIT",     "FETCH",     "FOR",    "FORALL",  "GOTO",   "IF",
        "INSERT",  "LOCK",     "LOOP",      "MERGE",  "OPEN",    "PRAGMA", "RAISE",
        "RETURN",  "ROLLBACK", "SAVEPOINT", "SELECT", "UPDATE",  "WHILE",  "WITH",
    };
    for (std::string_view word : kWords) {
        if (isWord(node, word)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ParsedBlock parseBlock(const NodeList& nodes, const RoutineLookup& isRoutine) {
    ParsedBlock block;
    for (const NodeList& statement : statementsOf(nodes)) {
        if (statement.empty() || (statement.size() == 1 && isWord(statement.front(), "NULL"))) {
            continue;  // an empty statement or NULL; does nothing
        }
        const Node& first = statement.front();
        if (!first.isGroup && first.token.kind == TokenKind::Bind) {
            block.steps.push_back(assignment(statement, isRoutine, block.bindNames));
        } else if (isWordLike(first) && !isControlWord(first)) {
            block.steps.push_back(call(statement, isRoutine, block.bindNames));
        } else {
            // Any other first token, such as a group or an operator, is refused and reported as
            // its word or "(".
            refuse(describe(first));
        }
    }
    return block;
}

}  // namespace zut::db::embedded
