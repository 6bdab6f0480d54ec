// The fields of a family's DBF file that a run reads, found once when the run starts: a file
// without one of them is refused at once, naming the file and the field, rather than giving
// empty values row after row. Values are read as the rows hold them (trailing blanks dropped)
// and turned from Windows-1250 into the program's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "db/oracle_statement.h"
#include "dbf/txbase.h"
#include "error/zut_error.h"

namespace zut::families {

class DbfFields {
  public:
    // ZutError (DamagedInput) naming the file and the first field it lacks.
    DbfFields(dbf::TXBase& table, std::vector<std::string> names);

    // The current row's value of the field `index` (in the order given).
    std::string text(std::size_t index) const;
    // The same by name; the name must be one of those given.
    std::string text(std::string_view name) const;

    // nastaviIzDBF: sets the variable of the field's name from the current row, NULL when the
    // value is empty (the database layer turns the text into the variable's declared type). A
    // value the variable's type cannot take ("12a" for an integer) raises ZutError
    // (DamagedInput) naming the file, the record, the field and the value.
    void nastaviIzDBF(db::TOracleStatement& statement, std::string_view name) const;
    // The same from the field `index` (in the order given) into the variable `variable`.
    void nastaviIzDBF(db::TOracleStatement& statement, std::string_view variable,
                      std::size_t index) const;

    // The file and current record, for a row's report.
    ErrorPlace place(std::string_view field = {}, std::string_view value = {}) const;

    dbf::TXBase& table() const { return *table_; }

  private:
    std::size_t indexOf(std::string_view name) const;

    dbf::TXBase* table_;  // not owned: the application's table object
    std::vector<std::string> names_;
    std::vector<int> numbers_;
};

// A text that must be a whole number (an id or an order number of a DBF row); ZutError
// (DamagedInput) with the place otherwise.
std::int64_t wholeNumber(const std::string& text, const ErrorPlace& place);

}  // namespace zut::families
