/*
 * Turns the (+) marks at one nesting level of a token tree into LEFT JOINs, query by query, from
 * the last SELECT back to the first. For each query, rewriteQuery parses the FROM list into
 * FromItem entries and splits the WHERE clause at its top-level ANDs. It hands each marked
 * condition to the one item it outer-joins, records which outer items name each other, and orders
 * them with joinOrder. It then replaces everything between FROM and the end of WHERE with the
 * rebuilt text. The parse of a query lives only in locals of rewriteQuery, and only the node list
 * itself is changed. Any mark that no rewrite removed makes refuseRemainingOuterJoins throw.
 */
#include "db/embedded/outer_join_rewriter.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "db/database_error.h"

namespace zut::db::embedded {
namespace {

// The refusal for a (+) outside the supported shape: a FROM entry that is more than a table with
// at most one alias, a mark that does not follow a column name, or a mark still present after
// rewriting.
const char* const kNotHere =
    "ORA-01719: outer join operator (+) not allowed here; the embedded engine takes it only "
    "in AND-joined WHERE conditions of a query whose FROM clause lists plain tables";

// First index in [from, limit) where pred holds, else limit.
template <typename Pred>
std::size_t findFirst(const NodeList& nodes, std::size_t from, std::size_t limit, Pred pred) {
    while (from < limit && !pred(nodes[from])) {
        ++from;
    }
    return from;
}

NodeList slice(const NodeList& nodes, std::size_t begin, std::size_t end) {
    return NodeList(nodes.begin() + static_cast<std::ptrdiff_t>(begin),
                    nodes.begin() + static_cast<std::ptrdiff_t>(end));
}

// A single blank, placed between rebuilt tokens so that inserted words such as LEFT and JOIN stay
// apart.
Node space() {
    return leaf(TokenKind::Whitespace, " ");
}

void append(NodeList& to, const NodeList& nodes) {
    to.insert(to.end(), nodes.begin(), nodes.end());
}

// One comma-separated entry of the FROM list. Once the WHERE clause is split, it also holds the
// (+) conditions that make it an outer table; an item without joinConditions stays an inner table.
struct FromItem {
    NodeList nodes;     // as written, trimmed
    std::string table;  // the table's path, upper-cased
    std::string shortName;
    std::string alias;
    std::vector<NodeList> joinConditions;  // its (+) conditions, mark removed
    // Filled only after every condition has been assigned, and it holds only indexes of items that
    // have conditions of their own.
    std::set<std::size_t> dependsOn;       // other outer tables its conditions name

