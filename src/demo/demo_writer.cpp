/*
 * Puts demo rows into one installation through the program's own database classes, once the
 * constructor has logged on. insert qualifies the table name, reads the table's columns from the
 * dictionary once, and drops and records any columns the table lacks. It then reuses a prepared
 * insert cached per table and column set, binds each value by its own kind and executes. Any CLOB
 * text is written through a locator afterwards.
 */
#include "demo/demo_writer.h"

#include <stdexcept>

#include "db/lob_locator.h"
#include "db/own_operations.h"
#include "text/ascii_case.h"

namespace zut::db::demo {
namespace {

// The type code a value is bound with: the value's own kind, so that a whole number stays whole
// and a date stays a date whatever the column makes of it.
int typeCodeOf(const Value& value) {
    if (std::holds_alternative<std::int64_t>(value)) {
        return static_cast<int>(VariableType::Integer);
    }
    if (std::holds_alternative<double>(value)) {
        return static_cast<int>(VariableType::Float);
    }
    if (std::holds_alternative<DateTime>(value)) {
        return static_cast<int>(VariableType::Date);
    }
    return static_cast<int>(VariableType::String);
}

// Only a non-empty string counts, so an empty text for a CLOB column is bound as an ordinary
// variable instead of going through empty_clob() and a locator.
bool isText(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && !text->empty();
}

}  // namespace

// session_ is declared before sequence_, so it is built first and sequence_ can take it. The user
// names are upper-cased once here because qualified and the dictionary queries compare them with
// upper-case owners.
DemoWriter::DemoWriter(std::shared_ptr<Backend> backend, const std::string& alias,
                       const Installation& installation)
    : session_(std::move(backend)), sequence_(session_) {
    users_.currInstanceAs = alias;
    users_.currUserAsVork = text::upperAscii(installation.vorkUser);
    users_.currUserAsPelkor = text::upperAscii(installation.pelkorUser);
    session_.SetLogonDatabase(alias);
    session_.SetLogonUsername(installation.vorkUser);
    session_.SetLogonPassword(installation.vorkPassword);
    session_.LogOn();
}

std::int64_t DemoWriter::nextId(const std::string& table) {
    return nextKey(sequence_, table, users_);
}

// Splits at the first dot only. "vork.demo_t" becomes the upper-cased VORK user plus ".DEMO_T",
// "olma_util.olma_zut" stays "OLMA_UTIL.OLMA_ZUT", and a bare "demo_t" gets the VORK user as its
// schema.
std::string DemoWriter::qualified(const std::string& table) const {
    const std::string name = text::upperAscii(table);
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        return users_.currUserAsVork + "." + name;
    }
    const std::string schema = name.substr(0, dot);
    const std::string user = schema == "VORK"     ? users_.currUserAsVork
                             : schema == "PELKOR" ? users_.currUserAsPelkor
                                                  : schema;
    return user + name.substr(dot);
}

// An empty map is cached too, so a missing table is looked up once. The qualified name always
// holds a dot, which splits it into owner and table for the exact match against all_tab_columns.
const std::map<std::string, std::string>& DemoWriter::columnsOf(const std::string& qualifiedTable) {
    const auto known = columns_.find(qualifiedTable);
    if (known != columns_.end()) {
        return known->second;
    }
    const auto dot = qualifiedTable.find('.');
    TOracleDataSet dictionary(session_);
    dictionary.SetSQL(
        "select column_name, data_type from all_tab_columns where owner=:owner and "
        "table_name=:tabela");
    dictionary.DeclareVariable("owner", 5);
    dictionary.DeclareVariable("tabela", 5);
    dictionary.SetVariable("owner", qualifiedTable.substr(0, dot));
    dictionary.SetVariable("tabela", qualifiedTable.substr(dot + 1));
    dictionary.Open();
    std::map<std::string, std::string> columns;
    for (; !dictionary.Eof(); dictionary.Next()) {
        columns[dictionary.Field(0).AsString()] = dictionary.Field(1).AsString();
    }
    return columns_[qualifiedTable] = std::move(columns);
}

