// The DBF benchmark: our engine (zut::dbf::TXBase) against shapelib on the same table.
//
// Both sides create the same 12-field table (record length 298 with the deletion flag), fill
// it with the same values made from the record number (Slovenian text in Windows-1250), scan
// it reading every field as text, and search it for SIFRA values. This header holds what the
// two sides share: the layout, the values, and the operations each side implements
// (dbf_bench_ours.cpp, dbf_bench_shapelib.cpp). dbf_bench.cpp times them and reports.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zut::bench {

struct BenchField {
    const char* name;
    char type;  // C N D L
    int length;
    int decimals;
};

// Field numbers are 1-based positions in this list (0-based for shapelib).
inline constexpr std::array<BenchField, 12> kFields{{
    {"SIFRA", 'N', 10, 0},
    {"KODA", 'C', 10, 0},
    {"NAZIV", 'C', 60, 0},
    {"OPIS", 'C', 80, 0},
    {"KRAJ", 'C', 30, 0},
    {"ULICA", 'C', 40, 0},
    {"CENA", 'N', 12, 2},
    {"KOLICINA", 'N', 10, 3},
    {"DATUM", 'D', 8, 0},
    {"AKTIVEN", 'L', 1, 0},
    {"STATUS", 'C', 1, 0},
    {"OPOMBA", 'C', 35, 0},
}};

constexpr int recordLengthOf(const std::array<BenchField, 12>& fields) {
    int length = 1;  // the deletion flag
    for (const BenchField& f : fields) {
        length += f.length;
    }
    return length;
}
inline constexpr int kRecordLength = recordLengthOf(kFields);
static_assert(kRecordLength == 298);

// The search field and the SIFRA value of record n (1-based): unique and increasing.
inline constexpr const char* kSearchField = "SIFRA";
inline constexpr std::uint32_t kSifraBase = 100000;
inline constexpr std::uint32_t kMaxRecords = 100'000'000;  // SIFRA stays an int of 10 digits

// A text of at most Capacity bytes, always NUL-terminated for the C API.
template <std::size_t Capacity>
class FixedText {
  public:
    void clear() {
        size_ = 0;
        data_[0] = '\0';
    }
    void append(std::string_view s) {
        const std::size_t n = s.size() < Capacity - size_ ? s.size() : Capacity - size_;
        std::memcpy(data_ + size_, s.data(), n);
        size_ += n;
        data_[size_] = '\0';
    }
    void append(char c) { append(std::string_view(&c, 1)); }
    // Decimal digits of value, left-padded with '0' to at least `width`.
    void appendNumber(std::uint32_t value, int width = 1) {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n < width) {
            digits[n++] = '0';
        }
        char text[12];
        for (int i = 0; i < n; ++i) {
            text[i] = digits[n - 1 - i];
        }
        append(std::string_view(text, static_cast<std::size_t>(n)));
    }
    const char* c_str() const { return data_; }
    std::string_view view() const { return std::string_view(data_, size_); }

  private:
    char data_[Capacity + 1] = {};
    std::size_t size_ = 0;
};

// The values of one record, in field order. Numbers stay numbers: each side writes them the
// way its API takes them (text made with std::to_chars for ours, int/double for shapelib).
struct RecordValues {
    int sifra = 0;
    FixedText<10> koda;
    FixedText<60> naziv;
    FixedText<80> opis;
    FixedText<30> kraj;
    FixedText<40> ulica;
    double cena = 0;
    double kolicina = 0;
    FixedText<8> datum;  // YYYYMMDD
    char aktiven = 'F';  // T or F
    FixedText<1> status;
    FixedText<35> opomba;
};

// Makes record values from the record number. The word lists are converted from UTF-8 to
// Windows-1250 once, when the maker is built; making a record copies bytes only.
class ValueMaker {
  public:
    ValueMaker();
    void make(std::uint32_t recordNumber, RecordValues& out) const;

  private:
    std::vector<std::string> products_, adjectives_, towns_, streets_, suppliers_, notes_,
        statuses_;
    std::string number_, forTown_, store_, supplier_;  // fixed phrases in Windows-1250
};

enum class FieldAccess { ByNumber, ByName };

// What a scan read: value lengths as the engine hands them out. Ours trims trailing blanks
// only; shapelib trims both ends, so numbers lose their leading blanks there. lengthTrimmed
// takes leading blanks off too, and is the total both sides must agree on.
struct ScanTotals {
    std::uint64_t records = 0;
    std::uint64_t values = 0;
    std::uint64_t length = 0;
    std::uint64_t lengthTrimmed = 0;
};

// The record numbers (1-based, -1 when not found) at which searches from the start of the
// file for each SIFRA value found it.
using SeekResults = std::vector<std::int64_t>;

namespace ours {
void append(const std::string& path, std::uint32_t records, FieldAccess access,
            const ValueMaker& maker);
ScanTotals scan(const std::string& path, FieldAccess access);
SeekResults seek(const std::string& path, const std::vector<int>& sifras);
}  // namespace ours

namespace shapelib {
void append(const std::string& path, std::uint32_t records, FieldAccess access,
            const ValueMaker& maker);
ScanTotals scan(const std::string& path, FieldAccess access);
SeekResults seek(const std::string& path, const std::vector<int>& sifras);
}  // namespace shapelib

}  // namespace zut::bench