    // With an alias, only the alias names the item. Without one, both the whole path and its last
    // part do, so an entry vork.t is named by the path of vork.t or by t alone.
    bool isNamedBy(const std::string& qualifier) const {
        return alias.empty() ? qualifier == table || qualifier == shortName : qualifier == alias;
    }
};

// Accepts only a name chain, optionally followed by one alias word that is not reserved. A
// subquery, a join or any further token makes the query unsupported. For example, vork.t x gives
// the path of vork.t, the short name t and the alias x.
FromItem parseFromItem(NodeList nodes) {
    nodes = trimmed(std::move(nodes));
    const auto chain = chainAt(nodes, 0);
    if (!chain) {
        throw DatabaseError(kNotHere);
    }
    FromItem item{nodes, chain->path(), chain->parts.back(), {}, {}, {}};
    const std::size_t alias = nextSignificant(nodes, chain->end);
    if (alias < nodes.size()) {
        if (!isWordLike(nodes[alias]) || isReservedWord(nodes[alias]) ||
            nextSignificant(nodes, alias + 1) < nodes.size()) {
            throw DatabaseError(kNotHere);
        }
        item.alias = objectNamePart(nodes[alias]);
    }
    return item;
}

// Splits only at commas of this level, since commas inside parentheses are children of a group
// node; reaching end closes the last entry.
std::vector<FromItem> parseFromList(const NodeList& nodes, std::size_t begin, std::size_t end) {
    std::vector<FromItem> items;
    std::size_t start = begin;
    for (std::size_t i = begin; i <= end; ++i) {
        if (i == end || isOperator(nodes[i], ",")) {
            items.push_back(parseFromItem(slice(nodes, start, i)));
            start = i + 1;
        }
    }
    return items;
}

// The conditions of a WHERE clause that are joined by AND at its own level; the AND of a
// BETWEEN and those inside CASE ... END belong to their condition.
std::vector<NodeList> splitConditions(const NodeList& nodes, std::size_t begin, std::size_t end) {
    // Starts with one empty condition so that the first tokens have a place to go; each top-level
    // AND then opens the next one.
    std::vector<NodeList> conditions(1);
    int caseDepth = 0;
    bool openBetween = false;
    for (std::size_t i = begin; i < end; ++i) {
        const Node& node = nodes[i];
        // Tracking CASE ... END nesting keeps OR, AND and BETWEEN inside a CASE expression part of
        // their condition.
        caseDepth += isWord(node, "CASE") ? 1 : isWord(node, "END") ? -1 : 0;
        // Any top-level OR refuses the whole query, even when it sits in a condition without a
        // mark, because the split below honours only AND.
        if (caseDepth == 0 && isWord(node, "OR")) {
            throw DatabaseError(
                "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        }
        if (caseDepth == 0 && isWord(node, "BETWEEN")) {
            openBetween = true;
        }
        // The first top-level AND after BETWEEN is its upper bound. So a.x between 1 and 2 and
        // b.y(+) = a.y gives two conditions: a.x between 1 and 2, and b.y(+) = a.y.
        if (caseDepth == 0 && isWord(node, "AND")) {
            if (!openBetween) {
                conditions.emplace_back();
                continue;
            }
            openBetween = false;
        }
        conditions.back().push_back(node);
    }
    for (NodeList& condition : conditions) {
        condition = trimmed(std::move(condition));
    }
    return conditions;
}

// Returns the first item that the qualifier names. When none does, the qualified column is
// reported the way Oracle reports an unknown identifier.
std::size_t itemNamedBy(const std::vector<FromItem>& items, const std::string& qualifier,
                        const std::string& column) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k].isNamedBy(qualifier)) {
            return k;
        }
    }
    throw DatabaseError("ORA-00904: \"" + qualifier + "\".\"" + column + "\": invalid identifier");
}

// The FROM item that the (+) marks of a condition outer-join, or items.size() if the
// condition has no mark.
std::size_t outerItemOf(const NodeList& condition, const std::vector<FromItem>& items) {
    std::size_t outer = items.size();
    for (std::size_t i = 0; i < condition.size(); ++i) {
        // A condition holding IN together with any mark is refused as a whole, whichever side the
        // mark is on.
        if (isWord(condition[i], "IN")) {
            if (containsOuterJoinMark(condition)) {
                throw DatabaseError(
                    "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
            }
        }
        if (!isOuterJoinMark(condition[i])) {
            continue;
        }
        // The mark must follow a column name, and that column's qualifier picks the outer item: in
        // b.id(+) = a.id, the chain b.id gives the column id and the qualifier b.
        const auto column = previousSignificant(condition, i);
        if (!column || !isWordLike(condition[*column])) {
            throw DatabaseError(kNotHere);
        }
        NameChain chain = chainEndingAt(condition, *column);
        if (chain.parts.size() < 2) {
            throw DatabaseError(
                "ORA-01719: outer join operator (+) needs the column qualified by its table "
                "in the embedded engine: " +
                chain.path());
        }
        const std::string name = chain.parts.back();
        chain.parts.pop_back();
        const std::size_t item = itemNamedBy(items, chain.path(), name);
        // Two marks in one condition are allowed only when both point at the same item.
        if (outer != items.size() && outer != item) {
            throw DatabaseError("ORA-01468: a predicate may reference only one outer-joined table");
        }
        outer = item;
    }
    return outer;
}

NodeList withoutMarks(const NodeList& condition) {
    NodeList out;
    std::copy_if(condition.begin(), condition.end(), std::back_inserter(out),
                 [](const Node& node) { return !isOuterJoinMark(node); });
    return trimmed(std::move(out));
}

// Adds to item.dependsOn the other outer items that the condition names.
void noteDependencies(const NodeList& nodes, std::size_t self, std::vector<FromItem>& items) {
    // Descends into groups, so columns inside parentheses or function calls also count as
    // references.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].isGroup) {
            noteDependencies(nodes[i].children, self, items);
            continue;
        }
        const auto chain = chainAt(nodes, i);
        if (!chain || chain->parts.size() < 2) {
            continue;
        }
        NameChain qualifier = *chain;
        qualifier.parts.pop_back();
        // Only items that are outer themselves, that is that have conditions, become dependencies.
        // This is why rewriteQuery calls this only after every condition has been assigned.
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k != self && !items[k].joinConditions.empty() &&
                items[k].isNamedBy(qualifier.path())) {
                items[self].dependsOn.insert(k);
            }
        }
        // Skips the rest of the chain so that its later parts are not read as chains of their own.
        i = chain->end - 1;
    }
}

