/*
 * Turns a token list into a tree in which each parenthesised span becomes a group node holding its
 * inner tokens. It also offers the helpers the rewriters use on one level: node tests, skipping
 * blanks, trimming, and reading dotted name chains forwards or backwards. render reverses
 * buildTree, writing "(" and ")" around each group's children, so rendering a built tree gives
 * back the joined tokens. In name parts, unquoted words are upper-cased and quoted names lose
 * their quotes.
 */
#include "db/embedded/token_tree.h"

#include <algorithm>
#include <iterator>

#include "db/database_error.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

// Only words that Oracle reserves or that join clauses, so that a column named KEY or LIMIT
// stays a column.
constexpr std::string_view kReservedWords[] = {
    "ALL",   "AND",     "ANY",     "AS",        "ASC",    "BETWEEN", "BY",       "CASE",
    "CHECK", "CONNECT", "CROSS",   "DEFAULT",   "DELETE", "DESC",    "DISTINCT", "ELSE",
    "END",   "EXCEPT",  "EXISTS",  "FOR",       "FROM",   "FULL",    "GROUP",    "HAVING",
    "IN",    "INNER",   "INSERT",  "INTERSECT", "INTO",   "IS",      "JOIN",     "LEFT",
    "LIKE",  "MINUS",   "NATURAL", "NOT",       "NULL",   "OF",      "ON",       "OR",
    "ORDER", "OUTER",   "PRIOR",   "RIGHT",     "SELECT", "SET",     "SOME",     "START",
    "THEN",  "UNION",   "UPDATE",  "USING",     "VALUES", "WHEN",    "WHERE",    "WITH",
};

// startsClause matches these only as unquoted Word tokens, in any ASCII case.
constexpr std::string_view kClauseWords[] = {
    "WHERE",     "GROUP",  "ORDER",   "HAVING", "UNION", "MINUS",
    "INTERSECT", "EXCEPT", "CONNECT", "START",  "FOR",
};

bool isDot(const Node& node) {
    return isOperator(node, ".");
}

}  // namespace

// open is a stack of levels, with open[0] as the top level. Each "(" starts a level, and each ")"
// closes the innermost one into a group whose token is the "(". The ")" token itself is dropped,
// because render writes it back. Example: "f(a(b))" gives f followed by a group holding a and a
// group holding b. A ")" with no opener throws ORA-00933, and an opener left open throws
// ORA-00907.
NodeList buildTree(std::vector<Token> tokens) {
    std::vector<NodeList> open(1);
    std::vector<Token> openers;
    for (Token& token : tokens) {
        if (token.kind == TokenKind::Operator && token.text == "(") {
            openers.push_back(std::move(token));
            open.emplace_back();
        } else if (token.kind == TokenKind::Operator && token.text == ")") {
            if (openers.empty()) {
                throw DatabaseError("ORA-00933: SQL command not properly ended");
            }
            Node node{std::move(openers.back()), true, std::move(open.back())};
            openers.pop_back();
            open.pop_back();
            open.back().push_back(std::move(node));
        } else {
            open.back().push_back(Node{std::move(token), false, {}});
        }
    }
    if (!openers.empty()) {
        throw DatabaseError("ORA-00907: missing right parenthesis");
    }
    return std::move(open.front());
}

std::string render(const Node& node) {
    if (!node.isGroup) {
        return node.token.text;
    }
    return "(" + render(node.children) + ")";
}

std::string render(const NodeList& nodes) {
    std::string out;
    for (const Node& node : nodes) {
        out += render(node);
    }
    return out;
}

Node leaf(TokenKind kind, std::string text) {
    return Node{Token{kind, std::move(text)}, false, {}};
}

Node group(NodeList children) {
    return Node{Token{TokenKind::Operator, "("}, true, std::move(children)};
}

// Doubles every apostrophe, so O'Brien becomes 'O''Brien'.
Node stringLiteral(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += c;
        }
    }
    return leaf(TokenKind::String, quoted + "'");
}

bool isBlank(const Node& node) {
    return !node.isGroup && isBlank(node.token);
}

// Only Word tokens match, so a quoted name or a string with the same letters never does.
bool isWord(const Node& node, std::string_view upperKeyword) {
    return !node.isGroup && node.token.kind == TokenKind::Word &&
           text::equalsIgnoringAsciiCase(node.token.text, upperKeyword);
}

bool isWordLike(const Node& node) {
    return !node.isGroup &&
           (node.token.kind == TokenKind::Word || node.token.kind == TokenKind::QuotedName);
}

bool isOperator(const Node& node, std::string_view text) {
    return !node.isGroup && node.token.kind == TokenKind::Operator && node.token.text == text;
}

