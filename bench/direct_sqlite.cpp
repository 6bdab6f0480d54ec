/*
 * Reads DBF files whole and memo texts one at a time, writes character-only DBF files, and turns
 * file dates into the stored form. It also wraps the SQLite C API calls that the benchmark
 * programs make. DbfFile parses the header once in its constructor and then serves field texts
 * straight from its copy of the bytes. MemoFile keeps one stream open and seeks for each text.
 * openTarget, prepare, stepOnce and bindText form the statement path, and IdSequence chains three
 * prepared statements to draw an id and store the next counter inside whatever transaction the
 * caller has open.
 */
#include "direct_sqlite.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "text/cp1250.h"

namespace zut::bench {

// Requires at least the 32-byte header. The record count is at 4 (32 bits), the header length at 8
// and the record length at 10 (16 bits each, little-endian). Descriptors are read 32 bytes at a
// time from 32 until a 0x0D byte or the header's end; with a header length of 97, the descriptors
// at 32 and 64 are read. Field offsets are summed from the lengths, starting after the flag byte.
// The last check keeps every record inside bytes_.
DbfFile::DbfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes_.size() < 32) {
        throw std::runtime_error("not a DBF: " + path);
    }
    records_ = u32(4);
    headerLength_ = u16(8);
    recordLength_ = u16(10);
    std::size_t offset = 1;  // after the deletion flag
    for (std::size_t d = 32; d + 32 <= headerLength_ && bytes_[d] != '\r'; d += 32) {
        Field f;
        // The name is at most 11 bytes and is cut at its first NUL.
        f.name = std::string(&bytes_[d], strnlen(&bytes_[d], 11));
        f.offset = offset;
        // The length byte is read as unsigned, so lengths from 128 to 255 stay positive.
        f.length = static_cast<unsigned char>(bytes_[d + 16]);
        offset += f.length;
        fields_.push_back(f);
    }
    if (headerLength_ + std::size_t{records_} * recordLength_ > bytes_.size()) {
        throw std::runtime_error("a DBF shorter than its records: " + path);
    }
}

// Exact, case-sensitive linear search in which the first match wins. An unknown name throws
// instead of returning an index.
int DbfFile::field(const std::string& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    throw std::runtime_error("the DBF has no field " + name);
}

// The view points into bytes_ and lives as long as the DbfFile. Trailing blanks and NULs are
// dropped while leading ones stay, so "AB  " gives "AB" and an all-blank field gives an empty
// view. Nothing is checked here: record must be below records() and field must come from field().
std::string_view DbfFile::raw(std::uint32_t record, int field) const {
    const Field& f = fields_[static_cast<std::size_t>(field)];
    const char* start =
        bytes_.data() + headerLength_ + std::size_t{record} * recordLength_ + f.offset;
    std::size_t n = f.length;
    while (n > 0 && (start[n - 1] == ' ' || start[n - 1] == '\0')) {
        --n;
    }
    return {start, n};
}

// Converts on every call; a caller that only compares bytes can use raw and skip the conversion.
std::string DbfFile::text(std::uint32_t record, int field) const {
    return text::fromCp1250(raw(record, field));
}

// Little-endian: the bytes 0x61 0x00 give 97. Each byte is cast to unsigned char first, so a high
// byte does not sign-extend.
unsigned DbfFile::u16(std::size_t at) const {
    return static_cast<unsigned char>(bytes_[at]) | static_cast<unsigned char>(bytes_[at + 1]) << 8;
}

// Joins two 16-bit halves, low half first.
std::uint32_t DbfFile::u32(std::size_t at) const {
    return u16(at) | std::uint32_t{u16(at + 2)} << 16;
}

// The stream is opened once and stays open for every text() call.
MemoFile::MemoFile(const std::string& path) : in_(path, std::ios::binary), path_(path) {
    if (!in_) {
        throw std::runtime_error("cannot open " + path);
    }
}