// The outer items in FROM order, each after the outer items its conditions name.
std::vector<std::size_t> joinOrder(const std::vector<FromItem>& items) {
    std::vector<std::size_t> order;
    std::set<std::size_t> placed;
    std::size_t outerCount = 0;
    for (const FromItem& item : items) {
        outerCount += item.joinConditions.empty() ? 0 : 1;
    }
    while (order.size() < outerCount) {
        bool progress = false;
        // Each pass takes the first unplaced outer item, in FROM order, whose dependencies are all
        // placed, and then starts again from the front. With b.x(+) = a.x and c.y(+) = b.y, c
        // depends on b and the order is b, c. If b also depended on c, no pass could progress.
        for (std::size_t k = 0; k < items.size() && !progress; ++k) {
            const FromItem& item = items[k];
            if (item.joinConditions.empty() || placed.count(k) != 0) {
                continue;
            }
            // std::includes needs sorted ranges, which std::set provides for both.
            if (std::includes(placed.begin(), placed.end(), item.dependsOn.begin(),
                              item.dependsOn.end())) {
                order.push_back(k);
                placed.insert(k);
                progress = true;
            }
        }
        // When no item can be placed, the remaining items depend on each other in a circle.
        if (!progress) {
            throw DatabaseError("ORA-01416: two tables cannot be outer-joined to each other");
        }
    }
    return order;
}

NodeList joined(const std::vector<NodeList>& parts, const NodeList& separator) {
    NodeList out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            append(out, separator);
        }
        append(out, parts[k]);
    }
    return out;
}

