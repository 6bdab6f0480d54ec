/*
 * Makes SQLite treat CHAR columns as blank-padded by editing statement token trees in place.
 * collateBlankPaddedColumns adds COLLATE RTRIM to CHAR, NCHAR and CHARACTER columns in CREATE
 * TABLE and ALTER TABLE ... ADD. padCharValues finds the target table of an INSERT or UPDATE and
 * asks the lookup for each column's padTo. Every value written to a column whose padTo is above 0
 * is wrapped in ora_pad_char(value, padTo). Each edit changes the number of nodes, so the comma
 * lists are walked from their last item back, which keeps the ranges of earlier items valid.
 */
#include "db/embedded/char_padding.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/database_error.h"
#include "text/ascii_case.h"

namespace zut::db::embedded {
namespace {

using Offset = std::ptrdiff_t;
using Range = std::pair<std::size_t, std::size_t>;  // [first, last) of a list of nodes

constexpr std::string_view kPadFunction = "ora_pad_char";
constexpr std::string_view kRowsName = "zut_rows";

// The index is bounds-checked, so a result of nextSignificant that lies past the end can be
// passed.
bool wordAt(const NodeList& nodes, std::size_t i, std::string_view upperKeyword) {
    return i < nodes.size() && isWord(nodes[i], upperKeyword);
}

// The items of nodes[first, last) between the commas of this level.
std::vector<Range> commaSeparated(const NodeList& nodes, std::size_t first, std::size_t last) {
    // Commas inside groups belong to child lists and do not split here.
    std::vector<Range> items;
    std::size_t begin = first;
    for (std::size_t i = first; i < last; ++i) {
        if (isOperator(nodes[i], ",")) {
            items.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    // There is always at least one item; an empty range gives one empty item.
    items.emplace_back(begin, last);
    return items;
}

// The name a column reference ends with (CODE of T.CODE), upper-cased; empty for anything else.
std::string columnNameIn(const NodeList& nodes, Range item) {
    const std::size_t at = nextSignificant(nodes, item.first);
    const auto chain = chainAt(nodes, at);
    // The item must be the chain and nothing more: "T.CODE" gives CODE, while "CODE || 'x'" gives
    // empty.
    if (!chain || nextSignificant(nodes, chain->end) < item.second) {
        return {};
    }
    return chain->parts.back();
}

int padOf(const std::vector<TableColumn>& table, const std::string& column) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const TableColumn& c) { return c.name == column; });
    // The result is 0 for a column the table lacks and for an empty name, so such items are never
    // padded.
    return it == table.end() ? 0 : it->padTo;
}

bool anyPadded(const std::vector<int>& pads) {
    return std::any_of(pads.begin(), pads.end(), [](int pad) { return pad > 0; });
}

Node padCall(NodeList value, int padTo) {
    // The group's children become "value, n", which reads as a call after the function name: 'A'
    // with 3 gives ora_pad_char('A', 3).
    value.push_back(leaf(TokenKind::Operator, ","));
    value.push_back(leaf(TokenKind::Whitespace, " "));
    value.push_back(leaf(TokenKind::Number, std::to_string(padTo)));
    return group(std::move(value));
}

// Wraps the expression in nodes[item] (blanks around it kept outside) in the pad function.
void wrapItem(NodeList& nodes, Range item, int padTo) {
    const std::size_t first = nextSignificant(nodes, item.first);
    const auto last = previousSignificant(nodes, item.second);
    if (first >= item.second || !last || *last < first) {
        return;  // an empty item: SQLite reports the syntax error
    }
    NodeList value(nodes.begin() + static_cast<Offset>(first),
                   nodes.begin() + static_cast<Offset>(*last + 1));
    const Node call = padCall(std::move(value), padTo);
    // The expression's nodes are replaced by two: the function name and its argument group.
    nodes.erase(nodes.begin() + static_cast<Offset>(first),
                nodes.begin() + static_cast<Offset>(*last + 1));
    nodes.insert(nodes.begin() + static_cast<Offset>(first),
                 {leaf(TokenKind::Word, std::string(kPadFunction)), call});
}

// Wraps the items of a list of values by position; the last item first, so that the
// positions before it stay where they are.
void wrapByPosition(NodeList& values, const std::vector<int>& pads) {
    const std::vector<Range> items = commaSeparated(values, 0, values.size());
    // Only as many items as there are pads are examined, so surplus values stay unwrapped.
    // Counting k down keeps the earlier ranges valid after wrapItem changes the length.
    for (std::size_t k = std::min(items.size(), pads.size()); k-- > 0;) {
        if (pads[k] > 0) {
            wrapItem(values, items[k], pads[k]);
        }
    }
}

// The table a DML statement names at nodes[at], its columns and the index after its alias.
struct Target {
    std::vector<TableColumn> columns;
    std::size_t next = 0;
};

std::optional<Target> targetAt(const NodeList& nodes, std::size_t at, const ColumnLookup& lookup,
                               std::initializer_list<std::string_view> followingWords) {
    const auto chain = chainAt(nodes, at);
    if (!chain) {
        return std::nullopt;
    }
    auto columns = lookup(chain->path());
    // A table the lookup does not know yields no target, and the statement stays as it is.
    if (!columns) {
        return std::nullopt;
    }
    std::size_t next = nextSignificant(nodes, chain->end);
    // A word after the table name is an alias unless it is one of followingWords. In "UPDATE t x
    // SET" the x is skipped; in "UPDATE t SET" nothing is.
    const bool alias = next < nodes.size() && isWordLike(nodes[next]) &&
                       std::none_of(followingWords.begin(), followingWords.end(),
                                    [&](std::string_view w) { return isWord(nodes[next], w); });
    if (alias) {
        next = nextSignificant(nodes, next + 1);
    }
    return Target{std::move(*columns), next};
}

bool startsQuery(const NodeList& nodes) {
    const std::size_t first = nextSignificant(nodes, 0);
    return wordAt(nodes, first, "SELECT") || wordAt(nodes, first, "WITH");
}

// INSERT ... subquery: WITH zut_rows(c1, ...) AS (subquery) INSERT ... SELECT
// ora_pad_char(c1, n), ... FROM zut_rows, which pads every row whatever the subquery is.
void padInsertedRows(NodeList& nodes, std::size_t source, const std::vector<int>& pads) {
    std::size_t end = source;
    // The subquery runs up to a top-level RETURNING or to the end of the statement.
    while (end < nodes.size() && !isWord(nodes[end], "RETURNING")) {
        ++end;
    }
    const auto last = previousSignificant(nodes, end);
    if (!last || *last < source) {
        return;
    }
    NodeList subquery(nodes.begin() + static_cast<Offset>(source),
                      nodes.begin() + static_cast<Offset>(*last + 1));
    // The outer parentheses are dropped because group() adds its own below.
    if (subquery.size() == 1 && subquery.front().isGroup) {
        subquery = std::move(subquery.front().children);  // INSERT INTO t (SELECT ...)
    }
    const Node space = leaf(TokenKind::Whitespace, " ");
    const Node comma = leaf(TokenKind::Operator, ",");
    NodeList names;
    NodeList select{leaf(TokenKind::Word, "SELECT"), space};
    for (std::size_t k = 0; k < pads.size(); ++k) {
        // The CTE columns are named c1, c2, ... by position, one per pad.
        const std::string name = "c" + std::to_string(k + 1);
        if (k > 0) {
            names.insert(names.end(), {comma, space});
            select.insert(select.end(), {comma, space});
        }
        names.push_back(leaf(TokenKind::Word, name));
        if (pads[k] > 0) {
            select.push_back(leaf(TokenKind::Word, std::string(kPadFunction)));
            select.push_back(padCall({leaf(TokenKind::Word, name)}, pads[k]));
        } else {
            select.push_back(leaf(TokenKind::Word, name));
        }
    }
    select.insert(select.end(), {space, leaf(TokenKind::Word, "FROM"), space,
                                 leaf(TokenKind::Word, std::string(kRowsName))});
    // The subquery is replaced first, because inserting WITH ahead of it would shift source.
    nodes.erase(nodes.begin() + static_cast<Offset>(source),
                nodes.begin() + static_cast<Offset>(*last + 1));
    nodes.insert(nodes.begin() + static_cast<Offset>(source), select.begin(), select.end());
    const NodeList with{leaf(TokenKind::Word, "WITH"),
                        space,
                        leaf(TokenKind::Word, std::string(kRowsName)),
                        group(std::move(names)),
                        space,
                        leaf(TokenKind::Word, "AS"),
                        space,
                        group(std::move(subquery)),
                        space};
    // WITH goes just before INSERT, after any leading blanks. INSERT INTO t SELECT a, b FROM s
    // with pads 3 and 0 becomes WITH zut_rows(c1, c2) AS (SELECT a, b FROM s) INSERT INTO t SELECT
    // ora_pad_char(c1, 3), c2 FROM zut_rows.
    nodes.insert(nodes.begin() + static_cast<Offset>(nextSignificant(nodes, 0)), with.begin(),
                 with.end());
}

void padInsert(NodeList& nodes, std::size_t insert, const ColumnLookup& lookup) {
    const std::size_t into = nextSignificant(nodes, insert + 1);
    if (!wordAt(nodes, into, "INTO")) {
        return;
    }
    const auto target =
        targetAt(nodes, nextSignificant(nodes, into + 1), lookup, {"VALUES", "SELECT", "WITH"});
    if (!target) {
        return;
    }
    std::size_t at = target->next;
    std::vector<int> pads;
    // A group that starts with SELECT or WITH is a parenthesised subquery, not a column list.
    if (at < nodes.size() && nodes[at].isGroup && !startsQuery(nodes[at].children)) {
        const NodeList& list = nodes[at].children;
        for (const Range& item : commaSeparated(list, 0, list.size())) {
            // There is one pad per listed column, in list order, so the pads line up with the
            // VALUES positions.
            pads.push_back(padOf(target->columns, columnNameIn(list, item)));
        }
        at = nextSignificant(nodes, at + 1);
    } else {
        // Without a column list, values fill the table's columns in order.
        for (const TableColumn& column : target->columns) {
            pads.push_back(column.padTo);
        }
    }
    // If nothing is padded, or nothing follows the table and its column list, the statement is
    // left unchanged.
    if (!anyPadded(pads) || at >= nodes.size()) {
        return;
    }
    if (!isWord(nodes[at], "VALUES")) {
        // Anything other than VALUES here is taken as a row source, such as a SELECT or a
        // parenthesised subquery.
        padInsertedRows(nodes, at, pads);
        return;
    }
    // Each row of a multi-row VALUES is wrapped. The loop stops at the first row that is not
    // followed by a comma.
    for (std::size_t i = nextSignificant(nodes, at + 1); i < nodes.size() && nodes[i].isGroup;) {
        wrapByPosition(nodes[i].children, pads);
        const std::size_t comma = nextSignificant(nodes, i + 1);
        if (comma >= nodes.size() || !isOperator(nodes[comma], ",")) {
            break;
        }
        i = nextSignificant(nodes, comma + 1);
    }
}

void padUpdate(NodeList& nodes, std::size_t update, const ColumnLookup& lookup) {
    const auto target = targetAt(nodes, nextSignificant(nodes, update + 1), lookup, {"SET"});
    if (!target || !wordAt(nodes, target->next, "SET")) {
        return;
    }
    const std::size_t first = target->next + 1;
    std::size_t end = first;
    // WHERE and RETURNING inside subqueries sit in child lists, so only the top-level ones end the
    // SET list.
    while (end < nodes.size() && !isWord(nodes[end], "WHERE") && !isWord(nodes[end], "RETURNING")) {
        ++end;
    }
    const std::vector<Range> items = commaSeparated(nodes, first, end);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        std::size_t equals = item->first;
        // The first top-level '=' splits column from value.
        while (equals < item->second && !isOperator(nodes[equals], "=")) {
            ++equals;
        }
        const std::size_t name = nextSignificant(nodes, item->first);
        // An item that has no '=', or nothing before it, is left alone.
        if (equals >= item->second || name >= equals) {
            continue;  // SQLite reports the syntax error
        }
        // A tuple target such as (a, b) = (SELECT ...) cannot be wrapped column by column, so it
        // is refused as soon as one of its columns is padded.
        if (nodes[name].isGroup) {
            const NodeList& list = nodes[name].children;
            for (const Range& column : commaSeparated(list, 0, list.size())) {
                if (padOf(target->columns, columnNameIn(list, column)) > 0) {
                    throw DatabaseError(
                        "ORA-00933: SQL command not properly ended; the embedded engine pads a "
                        "CHAR column only when SET gives it a value of its own (column = value)");
                }
            }
            continue;
        }
        const int pad = padOf(target->columns, columnNameIn(nodes, {item->first, equals}));
        if (pad > 0) {
            // Only the value is wrapped: CODE = 'A' becomes CODE = ora_pad_char('A', 3) when CODE
            // has padTo 3.
            wrapItem(nodes, {equals + 1, item->second}, pad);
        }
    }
}

