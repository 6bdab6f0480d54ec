// The benchmark's operations on our engine, used the way the transfers use it: Insert, a
// PutField per field with the value as text, Post.
#include <array>
#include <charconv>
#include <stdexcept>

#include "dbf/txbase.h"
#include "dbf_bench.h"
#include "text/trim.h"

namespace zut::bench::ours {
namespace {

std::vector<std::string> definitionLines() {
    std::vector<std::string> lines;
    for (const BenchField& f : kFields) {
        std::string line = std::string(f.name) + "=" + f.type;
        if (f.type == 'C' || f.type == 'N') {
            line += std::to_string(f.length) + "," + std::to_string(f.decimals);
        }
        lines.push_back(line);
    }
    return lines;
}

void open(zut::dbf::TXBase& table, const std::string& path) {
    table.SetFilename(path);
    table.Open();
    if (!table.Active()) {
        throw std::runtime_error("ours: cannot open " + path);
    }
}

// Number text the way a transfer makes it before PutField.
std::string_view intText(int value, char* buffer, std::size_t size) {
    // The view points into the caller's buffer and is only good until that buffer is written
    // again. to_chars writes no terminator, so the length is how far it wrote; for example, 1234
    // gives a view of four bytes.
    const auto r = std::to_chars(buffer, buffer + size, value);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

// Writes the value with exactly `decimals` digits after the point, so 2.5 with 2 gives "2.50" and
// 7 with 3 gives "7.000". The result lives in the caller's buffer, as with intText.
std::string_view fixedText(double value, int decimals, char* buffer, std::size_t size) {
    const auto r = std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

// The access mode is chosen at compile time. ByNumber passes the 1-based number through as is.
// ByName looks up kFields at number - 1, so field 1 is kFields[0], which requires the table's
// fields to be in kFields order.
template <FieldAccess access>
void put(zut::dbf::TXBase& table, int fieldNumber, std::string_view text) {
    if constexpr (access == FieldAccess::ByNumber) {
        table.PutFieldByNumber(fieldNumber, text);
    } else {
        table.PutFieldByName(kFields[static_cast<std::size_t>(fieldNumber - 1)].name, text);
    }
}

// For each record n from 1 to `records` (none when it is 0), this fills v from the maker, then
// runs Insert, twelve puts in field order, and Post. The three buffers are reused for every
// record, and each is written just before the put that reads it.
template <FieldAccess access>
void appendAll(zut::dbf::TXBase& table, std::uint32_t records, const ValueMaker& maker) {
    RecordValues v;
    char sifra[16], cena[32], kolicina[32];
    for (std::uint32_t n = 1; n <= records; ++n) {
        maker.make(n, v);
        table.Insert();
        put<access>(table, 1, intText(v.sifra, sifra, sizeof sifra));
        put<access>(table, 2, v.koda.view());
        put<access>(table, 3, v.naziv.view());
        put<access>(table, 4, v.opis.view());
        put<access>(table, 5, v.kraj.view());
        put<access>(table, 6, v.ulica.view());
        put<access>(table, 7, fixedText(v.cena, 2, cena, sizeof cena));
        put<access>(table, 8, fixedText(v.kolicina, 3, kolicina, sizeof kolicina));
        put<access>(table, 9, v.datum.view());
        // aktiven is a single char, so the view covers exactly that one byte.
        put<access>(table, 10, std::string_view(&v.aktiven, 1));
        put<access>(table, 11, v.status.view());
        put<access>(table, 12, v.opomba.view());
        table.Post();
    }
}

// Starts at record 1 and reads every field of every record as text until Eof. Each value adds its
// full length to `length`, its length without leading blanks to `lengthTrimmed`, and one to
// `values`. In the ByName branch, field number f maps to kFields[f - 1].
template <FieldAccess access>
void scanAll(zut::dbf::TXBase& table, ScanTotals& totals) {
    const int fields = table.FieldCount();
    table.GotoRecord(1);
    while (!table.Eof()) {
        for (int f = 1; f <= fields; ++f) {
            std::string value;
            if constexpr (access == FieldAccess::ByNumber) {
                value = table.GetFieldByNumber(f);
            } else {
                value = table.GetFieldByName(kFields[static_cast<std::size_t>(f - 1)].name);
            }
            totals.length += value.size();
            totals.lengthTrimmed += zut::text::trimLeft(value).size();
            ++totals.values;
        }
        ++totals.records;
        table.GotoNext();
    }
}

}  // namespace

// Creates the file from definitionLines and reopens it. It then compares the engine's record
// length with kRecordLength before writing anything, so a definition read differently fails at
// once.
void append(const std::string& path, std::uint32_t records, FieldAccess access,
            const ValueMaker& maker) {
    zut::dbf::TXBase table;
    if (!table.DBFCreate(path, definitionLines())) {
        throw std::runtime_error("ours: cannot create " + path);
    }
    open(table, path);
    if (table.RecordLength() != kRecordLength) {
        throw std::runtime_error("ours: record length " + std::to_string(table.RecordLength()));
    }
    // The runtime choice of access becomes a template argument here, so the per-field branch is
    // settled once, outside the record loop.
    if (access == FieldAccess::ByNumber) {
        appendAll<FieldAccess::ByNumber>(table, records, maker);
    } else {
        appendAll<FieldAccess::ByName>(table, records, maker);
    }
    table.Close();
}

// Opens an existing file and scans all records with the chosen access. Totals start from
// ScanTotals' defaults.
ScanTotals scan(const std::string& path, FieldAccess access) {
    zut::dbf::TXBase table;
    open(table, path);
    ScanTotals totals;
    if (access == FieldAccess::ByNumber) {
        scanAll<FieldAccess::ByNumber>(table, totals);
    } else {
        scanAll<FieldAccess::ByName>(table, totals);
    }
    table.Close();
    return totals;
}

SeekResults seek(const std::string& path, const std::vector<int>& sifras) {
    zut::dbf::TXBase table;
    open(table, path);
    table.SetSearchField(kSearchField);
    // Seek compares the stored text less its trailing blanks: a number as it stands in its
    // right-aligned field.
    const int width = table.GetFieldSize(table.GetFieldNumberFromName(kSearchField));
    // Every key is built before any search runs. Each key is the number's text brought to the
    // field's width by PadLeft.
    std::vector<std::string> keys;
    for (int sifra : sifras) {
        keys.push_back(
            zut::dbf::TXBase::PadLeft(std::to_string(sifra), static_cast<std::size_t>(width)));
    }
    SeekResults found;
    for (const std::string& key : keys) {
        // The position is reset before each search, so no result depends on where the previous
        // Seek stopped.
        table.GotoRecord(0);
        found.push_back(table.Seek(key, false));
    }
    table.Close();
    return found;
}

}  // namespace zut::bench::ours