// Only the digits of the field count toward the block number, so "      12" is block 12 and text
// with no digits, or block 0, gives an empty text. Reading starts at block × 512 and goes on in
// 512-byte chunks, keeping only the bytes before the first 0x1A.
std::string MemoFile::text(std::string_view block) {
    std::size_t at = 0;
    for (char c : block) {
        if (c >= '0' && c <= '9') {
            at = at * 10 + static_cast<std::size_t>(c - '0');
        }
    }
    if (at == 0) {
        return {};
    }
    constexpr std::size_t kBlock = 512;
    // Resets the eof or fail state left by the previous text, which would otherwise make seekg and
    // read do nothing.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(at * kBlock));
    std::string text;
    char chunk[kBlock];
    // Handles both a full chunk and a last partial one, which is counted by gcount. Reaching the
    // end of the file without a 0x1A falls through to the throw.
    while (in_.read(chunk, kBlock) || in_.gcount() > 0) {
        const std::size_t got = static_cast<std::size_t>(in_.gcount());
        const void* end = std::memchr(chunk, 0x1A, got);
        if (end != nullptr) {
            text.append(chunk, static_cast<std::size_t>(static_cast<const char*>(end) - chunk));
            return text;
        }
        text.append(chunk, got);
    }
    throw std::runtime_error("a memo text without its end mark in " + path_);
}

// The record length is 1 plus the field lengths, and the header is 32 bytes, plus 32 per field,
// plus a 0x0D byte; fields of 10 and 20 give a record length of 31 and a header of 97. Every field
// is typed C, with its offset stored at bytes 12 and 13 of its descriptor. Names are cut to 10
// bytes, and the rest of each descriptor stays zero.
void writeDbf(const std::string& path,
              const std::vector<std::pair<std::string, std::size_t>>& fields,
              const std::vector<std::vector<std::string>>& records) {
    std::size_t recordLength = 1;  // the deletion mark
    for (const auto& field : fields) {
        recordLength += field.second;
    }
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    std::string bytes(headerLength, '\0');
    auto put16 = [&](std::size_t at, std::size_t value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    bytes[0] = 0x03;  // dBASE III without memo
    bytes[1] = 124;   // last update 2024-01-01
    bytes[2] = 1;
    bytes[3] = 1;
    // The record count is written little-endian into the four bytes from offset 4.
    const std::uint32_t count = static_cast<std::uint32_t>(records.size());
    for (int i = 0; i < 4; ++i) {
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    }
    put16(8, headerLength);
    put16(10, recordLength);
    std::size_t offset = 1;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::size_t at = 32 + 32 * f;
        fields[f].first.copy(&bytes[at], std::min<std::size_t>(fields[f].first.size(), 10));
        bytes[at + 11] = 'C';
        bytes[at + 12] = static_cast<char>(offset & 0xFF);
        bytes[at + 13] = static_cast<char>((offset >> 8) & 0xFF);
        bytes[at + 16] = static_cast<char>(fields[f].second);
        offset += fields[f].second;
    }
    bytes[headerLength - 1] = 0x0D;
    for (const std::vector<std::string>& record : records) {
        // Each row starts as blanks, so a short text is blank-padded on the right and fields
        // without a text stay blank. Texts beyond the field count are ignored. Each text is
        // converted first and then cut to its field's length in bytes.
        std::string row(recordLength, ' ');
        std::size_t at = 1;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f < record.size()) {
                const std::string text = zut::text::toCp1250(record[f]).bytes;
                text.copy(&row[at], std::min(text.size(), fields[f].second));
            }
            at += fields[f].second;
        }
        bytes += row;
    }
    // One 0x1A byte follows the last record.
    bytes += '\x1A';
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The text counts as dotted when it has at least 10 characters and a '.' at index 2; otherwise it
// is read as 8-character DDMMYYYY. Shorter text leaves every part empty. A time is taken only when
// at least 9 characters follow the date: for the dotted form that means 19 or more, with the time
// taken from index 11. Midnight leaves the time empty. Separators and digits are not checked.
FileDate parseFileDate(const std::string& text) {
    FileDate d;
    const bool dotted = text.size() >= 10 && text[2] == '.';
    const std::size_t dateLength = dotted ? 10 : 8;
    if (text.size() < dateLength) {
        return d;
    }
    d.day = text.substr(0, 2);
    d.month = text.substr(dotted ? 3 : 2, 2);
    d.year = text.substr(dotted ? 6 : 4, 4);
    if (text.size() >= dateLength + 9) {
        d.time = text.substr(dateLength + 1, 8);
        if (d.time == "00:00:00") {
            d.time.clear();
        }
    }
    return d;
}