// Picks at most one CLOB column, one whose value is non-empty text; a second throws
// std::logic_error. The key holds the table, that column and the names in order, e.g.
// "U.T|NOTE|ID|NOTE", so the same columns with and without CLOB text get separate statements.
DemoWriter::Statement& DemoWriter::statementFor(const std::string& qualifiedTable,
                                                const std::vector<std::string>& names,
                                                const std::map<std::string, std::string>& columns,
                                                const DemoRow& row) {
    std::string clobColumn;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (columns.at(names[i]) == "CLOB" && isText(row[i].value)) {
            if (!clobColumn.empty()) {
                throw std::logic_error("a demo row writes two CLOB texts into " + qualifiedTable);
            }
            clobColumn = names[i];
        }
    }
    std::string key = qualifiedTable + "|" + clobColumn;
    for (const std::string& name : names) {
        key += "|" + name;
    }
    auto found = statements_.find(key);
    if (found != statements_.end()) {
        return found->second;
    }
    std::string columnList;
    std::string valueList;
    for (const std::string& name : names) {
        columnList += (columnList.empty() ? "" : ",") + name;
        valueList += (valueList.empty() ? "" : ",") +
                     (name == clobColumn ? std::string("empty_clob()") : ":" + name);
    }
    Statement statement;
    statement.query = std::make_unique<TOracleQuery>(session_);
    statement.query->AddSQL("insert into " + qualifiedTable + " (" + columnList + ")");
    statement.query->AddSQL(" values (" + valueList + ")");
    // The CLOB column is inserted as empty_clob() and handed back through RETURNING into a CLOB
    // variable, so the new LOB can be filled after the insert.
    if (!clobColumn.empty()) {
        statement.query->AddSQL(" returning " + clobColumn + " into :" + clobColumn);
        statement.query->DeclareVariable(clobColumn, static_cast<int>(VariableType::Clob));
    }
    statement.clobColumn = clobColumn;
    return statements_[key] = std::move(statement);
}

// A missing table is recorded and the row dropped without error. Columns the table lacks are
// recorded and skipped, and the rest keep their order in names and present.
void DemoWriter::insert(const std::string& table, const DemoRow& row) {
    const std::string name = qualified(table);
    const auto& columns = columnsOf(name);
    if (columns.empty()) {
        missing_.insert(name);
        return;
    }
    DemoRow present;
    std::vector<std::string> names;
    for (const DemoColumn& column : row) {
        const std::string upper = text::upperAscii(column.name);
        if (columns.count(upper) == 0) {
            missing_.insert(name + "." + upper);
            continue;
        }
        names.push_back(upper);
        present.push_back(column);
    }
    Statement& statement = statementFor(name, names, columns, present);
    TOracleQuery& query = *statement.query;
    std::string clobText;
    std::shared_ptr<TLOBLocator> locator;
    // Each value is declared again on every call, because a cached statement may be reused with
    // another kind for the same column, such as an int and then a double.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == statement.clobColumn) {
            clobText = std::get<std::string>(present[i].value);
            locator = std::make_shared<TLOBLocator>(session_, 112);
            query.SetComplexVariable(names[i], locator);
            continue;
        }
        query.DeclareVariable(names[i], typeCodeOf(present[i].value));
        query.SetVariable(names[i], present[i].value);
    }
    query.Execute();
    // The locator points at the row's LOB only once Execute has run the RETURNING clause, so the
    // text is written after it.
    if (locator) {
        locator->Write(clobText);
    }
}

void DemoWriter::execute(const std::string& sql) {
    TOracleQuery query(session_);
    query.SetSQL(zamenjave(sql, "SQL", users_));
    query.Execute();
}

// Collects every trigger name before altering any. ALTER TRIGGER is DDL, which Oracle commits
// implicitly, so rows inserted before a switch are committed with it.
void DemoWriter::switchTriggers(bool enabled) {
    TOracleDataSet triggers(session_);
    triggers.SetSQL("select trigger_name from dba_triggers where owner=:owner");
    triggers.DeclareVariable("owner", 5);
    triggers.SetVariable("owner", users_.currUserAsVork);
    triggers.Open();
    std::vector<std::string> names;
    for (; !triggers.Eof(); triggers.Next()) {
        names.push_back(triggers.Field(0).AsString());
    }
    triggers.Close();
    TOracleQuery alter(session_);
    for (const std::string& trigger : names) {
        alter.SetSQL("alter trigger " + users_.currUserAsVork + "." + trigger +
                     (enabled ? " enable" : " disable"));
        alter.Execute();
    }
}

// A missing table counts as 0 without a query, and unlike insert it is not added to missing().
std::int64_t DemoWriter::count(const std::string& table) {
    const std::string name = qualified(table);
    if (columnsOf(name).empty()) {
        return 0;
    }
    TOracleDataSet rows(session_);
    rows.SetSQL("select count(*) from " + name);
    rows.Open();
    return rows.Field(0).AsInteger();
}

}  // namespace zut::db::demo
