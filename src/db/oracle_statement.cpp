/*
 * Keeps a statement's SQL as lines and its bind variables in a map keyed by upper-cased name. run
 * joins the lines and hands the text and the variables to the session's open connection. A
 * variable must be declared before it is set or bound, and a set value is stored converted to the
 * declared type.
 */
#include "db/oracle_statement.h"

#include "db/database_error.h"
#include "db/lob_locator.h"
#include "db/value_text.h"
#include "text/ascii_case.h"

namespace zut::db {

std::string TOracleStatement::GetSQL() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines_[i];
    }
    return text;
}

void TOracleStatement::SetSQL(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    // Using <= lets an empty text, or one ending in a line break, still reach its last, empty
    // piece.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A CR before the LF is dropped, so CRLF text gives the same lines as LF text.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (end == std::string_view::npos) {
            // A trailing empty piece is kept only when it would be the only line. "a\nb\n" gives
            // two lines, and "" gives one empty line.
            if (!line.empty() || lines_.empty()) {
                lines_.emplace_back(line);
            }
            break;
        }
        lines_.emplace_back(line);
        start = end + 1;
    }
}

void TOracleStatement::DeclareVariable(std::string_view name, int typeCode) {
    VariableType type;
    switch (typeCode) {
        case 3: type = VariableType::Integer; break;
        case 4: type = VariableType::Float; break;
        case 5: type = VariableType::String; break;
        case 12: type = VariableType::Date; break;
        case 112: type = VariableType::Clob; break;
        default:
            throw DatabaseError("ORA-03115: unsupported network datatype or representation " +
                                std::to_string(typeCode));
    }
    Variable v;
    v.name = std::string(name);
    v.type = type;
    // The key is upper-cased while v.name keeps the spelling given. Declaring the name again in
    // any case replaces the variable and drops its value and locator.
    variables_[text::upperAscii(name)] = std::move(v);
}

Variable& TOracleStatement::variable(std::string_view name) {
    const auto it = variables_.find(text::upperAscii(name));
    if (it == variables_.end()) {
        throw DatabaseError("ORA-01036: illegal variable name/number " + std::string(name));
    }
    return it->second;
}

void TOracleStatement::SetVariable(std::string_view name, const Value& value) {
    Variable& v = variable(name);
    // The converted value is what is stored, so GetVariable returns it in the declared type rather
    // than as passed.
    v.value = convertForVariable(value, v.type);
}

void TOracleStatement::SetComplexVariable(std::string_view name,
                                          std::shared_ptr<TLOBLocator> locator) {
    variable(name).locator = std::move(locator);
}

Value TOracleStatement::GetVariable(std::string_view name) const {
    const auto it = variables_.find(text::upperAscii(name));
    if (it == variables_.end()) {
        throw DatabaseError("ORA-01036: illegal variable name/number " + std::string(name));
    }
    return it->second.value;
}

BackendConnection::Outcome TOracleStatement::run() {
    // The lines are rejoined on each run, so lines added with AddSQL after SetSQL are included.
    return session_->connection().run(GetSQL(), variables_);
}

}  // namespace zut::db