// Text with '-' at indexes 4 and 7 counts as already stored: from 19 characters on, the first 19
// are kept; otherwise the first 10 get " 00:00:00" added. Any other text goes through
// parseFileDate, and an empty year, from text too short, gives the empty result.
std::string storedDate(const std::string& text) {
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        return text.size() >= 19 ? text.substr(0, 19) : text.substr(0, 10) + " 00:00:00";
    }
    const FileDate d = parseFileDate(text);
    if (d.year.empty()) {
        return {};
    }
    return d.year + "-" + d.month + "-" + d.day + " " + (d.time.empty() ? "00:00:00" : d.time);
}

// DONE and ROW count as success, so the result of a step can be passed in directly. The message is
// the database's last error.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

namespace {

// Any call makes the running statement fail with this message.
void neverCalled(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_error(context, "a function of the engine ran in the direct peer", -1);
}

}  // namespace

Database openTarget(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw, sqlite3_close);
    check(raw, rc);
    for (const char* name : {"ora_sysdate", "ora_call"}) {
        check(raw, sqlite3_create_function(raw, name, -1, SQLITE_UTF8, nullptr, neverCalled,
                                           nullptr, nullptr));
    }
    check(raw, sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
                            nullptr, nullptr));
    return db;
}

// -1 makes SQLite read the SQL up to its NUL. A failed prepare throws, and a successful one is
// finalized when the Statement goes away.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
    return Statement(s, sqlite3_finalize);
}

// The reset lets the statement be bound and stepped again. SQLite keeps the bindings across a
// reset, so a caller must rebind whatever changes.
void stepOnce(sqlite3* db, const Statement& statement) {
    check(db, sqlite3_step(statement.get()));
    sqlite3_reset(statement.get());
}

// sqlite3_column_bytes is called after sqlite3_column_text, so the length matches the text just
// fetched. A NULL column gives an empty string.
std::string columnText(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t == nullptr ? std::string() : std::string(t, sqlite3_column_bytes(s, column));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may be gone before the step.
void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    if (text.empty()) {
        sqlite3_bind_null(s, index);
    } else {
        sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// All three statements are prepared once, here. `key` and `table` are pasted into the SQL text
// rather than bound.
IdSequence::IdSequence(sqlite3* db, const std::string& name, const std::string& key,
                       const std::string& table)
    : db_(db),
      name_(name),
      counter_(prepare(db, "SELECT next_value FROM zut_sequence WHERE name = ?")),
      store_(prepare(db,
                     "INSERT INTO zut_sequence (name, next_value) VALUES (?, ?) ON CONFLICT "
                     "(name) DO UPDATE SET next_value = excluded.next_value")),
      highest_(prepare(db, ("SELECT max(" + key + ") FROM " + table).c_str())) {}

// The id is the stored counter, or 1 when `name` has no row. It is then raised to the highest id
// plus one; on an empty table max() is NULL, which column_int64 reads as 0, so that floor is 1.
// The counter is stored as id + 1; for example, counter 5 and highest id 9 give id 10 and store
// 11.
std::int64_t IdSequence::next() {
    bindText(counter_.get(), 1, name_);
    std::int64_t id =
        sqlite3_step(counter_.get()) == SQLITE_ROW ? sqlite3_column_int64(counter_.get(), 0) : 1;
    sqlite3_reset(counter_.get());
    if (sqlite3_step(highest_.get()) == SQLITE_ROW) {
        id = std::max<std::int64_t>(id, sqlite3_column_int64(highest_.get(), 0) + 1);
    }
    sqlite3_reset(highest_.get());
    bindText(store_.get(), 1, name_);
    sqlite3_bind_int64(store_.get(), 2, id + 1);
    stepOnce(db_, store_);
    return id;
}

}  // namespace zut::bench
