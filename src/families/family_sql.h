// The SQL texts of a fixed family, set once per run: each line passes through the schema-name
// substitution of the installation at hand, so that a run over several installations of a
// shared database reads and writes each installation's own tables.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "db/oracle_dataset.h"
#include "db/oracle_statement.h"
#include "db/schema_substitution.h"

namespace zut::families {

// Sets the statement's lines and declares its variables (name, type code: 3 integer, 5 string).
inline void setSql(db::TOracleStatement& statement, const db::SchemaUsers& users,
                   std::initializer_list<std::string_view> lines,
                   std::initializer_list<std::pair<std::string_view, int>> variables = {}) {
    if (auto* dataset = dynamic_cast<db::TOracleDataSet*>(&statement)) {
        dataset->Close();
    }
    statement.ClearSQL();
    statement.DeleteVariables();
    for (const std::string_view line : lines) {
        statement.AddSQL(db::zamenjave(line, "SQL", users));
    }
    for (const auto& [name, type] : variables) {
        statement.DeclareVariable(name, type);
    }
}

inline constexpr int kInteger = 3;
inline constexpr int kString = 5;
inline constexpr int kDate = 12;

}  // namespace zut::families
