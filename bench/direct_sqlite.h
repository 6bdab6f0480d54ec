// The pieces the direct peers of the transfers share: a DBF of character fields read whole into
// memory, and a target schema file opened on the SQLite C API the way the embedded engine runs
// it (WAL, synchronous=NORMAL). The peers do a transfer's per-row work and nothing else, so
// that the benchmarks can set a transfer beside the floor of that work.
#ifndef ZUT_BENCH_DIRECT_SQLITE_H
#define ZUT_BENCH_DIRECT_SQLITE_H

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zut::bench {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// The whole DBF in memory; fields found by name. Enough for files of character fields.
class DbfFile {
  public:
    explicit DbfFile(const std::string& path);

    std::uint32_t records() const { return records_; }
    int field(const std::string& name) const;
    // The field's text without trailing blanks, as Windows-1250 bytes.
    std::string_view raw(std::uint32_t record, int field) const;
    // The same as UTF-8.
    std::string text(std::uint32_t record, int field) const;

  private:
    struct Field {
        std::string name;
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    unsigned u16(std::size_t at) const;
    std::uint32_t u32(std::size_t at) const;

    std::vector<char> bytes_;
    std::uint32_t records_ = 0;
    std::size_t headerLength_ = 0;
    std::size_t recordLength_ = 0;
    std::vector<Field> fields_;
};

// A DBF of character fields written whole: the fields' names and lengths, then the records'
// texts (UTF-8, stored as Windows-1250 and cut to their field's length).
void writeDbf(const std::string& path,
              const std::vector<std::pair<std::string, std::size_t>>& fields,
              const std::vector<std::vector<std::string>>& records);

// A DBF's memo file (dBASE III: blocks of 512 bytes, a text ending at 0x1A), read one text at a
// time from the file, so that only the text at hand is in memory.
class MemoFile {
  public:
    explicit MemoFile(const std::string& path);

    // The text starting at the block the memo field holds (its digits); empty for none.
    std::string text(std::string_view block);

  private:
    std::ifstream in_;
    std::string path_;
};

// A file date (DDMMYYYY, DDMMYYYY HH:MM:SS, or dotted DD.MM.YYYY HH:MM:SS) as its parts.
struct FileDate {
    std::string day, month, year, time;  // time empty at midnight or when there is none
};

FileDate parseFileDate(const std::string& text);

// The file date as the database stores it, "YYYY-MM-DD HH:MM:SS"; empty for none. A text
// already in that form (as an export writes the database's text) stays as it is.
std::string storedDate(const std::string& text);

// Throws with SQLite's message unless `rc` is OK, DONE or ROW.
void check(sqlite3* db, int rc);

// A schema file opened for writing as the embedded engine runs it, with the engine's function
// names that triggers and defaults mention registered (a call of one is an error: the peers
// never run what would call them).
Database openTarget(const std::string& path);

Statement prepare(sqlite3* db, const char* sql);

// Steps a statement that gives no row to keep, and resets it.
void stepOnce(sqlite3* db, const Statement& statement);

// A text column, NULL as the empty text.
std::string columnText(sqlite3_stmt* s, int column);

// The empty text binds as NULL, as Oracle stores it.
void bindText(sqlite3_stmt* s, int index, const std::string& text);

// The new ids of one table, drawn the way the stand-in's getSequence draws them: the table's
// counter in zut_sequence, never below the highest id plus one. Runs in the caller's
// transaction, so that an id and the row that takes it commit together.
class IdSequence {
  public:
    // `name` is the sequence's name (the table's, upper case), `key` its id column, `table`
    // the table to look for the highest id in.
    IdSequence(sqlite3* db, const std::string& name, const std::string& key,
               const std::string& table);

    std::int64_t next();

  private:
    sqlite3* db_;
    std::string name_;
    Statement counter_;
    Statement store_;
    Statement highest_;
};

}  // namespace zut::bench

#endif
