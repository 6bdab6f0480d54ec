// zut-general-direct: the floor for the general import of DEMO_SIFRANT, written directly
// against the SQLite C API. It does the import's per-row work and nothing else: read a DBF
// record (POPRAVI, CODE, NAZIV, CENA, DATUM), look the code up in the target table, then
// either draw an id the way the stand-in's getSequence does and insert, or compare the
// updatable columns as text and update when one differs; every write is its own transaction
// (WAL, synchronous=NORMAL, as the embedded engine runs). New and differing rows get their
// result-file lines. general_bench.sh times it beside zut-batch REFRESH.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "direct_sqlite.h"

namespace {

using zut::bench::bindText;
using zut::bench::check;
using zut::bench::columnText;
using zut::bench::DbfFile;
using zut::bench::Statement;

// A stored number as the database layer prints it: integral values without a point.
std::string numberText(sqlite3_stmt* s, int column) {
    // NULL gives an empty string and an integer its decimal digits. Any other value, a real or
    // text, is printed with %.15g, so 12.5 gives "12.5" and 3.0 stored as a real gives "3".
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(s, column));
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "%.15g", sqlite3_column_double(s, column));
            return text;
        }
    }
}

// Stored 'YYYY-MM-DD HH:MM:SS' as the transfers' text: DD.MM.YYYY, the time unless midnight.
std::string dateText(const std::string& stored) {
    // Anything under 19 characters, the empty text included, is returned unchanged. Otherwise the
    // day is taken from index 8, the month from 5 and the year from 0, and the time from 11 is
    // added after a blank unless it is midnight.
    if (stored.size() < 19) {
        return stored;
    }
    std::string text = stored.substr(8, 2) + "." + stored.substr(5, 2) + "." + stored.substr(0, 4);
    if (stored.compare(11, 8, "00:00:00") != 0) {
        text += " " + stored.substr(11, 8);
    }
    return text;
}

// The transfers' date text back into the stored form.
std::string storedDate(const std::string& text) {
    // The day, month and year are read from the positions of DD.MM.YYYY, without checking the
    // separators. Under 10 characters the result is empty. The time at index 11 is used only from
    // 19 characters on; otherwise the result ends in midnight.
    if (text.size() < 10) {
        return {};
    }
    std::string stored = text.substr(6, 4) + "-" + text.substr(3, 2) + "-" + text.substr(0, 2);
    stored += text.size() >= 19 ? " " + text.substr(11, 8) : std::string(" 00:00:00");
    return stored;
}

// Empty text binds NULL; anything else binds as a double, even integral text. std::stod throws on
// text that does not start with a number, which ends the run in main's catch.
void bindNumber(sqlite3_stmt* s, int index, const std::string& text) {
    if (text.empty()) {
        sqlite3_bind_null(s, index);
    } else {
        sqlite3_bind_double(s, index, std::stod(text));
    }
}

// read counts every record and novih the records whose code is not in the table; inserted counts
// those of them that were written. different counts found rows whose compared columns differ, and
// updated those of them that were written.
struct Counts {
    long long read = 0, novih = 0, inserted = 0, different = 0, updated = 0;
};

