/*
 * Appends one record to a DBF table from NAME=VALUE arguments. appendRecord opens the table and
 * turns each argument into a FieldValue through checkedValue: the field lookup, the conversion to
 * Windows-1250, a length check and the memo rules. Only when every argument has passed does it
 * insert, fill and post the record. Every refusal goes through refuse, which adds that nothing was
 * appended.
 */
#include "cli/dbf_append.h"

#include <set>
#include <vector>

#include "cli/command_error.h"
#include "dbf/txbase.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"

namespace zut::cli {
namespace {

// One NAME=VALUE argument, checked against the table and ready to be stored.
struct FieldValue {
    // This is the 1-based field number; 0 means no field has that name.
    int field = 0;
    std::string name;  // as the table spells it
    char type = 'C';
    std::string bytes;  // the value in Windows-1250
};

[[noreturn]] void refuse(const std::string& why) {
    throw InputError(why + "; nothing was appended");
}

int findField(dbf::TXBase& table, std::string_view name) {
    // Only a-z are upper-cased, after the name is converted to Windows-1250; other letters must
    // match the stored name exactly.
    const std::string wanted = text::upperAscii(text::toCp1250(name).bytes);
    for (int i = 1; i <= table.FieldCount(); ++i) {
        if (table.GetFieldName(i) == wanted) {
            return i;
        }
    }
    return 0;
}

std::string fieldNames(dbf::TXBase& table) {
    std::string names;
    for (int i = 1; i <= table.FieldCount(); ++i) {
        names += (i > 1 ? ", " : "") + text::fromCp1250(table.GetFieldName(i));
    }
    return names;
}

// Each character is named once, in first-seen order; a character that occurs twice is listed once.
std::string unmappableList(const std::vector<char32_t>& characters) {
    std::string list;
    std::set<char32_t> named;
    for (const char32_t ch : characters) {
        if (named.insert(ch).second) {
            list += (list.empty() ? "" : ", ") + text::codePointName(ch);
        }
    }
    return list;
}

FieldValue checkedValue(dbf::TXBase& table, const std::string& assignment) {
    const auto eq = assignment.find('=');
    // The first '=' ends the name, so a value may itself contain '='. An argument with no name is
    // a usage error, not a refusal.
    if (eq == std::string::npos || eq == 0) {
        throw UsageError("append takes NAME=VALUE, not " + assignment);
    }
    const std::string_view name = std::string_view(assignment).substr(0, eq);
    FieldValue value;
    value.field = findField(table, name);
    if (value.field == 0) {
        refuse(table.Filename() + " has no field " + std::string(name) +
               " (its fields: " + fieldNames(table) + ")");
    }
    value.name = table.GetFieldName(value.field);
    value.type = table.GetFieldTypeChar(value.field);
    const std::string shownName = text::fromCp1250(value.name);
    text::Cp1250Text converted = text::toCp1250(std::string_view(assignment).substr(eq + 1));
    if (!converted.complete()) {
        refuse("field " + shownName + ": " + unmappableList(converted.unmappable) +
               " cannot be written in Windows-1250");
    }
    value.bytes = std::move(converted.bytes);
    // The size matters only for non-memo fields; a memo value goes to the memo file whatever its
    // length.
    const std::size_t size = static_cast<std::size_t>(table.GetFieldSize(value.field));
    if (value.type == 'M') {
        if (!table.HasMemoFile()) {
            refuse("field " + shownName + " is a memo, but the table has no memo file");
        }
        if (value.bytes.find(dbf::kMemoEnd) != std::string::npos) {
            refuse("field " + shownName + ": a memo text cannot hold U+001A, which ends it");
        }
    } else if (value.bytes.size() > size) {
        const std::string lengths = " has " + std::to_string(value.bytes.size()) +
                                    " characters, the field holds " + std::to_string(size);
        if (value.type == 'N') {
            refuse("field " + shownName + ": the number" + lengths +
                   "; right-aligned it would lose its leading digits");
        }
        refuse("field " + shownName + ": the value" + lengths + "; it would be cut");
    }
    return value;
}

}  // namespace

void appendRecord(const std::string& file, std::span<const std::string> assignments,
                  std::ostream& out) {
    dbf::TXBase table;
    table.SetFilename(file);
    table.Open();
    // Every value is checked before the record is added, so a refused one leaves no half
    // record behind.
    std::vector<FieldValue> values;
    std::set<int> given;
    for (const std::string& assignment : assignments) {
        // checkedValue may throw partway through the loop, before Insert, so the table is left as
        // it was.
        values.push_back(checkedValue(table, assignment));
        // Duplicates are found by field number, so "name" and "NAME" clash.
        if (!given.insert(values.back().field).second) {
            refuse("field " + text::fromCp1250(values.back().name) + " is given twice");
        }
    }
    table.Insert();
    for (const FieldValue& value : values) {
        if (value.type != 'M') {
            table.PutFieldByName(value.name, value.bytes);
        } else if (!value.bytes.empty()) {
            table.UpdateMemoData(value.field, value.bytes);
        }
    }
    table.Post();
    // The record number is read before Close.
    const std::uint32_t record = table.Recno();
    table.Close();
    out << "Appended record " << record << " to " << table.Filename() << '\n';
}

}  // namespace zut::cli