// The column definition in nodes[item]: COLLATE RTRIM after a blank-padded type.
void collateColumn(NodeList& nodes, Range item) {
    const std::size_t name = nextSignificant(nodes, item.first);
    if (name >= item.second || !isWordLike(nodes[name])) {
        return;
    }
    // Table constraints in the column list start with these words and have no type to collate.
    for (std::string_view constraint : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}) {
        if (isWord(nodes[name], constraint)) {
            return;
        }
    }
    const std::size_t type = nextSignificant(nodes, name + 1);
    // The type must be a plain word token; a quoted name or a group is left alone.
    if (type >= item.second || nodes[type].isGroup || nodes[type].token.kind != TokenKind::Word ||
        !isBlankPaddedType(nodes[type].token.text)) {
        return;
    }
    std::size_t after = type + 1;
    const std::size_t next = nextSignificant(nodes, after);
    if (next < item.second && isWord(nodes[next], "VARYING")) {
        return;  // CHAR VARYING is VARCHAR
    }
    // A length such as (3) stays attached to the type, and the collation goes after it.
    if (next < item.second && nodes[next].isGroup) {
        after = next + 1;
    }
    for (std::size_t i = after; i < item.second; ++i) {
        // An explicit COLLATE anywhere in the definition is kept, and nothing is added.
        if (isWord(nodes[i], "COLLATE")) {
            return;
        }
    }
    const Node space = leaf(TokenKind::Whitespace, " ");
    // "CODE CHAR(3) NOT NULL" becomes "CODE CHAR(3) COLLATE RTRIM NOT NULL".
    nodes.insert(nodes.begin() + static_cast<Offset>(after),
                 {space, leaf(TokenKind::Word, "COLLATE"), space, leaf(TokenKind::Word, "RTRIM")});
}

}  // namespace

