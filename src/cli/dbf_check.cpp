/*
 * Compares the record count in a DBF header with what the file's size can hold, after checking the
 * memo file. A file is accepted when the bytes after the counted records are none, or a single
 * 0x1A end mark. Otherwise it throws InputError of kind DamagedInput, giving the whole records
 * found and any extra bytes.
 */
#include "cli/dbf_check.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "cli/command_error.h"
#include "dbf/memo_check.h"
#include "dbf/txbase.h"

namespace zut::cli {
namespace {

constexpr char kEndOfFile = 0x1A;

char lastByte(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The result stays 0 when the byte cannot be read.
    in.seekg(-1, std::ios::end);
    char byte = 0;
    in.get(byte);
    return byte;
}

}  // namespace

void checkTable(const std::string& file, std::ostream& out) {
    dbf::TXBase table;
    table.SetFilename(file);
    table.Open();
    dbf::checkMemoFile(table);
    const std::string name = table.Filename();
    const std::uint32_t counted = table.RecordCount();
    const std::uint16_t headerLength = table.GetHeader().HeaderLen;
    const std::uint16_t recordLength = table.GetHeader().RecordLen;
    table.Close();

    // Open has made sure the file holds at least the counted records.
    const std::uintmax_t size = std::filesystem::file_size(name);
    // This is the number of whole records after the header; a record length of 0 gives 0 and
    // avoids a division by zero.
    const std::uintmax_t records = recordLength == 0 ? 0 : (size - headerLength) / recordLength;
    // With a 100-byte header, 50-byte records and a count of 3, a size of 251 leaves 1 byte, which
    // passes only if that byte is 0x1A. A size of 300 leaves 50 bytes and fails with "holds 4".
    const std::uintmax_t rest = size - headerLength - std::uintmax_t{recordLength} * counted;
    out << name << ": the header counts " << counted << " records, the file holds " << records
        << '\n';
    if (rest == 0 || (rest == 1 && lastByte(name) == kEndOfFile)) {
        return;
    }
    // These are the bytes past the last whole record, reported only when there are any.
    const std::uintmax_t partial = size - headerLength - std::uintmax_t{recordLength} * records;
    throw InputError(name + ": the header counts " + std::to_string(counted) +
                         " records, the file holds " + std::to_string(records) +
                         (partial > 0 ? " and " + std::to_string(partial) + " byte(s) more" : ""),
                     ErrorKind::DamagedInput);
}

}  // namespace zut::cli