// Rewrites the query whose SELECT is at nodes[select], which ends before limit.
void rewriteQuery(NodeList& nodes, std::size_t select, std::size_t limit) {
    // FROM must come before limit, and the next clause start found from FROM on must be WHERE. A
    // query without them is left unchanged, and any mark it holds is refused later by
    // refuseRemainingOuterJoins.
    const std::size_t from =
        findFirst(nodes, select, limit, [](const Node& n) { return isWord(n, "FROM"); });
    const std::size_t where = findFirst(nodes, from, limit, startsClause);
    if (from == limit || where == limit || !isWord(nodes[where], "WHERE")) {
        return;
    }
    const std::size_t whereEnd = findFirst(nodes, where + 1, limit, startsClause);
    // A WHERE clause with no mark at this level leaves the query as written.
    if (findFirst(nodes, where, whereEnd, isOuterJoinMark) == whereEnd) {
        return;
    }
    std::vector<FromItem> items = parseFromList(nodes, from + 1, where);
    std::vector<NodeList> kept;
    for (NodeList& condition : splitConditions(nodes, where + 1, whereEnd)) {
        const std::size_t outer = outerItemOf(condition, items);
        if (outer == items.size()) {
            kept.push_back(std::move(condition));
        } else {
            items[outer].joinConditions.push_back(withoutMarks(condition));
        }
    }
    const auto innerCount = std::count_if(items.begin(), items.end(), [](const FromItem& item) {
        return item.joinConditions.empty();
    });
    // When every table is outer-joined, there is no table left to LEFT JOIN onto.
    if (innerCount == 0) {
        throw DatabaseError("ORA-01416: two tables cannot be outer-joined to each other");
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        for (const NodeList& condition : items[k].joinConditions) {
            noteDependencies(condition, k, items);
        }
    }

    // Builds the replacement for everything after FROM up to the end of WHERE. It is the inner
    // tables separated by commas, then one LEFT JOIN per outer item in joinOrder with its
    // conditions joined by AND, then the unmarked conditions as the new WHERE. For from a, b where
    // a.k = 1 and b.id(+) = a.id, this gives a LEFT JOIN b ON b.id = a.id WHERE a.k = 1.
    NodeList rewritten{space()};
    std::vector<NodeList> inner;
    for (const FromItem& item : items) {
        if (item.joinConditions.empty()) {
            inner.push_back(item.nodes);
        }
    }
    append(rewritten, joined(inner, {leaf(TokenKind::Operator, ","), space()}));
    const NodeList andWord{space(), leaf(TokenKind::Word, "AND"), space()};
    for (std::size_t k : joinOrder(items)) {
        append(rewritten, {space(), leaf(TokenKind::Word, "LEFT"), space(),
                           leaf(TokenKind::Word, "JOIN"), space()});
        append(rewritten, items[k].nodes);
        append(rewritten, {space(), leaf(TokenKind::Word, "ON"), space()});
        append(rewritten, joined(items[k].joinConditions, andWord));
    }
    if (!kept.empty()) {
        // The original WHERE node is reused here; when there are no kept conditions, the WHERE
        // disappears altogether.
        append(rewritten, {space(), nodes[where], space()});
        append(rewritten, joined(kept, andWord));
    }
    // A trailing blank keeps the rebuilt text apart from a clause that follows, such as ORDER BY.
    if (whereEnd < nodes.size()) {
        rewritten.push_back(space());
    }
    // Only nodes after from change, so the positions of earlier SELECTs stay valid for the
    // backward loop in rewriteOuterJoins.
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(from + 1),
                nodes.begin() + static_cast<std::ptrdiff_t>(whereEnd));
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(from + 1), rewritten.begin(),
                 rewritten.end());
}

}  // namespace

void rewriteOuterJoins(NodeList& nodes) {
    // There is nothing to do when no node at this level is a mark.
    if (std::none_of(nodes.begin(), nodes.end(), isOuterJoinMark)) {
        return;
    }
    std::vector<std::size_t> selects;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (isWord(nodes[i], "SELECT")) {
            selects.push_back(i);
        }
    }
    // From the last query back, so that rewriting one keeps the positions of those before.
    std::size_t limit = nodes.size();
    // Each query ends where the next SELECT at this level starts, so rewriting an earlier query
    // never searches the clauses of a later one.
    for (auto select = selects.rbegin(); select != selects.rend(); ++select) {
        rewriteQuery(nodes, *select, limit);
        limit = *select;
    }
    // Any mark still present, for example in a query with no WHERE clause, fails the statement
    // here.
    refuseRemainingOuterJoins(nodes);
}

void refuseRemainingOuterJoins(const NodeList& nodes) {
    if (containsOuterJoinMark(nodes)) {
        throw DatabaseError(kNotHere);
    }
}

}  // namespace zut::db::embedded
