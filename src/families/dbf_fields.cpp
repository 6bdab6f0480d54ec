/*
 * Reads named fields from the current row of a DBF table for one run. The constructor looks up
 * every field's number once and throws if any is absent; text() then trims trailing blanks and
 * converts from Windows-1250, and nastaviIzDBF binds that text to a statement variable, or NULL
 * when empty. place() gathers file, record, field and value so that database conversion errors are
 * rethrown as DamagedInput reports naming the row; wholeNumber parses an id strictly.
 */
#include "families/dbf_fields.h"

#include <charconv>

#include "db/database_error.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::families {

DbfFields::DbfFields(dbf::TXBase& table, std::vector<std::string> names)
    : table_(&table), names_(std::move(names)) {
    for (const std::string& name : names_) {
        const int number = table.GetFieldNumberFromName(name);
        // A field number of 0 is taken as "not found"; the run is refused before any row is read.
        if (number == 0) {
            ErrorPlace where;
            where.file = table.Filename();
            where.field = name;
            throw ZutError::at(ErrorKind::DamagedInput,
                               "V datoteki manjka polje " + name +
                                   "; datoteka ni pripravljena za ta prenos",
                               where);
        }
        numbers_.push_back(number);
    }
}

std::string DbfFields::text(std::size_t index) const {
    // index must be below the number of names given: numbers_ is indexed without a check.
    const std::string raw = table_->GetFieldByNumber(numbers_[index]);
    return text::fromCp1250(std::string(text::trimRight(raw)));
}

std::string DbfFields::text(std::string_view name) const { return text(indexOf(name)); }

std::size_t DbfFields::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // Case is ignored, so a statement's lower-case variable name such as "sifra000" finds the
        // DBF field "SIFRA000".
        if (text::equalsIgnoringAsciiCase(names_[i], name)) {
            return i;
        }
    }
    throw ZutError(ErrorKind::Internal, "field " + std::string(name) + " was not asked for",
                   place(name));
}

void DbfFields::nastaviIzDBF(db::TOracleStatement& statement, std::string_view name) const {
    nastaviIzDBF(statement, name, indexOf(name));
}

void DbfFields::nastaviIzDBF(db::TOracleStatement& statement, std::string_view variable,
                             std::size_t index) const {
    const std::string value = text(index);
    try {
        // Tested after trimming, so an all-blank field binds NULL rather than an empty text.
        if (value.empty()) {
            statement.SetVariable(variable, db::Value{});
        } else {
            statement.SetVariable(variable, value);
        }
    } catch (const db::DatabaseError& e) {
        // The reported place names the DBF field rather than the variable, together with the value
        // that was refused.
        throw ZutError::at(ErrorKind::DamagedInput, e.what(), place(names_[index], value));
    }
}

ErrorPlace DbfFields::place(std::string_view field, std::string_view value) const {
    ErrorPlace where;
    where.file = table_->Filename();
    where.record = table_->Recno();
    where.field = std::string(field);
    where.value = std::string(value);
    return where;
}

std::int64_t wholeNumber(const std::string& text, const ErrorPlace& place) {
    const std::string_view t = text::trim(text);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), number);
    // Empty text, leftover characters and out-of-range numbers are all refused: " 42 " gives 42,
    // while "4 2" stops at the blank and "+5" fails because from_chars takes no plus sign.
    if (t.empty() || error != std::errc{} || end != t.data() + t.size()) {
        throw ZutError::at(ErrorKind::DamagedInput, "vrednost ni celo število", place);
    }
    return number;
}

}  // namespace zut::families
