/*
 * Writes a table's contents as text lines. dumpTable opens the table and checks the memo file
 * before any output. It writes a line of field names, then steps through records 1 to RecordCount,
 * turning each field into UTF-8 with fieldText and handing the row and its deletion flag to the
 * plain or CSV line builder.
 */
#include "cli/dbf_dump.h"

#include <vector>

#include "cli/record_line_format.h"
#include "dbf/memo_check.h"
#include "dbf/txbase.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::cli {
namespace {

// Memo fields are read from the memo file rather than the record. N and F fields lose leading
// blanks, and every other type is passed on as GetFieldByNumber returns it.
std::string fieldText(dbf::TXBase& table, int field) {
    switch (table.GetFieldTypeChar(field)) {
        case 'M': return text::fromCp1250(table.GetMemoField(field));
        // Numbers are stored right-aligned; the blanks in front are padding, not data.
        case 'N':
        case 'F': return text::fromCp1250(text::trimLeft(table.GetFieldByNumber(field)));
        default: return text::fromCp1250(table.GetFieldByNumber(field));
    }
}

void writeFieldNames(DumpFormat format, const std::vector<std::string>& names, std::ostream& out) {
    if (format == DumpFormat::Csv) {
        // In CSV the flag column needs a header cell, so it is labelled "DELETED"; the plain form
        // leaves it blank.
        out << csvRecordLine("DELETED", names) << '\n';
    } else {
        out << plainRecordLine(' ', names) << '\n';
    }
}

void writeRecord(DumpFormat format, bool deleted, const std::vector<std::string>& values,
                 std::ostream& out) {
    if (format == DumpFormat::Csv) {
        // A live record gets an empty first CSV column and a blank plain one.
        out << csvRecordLine(deleted ? "*" : "", values) << '\n';
    } else {
        out << plainRecordLine(deleted ? '*' : ' ', values) << '\n';
    }
}

}  // namespace

void dumpTable(const std::string& file, DumpFormat format, std::ostream& out) {
    dbf::TXBase table;
    table.SetFilename(file);
    table.Open();
    // A damaged memo file is reported before anything is printed, not dumped as empty texts.
    dbf::checkMemoFile(table);
    std::vector<std::string> names;
    for (int i = 1; i <= table.FieldCount(); ++i) {
        names.push_back(text::fromCp1250(table.GetFieldName(i)));
    }
    writeFieldNames(format, names, out);
    // Sized once and reused, since every slot is overwritten for each record.
    std::vector<std::string> values(names.size());
    // Record numbers start at 1. An empty table skips the loop, leaving only the line of names.
    for (std::uint32_t record = 1; record <= table.RecordCount(); ++record) {
        // Positions the table so that the field reads and Deleted() below refer to this record.
        table.GotoRecord(record);
        for (int i = 1; i <= table.FieldCount(); ++i) {
            values[static_cast<std::size_t>(i - 1)] = fieldText(table, i);
        }
        writeRecord(format, table.Deleted(), values, out);
    }
    table.Close();
}

}  // namespace zut::cli
