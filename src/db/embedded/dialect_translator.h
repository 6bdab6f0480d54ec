// Translation of the Oracle dialect that ZUT speaks into SQL that the embedded SQLite engine
// runs. SQLite already accepts most of the texts as they are (schema.table.column, aliases
// without AS, named binds, instr, rtrim, ||, RETURNING); this rewrites only the rest, on the
// tokens of the text: bind names to capitals, the empty string to NULL, sysdate, NULL-safe
// concatenation, empty_clob(), sequence nextval, stored routine calls, FROM dual, FOR
// UPDATE, RETURNING ... INTO, the (+) outer join, the blank padding of CHAR(n) columns
// (trailing blanks ignored in comparisons, values padded as they are written), and the
// statements that SQLite has no
// counterpart for (anonymous blocks, ALTER TRIGGER, CREATE USER, CREATE SEQUENCE, COMMIT,
// ROLLBACK), which are parsed into fields for the engine to carry out itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zut::db::embedded {

// Tells whether an upper-cased dotted path names a stored routine ("VORK.GETSEQUENCE",
// "VORK.PCKLOGPARAM.GETUSER", "OLMA_UTIL.ACTIVATELARGERB").
using RoutineLookup = std::function<bool(const std::string& upperPath)>;

// A column of a table as the engine stores it.
struct TableColumn {
    std::string name;  // upper-cased
    int padTo = 0;     // the length n of a CHAR(n) column, whose values are blank-padded; else 0
};

// The columns of a table, in order, by its upper-cased path as written ("VORK.KA000HED",
// "KA000HED"); nothing when there is no such table.
using ColumnLookup =
    std::function<std::optional<std::vector<TableColumn>>(const std::string& upperPath)>;

enum class StatementKind {
    Query,
    Dml,
    Ddl,
    Block,
    AlterTrigger,
    AlterSession,
    CreateUser,
    CreateSequence,
    Commit,
    Rollback
};

// One statement of an anonymous block, run as a query of one row and one column.
struct BlockStep {
    std::string target;  // bind name (upper, no colon) that receives the value; empty for a call
    std::string sql;     // "SELECT <expression>"
};

struct TranslatedStatement {
    StatementKind kind = StatementKind::Query;
    std::string sql;  // the SQLite text (Query, Dml, Ddl); Commit, Rollback: the text
    // Upper-cased, distinct, in order of first appearance (every :name in sql and in the
    // steps is upper-cased too).
    std::vector<std::string> bindNames;
    std::vector<BlockStep> steps;  // Block
    // Dml "... returning COL into :VAR": sql then ends with "RETURNING col, rowid" and VAR is
    // not among bindNames. returningTable is the insert, update or delete target as written,
    // upper-cased ("VORK.I_XML_X03").
    std::string returningColumn, returningVariable, returningTable;
    // AlterTrigger / CreateUser / CreateSequence: the name ("SCHEMA.NAME" when qualified);
    // words upper-cased, quoted names as written.
    std::string objectName;
    bool enable = false;         // AlterTrigger: ENABLE or DISABLE
    std::string password;        // CreateUser: as written (case kept)
    std::int64_t startWith = 1;  // CreateSequence: START WITH n
};

// Translates one statement. A pure function of its arguments (the lookups included), so its
// results may be cached per text as long as no table changes. Throws DatabaseError with an
// ORA message for a text it cannot tokenize and for a construct it cannot translate
// faithfully (rather than let it run with other results than on Oracle). Without a column
// lookup, INSERT and UPDATE write their values as they are.
TranslatedStatement translate(std::string_view oracleSql, const RoutineLookup& isRoutine,
                              const ColumnLookup& columns = {});

}  // namespace zut::db::embedded