bool isBlankPaddedType(std::string_view typeWord) {
    // The comparison ignores letter case; every other type name returns false.
    const std::string upper = text::upperAscii(typeWord);
    return upper == "CHAR" || upper == "NCHAR" || upper == "CHARACTER";
}

void collateBlankPaddedColumns(NodeList& nodes) {
    const std::size_t verb = nextSignificant(nodes, 0);
    const std::size_t table = nextSignificant(nodes, verb + 1);
    // TABLE must be the second word, so forms such as CREATE GLOBAL TEMPORARY TABLE are left
    // unchanged.
    if (!wordAt(nodes, table, "TABLE")) {
        return;
    }
    const auto name = chainAt(nodes, nextSignificant(nodes, table + 1));
    if (!name) {
        return;
    }
    const std::size_t next = nextSignificant(nodes, name->end);
    // CREATE TABLE ... AS SELECT has no column group after the name and is left as it is.
    if (wordAt(nodes, verb, "CREATE") && next < nodes.size() && nodes[next].isGroup) {
        NodeList& columns = nodes[next].children;
        const std::vector<Range> items = commaSeparated(columns, 0, columns.size());
        // Definitions are handled from the last one back, because each COLLATE RTRIM adds four
        // nodes.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            collateColumn(columns, *item);
        }
    } else if (wordAt(nodes, verb, "ALTER") && wordAt(nodes, next, "ADD")) {
        std::size_t definition = next + 1;
        if (wordAt(nodes, nextSignificant(nodes, definition), "COLUMN")) {
            // The definition then starts after COLUMN, and its range runs to the end of the
            // statement.
            definition = nextSignificant(nodes, definition) + 1;
        }
        collateColumn(nodes, {definition, nodes.size()});
    }
}

void padCharValues(NodeList& nodes, const ColumnLookup& columns) {
    // An empty lookup turns value padding off.
    if (!columns) {
        return;
    }
    const std::size_t verb = nextSignificant(nodes, 0);
    // Only statements whose first word is INSERT or UPDATE are padded; all others pass through
    // unchanged.
    if (wordAt(nodes, verb, "INSERT")) {
        padInsert(nodes, verb, columns);
    } else if (wordAt(nodes, verb, "UPDATE")) {
        padUpdate(nodes, verb, columns);
    }
}

}  // namespace zut::db::embedded
