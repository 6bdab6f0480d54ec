/*
 * Prints what a table's header says and one row per field. printTableInfo opens the table and
 * reads its THeader. It formats the version byte in hex and the three update bytes as a date, adds
 * the memo file's next block when there is a memo file, and writes the field rows in fixed-width
 * columns.
 */
#include "cli/dbf_info.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <iomanip>

#include "dbf/txbase.h"
#include "text/cp1250.h"

namespace zut::cli {
namespace {

// The header holds year, month and day in three bytes. dBASE writes the year as years since
// 1900 (125 for 2025); the engine and many other writers write it modulo 100 (25), which we
// read as 20YY.
std::string lastUpdateText(const std::array<std::uint8_t, 3>& ymd) {
    // Bytes 0 to 99 become 2000 to 2099, so both 25 and 125 give 2025. Month and day are printed
    // as stored, without any check.
    const int year = ymd[0] < 100 ? 2000 + ymd[0] : 1900 + ymd[0];
    char text[16];
    // Even the widest possible result, year 2155 with month and day 255, takes 12 characters,
    // which fits the 16-byte buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, ymd[1], ymd[2]);
    return text;
}

std::string hexByte(std::uint8_t byte) {
    char text[8];
    // Always two upper-case hex digits: 3 gives "0x03" and 131 gives "0x83".
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

void printTableInfo(const std::string& file, std::ostream& out) {
    dbf::TXBase table;
    table.SetFilename(file);
    table.Open();
    const dbf::THeader& header = table.GetHeader();
    out << "File:          " << table.Filename() << '\n'
        << "Version:       " << hexByte(header.VersionNumber) << '\n'
        << "Last update:   " << lastUpdateText(header.LastUpdated) << '\n'
        << "Records:       " << header.NumRecords << '\n'
        << "Header length: " << header.HeaderLen << '\n'
        << "Record length: " << header.RecordLen << '\n'
        << "Memo file:     ";
    if (table.HasMemoFile()) {
        out << "yes, next block " << table.GetDBTHeader().NextBlock << '\n';
    } else {
        out << "no\n";
    }
    out << "Fields:        " << table.FieldCount() << '\n'
        << "    # Name       Type Length Decimals\n";
    for (int i = 1; i <= table.FieldCount(); ++i) {
        // std::left and std::right persist on the stream, so each row sets them again. The columns
        // are the number right-aligned in 5, the name left in 10, the type left in 4, the length
        // right in 7 and the decimals right in 9.
        out << std::right << std::setw(5) << i << ' ' << std::left << std::setw(10)
            << text::fromCp1250(table.GetFieldName(i)) << ' ' << std::setw(4)
            << text::fromCp1250(std::string(1, table.GetFieldTypeChar(i))) << std::right
            << std::setw(7) << table.GetFieldSize(i) << std::setw(9) << table.GetFieldDecimals(i)
            << '\n';
    }
    table.Close();
}

}  // namespace zut::cli
