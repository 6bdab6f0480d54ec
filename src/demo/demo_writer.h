// DemoWriter: how the demo puts its rows into one installation of a stand-in database. SQL
// texts are written with the schema VORK and pass through the schema-name substitution of the
// installation, then run through the database layer as the program runs its own statements;
// new ids come from the installation's sequence function, CLOB texts go through a LOB locator.
// So filling the demo also exercises the engine.
//
// The column list of each table is read from the dictionary. A column that a row names but the
// table lacks is left out and remembered (missingColumns), and so is a table the stand-in does
// not have: a shortfall of the stand-in shows in the demo's log instead of stopping the demo.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/backend.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"
#include "db/oracle_session.h"
#include "db/schema_substitution.h"

namespace zut::db::demo {

// The users and passwords of one installation's schemas.
struct Installation {
    std::string vorkUser;
    std::string vorkPassword;
    std::string pelkorUser;
    std::string pelkorPassword;
};

// One column of a row to insert: its name and value (NULL, a whole number, a decimal number,
// text or a date).
struct DemoColumn {
    std::string name;
    Value value;

    DemoColumn(std::string n, std::nullptr_t) : name(std::move(n)) {}
    DemoColumn(std::string n, const char* text) : name(std::move(n)), value(std::string(text)) {}
    DemoColumn(std::string n, std::string text) : name(std::move(n)), value(std::move(text)) {}
    DemoColumn(std::string n, int number) : name(std::move(n)), value(std::int64_t{number}) {}
    DemoColumn(std::string n, std::int64_t number) : name(std::move(n)), value(number) {}
    DemoColumn(std::string n, double number) : name(std::move(n)), value(number) {}
    DemoColumn(std::string n, DateTime date) : name(std::move(n)), value(date) {}
    DemoColumn(std::string n, Value v) : name(std::move(n)), value(std::move(v)) {}
};

using DemoRow = std::vector<DemoColumn>;

class DemoWriter {
  public:
    // Logs on to `alias` as the installation's VORK user. DatabaseError when it cannot.
    DemoWriter(std::shared_ptr<Backend> backend, const std::string& alias,
               const Installation& installation);
    DemoWriter(const DemoWriter&) = delete;
    DemoWriter& operator=(const DemoWriter&) = delete;

    // A new id of the table from vork.getSequence.
    std::int64_t nextId(const std::string& table);

    // Inserts one row into VORK.table, or into the named schema when `table` holds one
    // ("OLMA_UTIL.OLMA_ZUT"); VORK and PELKOR stand for the installation's users. A text for a CLOB
    // column is written through a locator (one CLOB column per row). DatabaseError when the
    // database refuses the row.
    void insert(const std::string& table, const DemoRow& row);

    // Runs one statement written with the schema VORK, through the installation's schema-name
    // substitution: for what makes one installation differ beyond its rows, such as an index
    // of its own. DatabaseError when the database refuses it.
    void execute(const std::string& sql);

    // Switches every trigger of the installation's VORK schema; rows written while they are
    // off keep the DATUMIPL and USER_IPL the demo gives them.
    void switchTriggers(bool enabled);

    void commit() { session_.Commit(); }

    // The rows of VORK.table (or of the named schema's table).
    std::int64_t count(const std::string& table);

    // "SCHEMA.TABLE.COLUMN" for columns the rows named but the tables lack, and
    // "SCHEMA.TABLE" for tables the stand-in does not have.
    const std::set<std::string>& missing() const { return missing_; }

    const SchemaUsers& users() const { return users_; }

  private:
    struct Statement {
        std::unique_ptr<TOracleQuery> query;
        std::string clobColumn;  // empty when the row writes no CLOB through a locator
    };
    // The upper-cased "SCHEMA.TABLE" of a table name, with the installation's users.
    std::string qualified(const std::string& table) const;
    // Column name -> data type, from the dictionary; empty when the table does not exist.
    const std::map<std::string, std::string>& columnsOf(const std::string& qualifiedTable);
    Statement& statementFor(const std::string& qualifiedTable,
                            const std::vector<std::string>& names,
                            const std::map<std::string, std::string>& columns, const DemoRow& row);

    TOracleSession session_;
    SchemaUsers users_;
    TOracleDataSet sequence_;
    std::map<std::string, std::map<std::string, std::string>> columns_;
    std::map<std::string, Statement> statements_;
    std::set<std::string> missing_;
};

}  // namespace zut::db::demo