// Blanks inside are allowed, so "( + )" is a mark as well.
bool isOuterJoinMark(const Node& node) {
    if (!node.isGroup) {
        return false;
    }
    const NodeList inner = trimmed(node.children);
    return inner.size() == 1 && isOperator(inner.front(), "+");
}

bool isReservedWord(const Node& node) {
    if (node.isGroup || node.token.kind != TokenKind::Word) {
        return false;
    }
    return std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                       [&](std::string_view word) {
                           return text::equalsIgnoringAsciiCase(node.token.text, word);
                       });
}

bool startsClause(const Node& node) {
    return std::any_of(std::begin(kClauseWords), std::end(kClauseWords),
                       [&](std::string_view word) { return isWord(node, word); });
}

// Returns nodes.size() when no significant node follows.
std::size_t nextSignificant(const NodeList& nodes, std::size_t from) {
    while (from < nodes.size() && isBlank(nodes[from])) {
        ++from;
    }
    return from;
}

// The index of the last significant node before `before`, or nothing when there is none.
std::optional<std::size_t> previousSignificant(const NodeList& nodes, std::size_t before) {
    while (before > 0) {
        --before;
        if (!isBlank(nodes[before])) {
            return before;
        }
    }
    return std::nullopt;
}

NodeList trimmed(NodeList nodes) {
    const auto first =
        std::find_if(nodes.begin(), nodes.end(), [](const Node& node) { return !isBlank(node); });
    nodes.erase(nodes.begin(), first);
    while (!nodes.empty() && isBlank(nodes.back())) {
        nodes.pop_back();
    }
    return nodes;
}

// Joins the parts with dots: {"HR", "PKG", "F"} gives "HR.PKG.F".
std::string NameChain::path() const {
    std::string out;
    for (const std::string& part : parts) {
        out += out.empty() ? part : "." + part;
    }
    return out;
}

// A quoted name loses its outer quotes and its doubled quotes, so "a""b" gives a"b. An unquoted
// word is upper-cased.
std::string objectNamePart(const Node& node) {
    if (node.token.kind == TokenKind::QuotedName) {
        const std::string& quoted = node.token.text;
        std::string inner;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            inner += quoted[i];
            if (quoted[i] == '"') {
                ++i;  // "" stands for one quote
            }
        }
        return inner;
    }
    return text::upperAscii(node.token.text);
}

// A chain starts only at a word-like node that no dot precedes, so it is always read from its
// first part. Blanks around the dots are allowed, as in "hr . pkg". A dot with no name after it
// ends the chain before that dot, and end is one past the last part.
std::optional<NameChain> chainAt(const NodeList& nodes, std::size_t i) {
    if (i >= nodes.size() || !isWordLike(nodes[i])) {
        return std::nullopt;
    }
    const auto before = previousSignificant(nodes, i);
    if (before && isDot(nodes[*before])) {
        return std::nullopt;
    }
    NameChain chain{i, i + 1, {objectNamePart(nodes[i])}};
    while (true) {
        const std::size_t dot = nextSignificant(nodes, chain.end);
        if (dot >= nodes.size() || !isDot(nodes[dot])) {
            return chain;
        }
        const std::size_t part = nextSignificant(nodes, dot + 1);
        if (part >= nodes.size() || !isWordLike(nodes[part])) {
            return chain;
        }
        chain.parts.push_back(objectNamePart(nodes[part]));
        chain.end = part + 1;
    }
}

// Reads the chain backwards from nodes[last], which must exist, extending begin while a dot and a
// word-like node precede it.
NameChain chainEndingAt(const NodeList& nodes, std::size_t last) {
    NameChain chain{last, last + 1, {objectNamePart(nodes[last])}};
    while (true) {
        const auto dot = previousSignificant(nodes, chain.begin);
        if (!dot || !isDot(nodes[*dot])) {
            return chain;
        }
        const auto part = previousSignificant(nodes, *dot);
        if (!part || !isWordLike(nodes[*part])) {
            return chain;
        }
        chain.parts.insert(chain.parts.begin(), objectNamePart(nodes[*part]));
        chain.begin = *part;
    }
}

// Descends into every group and keeps names as bindName gives them, in order of first appearance.
// Duplicates are compared with case, so :a and :A are two names here.
void collectBindNames(const NodeList& nodes, std::vector<std::string>& names) {
    for (const Node& node : nodes) {
        if (node.isGroup) {
            collectBindNames(node.children, names);
        } else if (node.token.kind == TokenKind::Bind) {
            std::string name = bindName(node.token);
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(std::move(name));
            }
        }
    }
}

// Looks at every depth, unlike isOuterJoinMark, which tests a single node.
bool containsOuterJoinMark(const NodeList& nodes) {
    return std::any_of(nodes.begin(), nodes.end(), [](const Node& node) {
        return isOuterJoinMark(node) || (node.isGroup && containsOuterJoinMark(node.children));
    });
}

}  // namespace zut::db::embedded
