// Tokens of an SQL text arranged by parentheses: every "(" ... ")" becomes one group node
// holding the tokens inside it. The rewrites that turn the Oracle dialect into SQLite work on
// one level of this tree at a time, so a subquery, an argument list or a parenthesized
// condition is a single node to the level around it and a rewrite never reaches across a
// parenthesis. Rendering the tree gives back the text of its tokens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/embedded/sql_tokenizer.h"

namespace zut::db::embedded {

struct Node;
using NodeList = std::vector<Node>;

struct Node {
    Token token;  // the token of a leaf; "(" for a group
    bool isGroup = false;
    NodeList children;  // a group's content, without its parentheses
};

// Arranges tokens into a tree. Throws DatabaseError for a "(" without its ")" (ORA-00907) or
// a ")" without its "(" (ORA-00933).
NodeList buildTree(std::vector<Token> tokens);

std::string render(const NodeList& nodes);
std::string render(const Node& node);

Node leaf(TokenKind kind, std::string text);
Node group(NodeList children);
// A string literal holding text, with its apostrophes doubled.
Node stringLiteral(std::string_view text);

bool isBlank(const Node& node);
bool isWord(const Node& node, std::string_view upperKeyword);
bool isWordLike(const Node& node);  // a word or a quoted name
bool isOperator(const Node& node, std::string_view text);
// The outer join mark (+).
bool isOuterJoinMark(const Node& node);
// Words that Oracle reserves or that join clauses (AND, THEN, JOIN, ...): never the name of
// a function, the alias of a table or an operand of ||, except NULL as an operand.
bool isReservedWord(const Node& node);
// Words that end a FROM clause or a WHERE clause: WHERE, GROUP, ORDER, UNION, FOR, ...
bool startsClause(const Node& node);

// Index of the first node at or after from that is no blank; nodes.size() if none.
std::size_t nextSignificant(const NodeList& nodes, std::size_t from);
// Index of the last node before `before` that is no blank.
std::optional<std::size_t> previousSignificant(const NodeList& nodes, std::size_t before);

// Removes leading and trailing blanks.
NodeList trimmed(NodeList nodes);

// A dotted name (vork.ka011nhc.code_011), whose parts may be separated by blanks around
// the dots. Indexes point into the list it was found in.
struct NameChain {
    std::size_t begin = 0;           // index of the first part
    std::size_t end = 0;             // one past the last part
    std::vector<std::string> parts;  // words upper-cased, quoted names as written inside quotes
    std::string path() const;        // the parts joined by dots
};

// The longest name chain starting at index i, if nodes[i] is a word or quoted name that
// does not follow a dot.
std::optional<NameChain> chainAt(const NodeList& nodes, std::size_t i);
// The longest name chain ending at index last (which must be a word or a quoted name).
NameChain chainEndingAt(const NodeList& nodes, std::size_t last);

// The name of an object as Oracle stores it: a word upper-cased, a quoted name as written.
std::string objectNamePart(const Node& node);

// The names of the bind variables in nodes (depth first, in text order), without the colon,
// appended to names unless already there.
void collectBindNames(const NodeList& nodes, std::vector<std::string>& names);

// Whether the tree holds an outer join mark anywhere.
bool containsOuterJoinMark(const NodeList& nodes);

}  // namespace zut::db::embedded