Counts importRows(const DbfFile& dbf, sqlite3* db, std::FILE* result) {
    const auto prepare = [db](const char* sql) { return zut::bench::prepare(db, sql); };
    // The audit trigger stays off while the rows come in, as the import switches it off.
    check(db, sqlite3_exec(db, "UPDATE zut_trigger SET enabled = 0 WHERE name = 'BTDEMO_SIFRANT'",
                           nullptr, nullptr, nullptr));
    // SELECT * lets the existence check and the comparison use one step. The column positions are
    // looked up by name right after preparing, and any column the table lacks stays at -1.
    Statement exists = prepare("SELECT * FROM demo_sifrant WHERE code = ?");
    int naziv = -1, cena = -1, datum = -1;
    for (int c = 0; c < sqlite3_column_count(exists.get()); ++c) {
        const std::string name = sqlite3_column_name(exists.get(), c);
        naziv = name == "naziv" ? c : naziv;
        cena = name == "cena" ? c : cena;
        datum = name == "datum" ? c : datum;
    }
    Statement nextValue = prepare("SELECT next_value FROM zut_sequence WHERE name = ?");
    Statement highest = prepare("SELECT max(id) FROM demo_sifrant");
    Statement store = prepare(
        "INSERT INTO zut_sequence (name, next_value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE "
        "SET next_value = excluded.next_value");
    Statement insert = prepare(
        "INSERT INTO demo_sifrant (id, code, naziv, cena, datum, opis) VALUES (?, ?, ?, ?, ?, "
        "NULL)");
    Statement update =
        prepare("UPDATE demo_sifrant SET naziv = ?, cena = ?, datum = ? WHERE code = ?");
    Statement begin = prepare("BEGIN");
    Statement commit = prepare("COMMIT");
    const auto step = [db](const Statement& s) { zut::bench::stepOnce(db, s); };

    const int fPopravi = dbf.field("POPRAVI");
    const int fCode = dbf.field("CODE");
    const int fNaziv = dbf.field("NAZIV");
    const int fCena = dbf.field("CENA");
    const int fDatum = dbf.field("DATUM");
    Counts counts;
    for (std::uint32_t r = 0; r < dbf.records(); ++r) {
        ++counts.read;
        // A record is written only when its POPRAVI is exactly "*" once trailing blanks are
        // dropped. Records that are not written are still counted and reported.
        const bool writable = dbf.raw(r, fPopravi) == "*";
        const std::string code = dbf.text(r, fCode);
        const std::string newNaziv = dbf.text(r, fNaziv);
        const std::string newCena = dbf.text(r, fCena);
        const std::string newDatum = dbf.text(r, fDatum);
        bindText(exists.get(), 1, code);
        // On a hit, the statement stays on its row until the old values have been read for the
        // comparison. Only then is it reset.
        const bool found = sqlite3_step(exists.get()) == SQLITE_ROW;
        if (!found) {
            sqlite3_reset(exists.get());
            ++counts.novih;
            std::fprintf(result, "NOVO:  CODE  %s\r\n", code.c_str());
            if (!writable) {
                continue;
            }
            // Drawing the id, storing the counter and inserting share one transaction, so the
            // counter and the new row commit together. The draw follows IdSequence::next; with no
            // counter row and a highest id of 41, the id is 42 and the counter becomes 43.
            step(begin);
            sqlite3_bind_text(nextValue.get(), 1, "DEMO_SIFRANT", -1, SQLITE_STATIC);
            std::int64_t id = sqlite3_step(nextValue.get()) == SQLITE_ROW
                                  ? sqlite3_column_int64(nextValue.get(), 0)
                                  : 1;
            sqlite3_reset(nextValue.get());
            if (sqlite3_step(highest.get()) == SQLITE_ROW) {
                id = std::max<std::int64_t>(id, sqlite3_column_int64(highest.get(), 0) + 1);
            }
            sqlite3_reset(highest.get());
            sqlite3_bind_text(store.get(), 1, "DEMO_SIFRANT", -1, SQLITE_STATIC);
            sqlite3_bind_int64(store.get(), 2, id + 1);
            step(store);
            sqlite3_bind_int64(insert.get(), 1, id);
            bindText(insert.get(), 2, code);
            bindText(insert.get(), 3, newNaziv);
            bindNumber(insert.get(), 4, newCena);
            bindText(insert.get(), 5, storedDate(newDatum));
            step(insert);
            step(commit);
            ++counts.inserted;
            continue;
        }
        std::string lines;
        // Adds one line, with the old and the new text, only when the two differ.
        const auto compare = [&lines](const char* name, const std::string& old,
                                      const std::string& now) {
            if (old != now) {
                lines += std::string("             ") + name + "  staro:" + old + "  novo:" + now +
                         "\r\n";
            }
        };
        compare("NAZIV", columnText(exists.get(), naziv), newNaziv);
        compare("CENA", numberText(exists.get(), cena), newCena);
        // The stored date's text is cut to the length of the file's date text, so a file date
        // without a time compares only the DD.MM.YYYY part.
        compare("DATUM", dateText(columnText(exists.get(), datum)).substr(0, newDatum.size()),
                newDatum);
        sqlite3_reset(exists.get());
        if (lines.empty()) {
            continue;
        }
        ++counts.different;
        // A block is its header line, the difference lines and a blank line, all ending in CRLF.
        // It is written even when the record is not written.
        std::fprintf(result, "POPR:  CODE  %s\r\n%s\r\n", code.c_str(), lines.c_str());
        if (!writable) {
            continue;
        }
        step(begin);
        bindText(update.get(), 1, newNaziv);
        bindNumber(update.get(), 2, newCena);
        bindText(update.get(), 3, storedDate(newDatum));
        bindText(update.get(), 4, code);
        step(update);
        step(commit);
        ++counts.updated;
    }
    return counts;
}

}  // namespace

// Takes exactly three arguments and returns 2 with usage text otherwise. Any exception prints its
// message and returns 1. The result file starts with the table line before any record's lines.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zut-general-direct DBF SCHEMA_FILE RESULT_FILE\n"
                     "Imports DEMO_SIFRANT's DBF (POPRAVI, CODE, NAZIV, CENA, DATUM) into the "
                     "SQLite schema file\n"
                     "the way the general import does, directly on the SQLite C API.\n";
        return 2;
    }
    try {
        const DbfFile dbf(argv[1]);
        const zut::bench::Database db = zut::bench::openTarget(argv[2]);
        // Opened in binary mode, so the CRLF endings are written exactly as given.
        std::unique_ptr<std::FILE, decltype(&std::fclose)> result(std::fopen(argv[3], "wb"),
                                                                  std::fclose);
        if (!result) {
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
        std::fprintf(result.get(), "TABELA :VORK.DEMO_SIFRANT\r\n");
        const Counts c = importRows(dbf, db.get(), result.get());
        std::printf("read %lld new %lld inserted %lld different %lld updated %lld\n", c.read,
                    c.novih, c.inserted, c.different, c.updated);
    } catch (const std::exception& e) {
        std::cerr << "zut-general-direct: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
