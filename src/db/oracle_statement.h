// What the two statement kinds share: the SQL text as a list of lines, and the declared bind
// variables (names without the colon, matched without regard to case, typed by code 3 integer,
// 4 float, 5 string, 12 date, 112 CLOB).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/backend.h"
#include "db/oracle_session.h"

namespace zut::db {

class TOracleStatement {
  public:
    explicit TOracleStatement(TOracleSession& session) : session_(&session) {}
    virtual ~TOracleStatement() = default;
    TOracleStatement(const TOracleStatement&) = delete;
    TOracleStatement& operator=(const TOracleStatement&) = delete;

    TOracleSession& Session() const { return *session_; }

    // --- Text ---------------------------------------------------------------------------
    void ClearSQL() { lines_.clear(); }
    void AddSQL(std::string_view line) { lines_.emplace_back(line); }
    const std::vector<std::string>& SQLLines() const { return lines_; }
    // The lines joined with line breaks; setting splits the text into lines again.
    std::string GetSQL() const;
    void SetSQL(std::string_view text);

    // --- Variables ------------------------------------------------------------------------
    // Declares (or re-declares) a variable; DatabaseError for an unknown type code.
    void DeclareVariable(std::string_view name, int typeCode);
    // Sets a value, converted to the variable's type; DatabaseError for an undeclared name.
    void SetVariable(std::string_view name, const Value& value);
    void SetVariable(std::string_view name, std::string_view text) {
        SetVariable(name, Value(std::string(text)));
    }
    void SetVariable(std::string_view name, const char* text) {
        SetVariable(name, Value(std::string(text)));
    }
    void SetVariable(std::string_view name, const std::string& text) {
        SetVariable(name, Value(text));
    }
    void SetVariable(std::string_view name, const DateTime& date) {
        SetVariable(name, Value(date));
    }
    void SetVariable(std::string_view name, std::int64_t number) {
        SetVariable(name, Value(number));
    }
    void SetVariable(std::string_view name, int number) {
        SetVariable(name, Value(std::int64_t{number}));
    }
    void SetVariable(std::string_view name, double number) { SetVariable(name, Value(number)); }
    // Binds a CLOB locator to a variable declared with type 112.
    void SetComplexVariable(std::string_view name, std::shared_ptr<TLOBLocator> locator);
    // The value of a variable, e.g. an output variable after a block ran.
    Value GetVariable(std::string_view name) const;
    void DeleteVariables() { variables_.clear(); }

  protected:
    // Runs the text with the variables on the session's logon.
    BackendConnection::Outcome run();

  private:
    Variable& variable(std::string_view name);

    TOracleSession* session_;
    std::vector<std::string> lines_;
    VariableMap variables_;
};

}  // namespace zut::db
