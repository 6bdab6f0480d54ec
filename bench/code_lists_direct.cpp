// zut-code-lists-direct: the floor for the refresh of the common code lists, written directly
// against the SQLite C API. It does the refresh's per-row work and nothing else:
// - per header of KA000HED.DBF: find it by its code whatever its status, compare its status
//   and its columns as text, insert a new one or update a differing one (made active);
// - per value of KG000SS0.DBF: find it by the list's code and its key without trailing
//   blanks, the active row first; compare OPIS_000 and OPIS1000; insert a new one under an id
//   drawn the way the stand-in's getSequence does (the counter in zut_sequence, never below
//   the highest id plus one), or update the differing row by its ID___000.
// Every write is its own transaction (WAL, synchronous=NORMAL, as the embedded engine runs).
// New and differing rows get their result-file lines. code_lists_bench.sh times it beside
// zut-batch REFRESH SKS.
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
using zut::bench::columnText;
using zut::bench::DbfFile;
using zut::bench::Statement;

// The user the rows are stamped with, as the logon's pckLogParam.getUser gives it.
constexpr const char* kUser = "VORK";

// A stored number as the database layer prints it: integral values without a point.
std::string numberText(sqlite3_stmt* s, int column) {
    // Lets a stored number compare with the DBF's text. NULL gives an empty string, an integer
    // gives its decimal digits, and any other type is read as a double.
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(s, column));
        default: {
            char text[32];
            // %.15g drops a zero fraction, so 12.0 prints "12" and 12.5 prints "12.5".
            std::snprintf(text, sizeof text, "%.15g", sqlite3_column_double(s, column));
            return text;
        }
    }
}

// Finds a column by the name the prepared statement reports, compared exactly. A missing name ends
// the run with an exception.
int columnOf(sqlite3_stmt* s, const std::string& name) {
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (name == sqlite3_column_name(s, c)) {
            return c;
        }
    }
    throw std::runtime_error("the table has no column " + name);
}

// Here written equals novih plus changed, since every new or differing row is written.
struct Counts {
    long long read = 0, novih = 0, changed = 0, written = 0;
};

class Refresh {
  public:
    // BEGIN and COMMIT are prepared once and stepped around every single write.
    Refresh(sqlite3* db, std::FILE* result)
        : db_(db), result_(result), begin_(prepare("BEGIN")), commit_(prepare("COMMIT")) {}

    Counts headers(const DbfFile& dbf) {
        // Finds the header by code whatever its status, so an inactive header is updated and made
        // active rather than inserted again.
        const Statement lookup = prepare("SELECT * FROM ka000hed WHERE sifra000 = ?");
        // The insert and the update share the parameter layout ?1 to ?8, so one set of binds
        // serves whichever is chosen.
        const Statement insert = prepare(
            "INSERT INTO ka000hed (sifra000, dol__000, desc_000, type_000, prod1000, prod2000, "
            "prod3000, prod4000, stat_000, datumipl, user_ipl) VALUES (?1, ?2, ?3, 'S', ?4, ?5, "
            "?6, ?7, '1', datetime('now', 'localtime'), ?8)");
        const Statement update = prepare(
            "UPDATE ka000hed SET dol__000 = ?2, desc_000 = ?3, prod1000 = ?4, prod2000 = ?5, "
            "prod3000 = ?6, prod4000 = ?7, stat_000 = '1', user_ipl = ?8, "
            "datumipl = datetime('now', 'localtime') WHERE sifra000 = ?1");
        // Index 0 is the key. Index 1, DOL__000, is numeric and is compared and bound as a number.
        static constexpr const char* kFields[] = {"SIFRA000", "DOL__000", "DESC_000", "PROD1000",
                                                  "PROD2000", "PROD3000", "PROD4000"};
        int fields[7];
        int columns[7];
        for (int i = 0; i < 7; ++i) {
            fields[i] = dbf.field(kFields[i]);
            std::string lower = kFields[i];
            // The DBF field names are upper case. Their lowercase form must equal the column name
            // that the SELECT * result reports.
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            columns[i] = columnOf(lookup.get(), lower);
        }
        const int status = columnOf(lookup.get(), "stat_000");
        Counts counts;
        for (std::uint32_t r = 0; r < dbf.records(); ++r) {
            ++counts.read;
            std::string values[7];
            for (int i = 0; i < 7; ++i) {
                values[i] = dbf.text(r, fields[i]);
            }
            bindText(lookup.get(), 1, values[0]);
            const bool found = sqlite3_step(lookup.get()) == SQLITE_ROW;
            // A header that is not found is new. A found one differs when its status is not '1' or
            // any column differs, and the check stops at the first difference.
            bool differs = !found;
            if (found) {
                differs = columnText(lookup.get(), status) != "1";
                for (int i = 1; i < 7 && !differs; ++i) {
                    // DOL__000 goes through numberText, so a stored 12 compares equal to the DBF
                    // text "12".
                    const std::string old = i == 1 ? numberText(lookup.get(), columns[i])
                                                   : columnText(lookup.get(), columns[i]);
                    differs = old != values[i];
                }
            }
            // The lookup is reset before the write transaction, so it holds no open read.
            sqlite3_reset(lookup.get());
            if (!differs) {
                continue;
            }
            // Picks the counter to raise: changed for a found row, novih for a new one.
            ++(found ? counts.changed : counts.novih);
            std::fprintf(result_, "%s%s\r\n", found ? "POPR: " : "NOVO: ", values[0].c_str());
            const Statement& write = found ? update : insert;
            bindText(write.get(), 1, values[0]);
            // An empty length is stored as NULL. Any other text must parse as an integer, because
            // std::stoll throws on text that is not a number and main's catch then ends the run.
            if (values[1].empty()) {
                sqlite3_bind_null(write.get(), 2);
            } else {
                sqlite3_bind_int64(write.get(), 2, std::stoll(values[1]));
            }
            for (int i = 2; i < 7; ++i) {
                bindText(write.get(), i + 1, values[i]);
            }
            // SQLITE_STATIC is enough because kUser is a literal that outlives the statement.
            sqlite3_bind_text(write.get(), 8, kUser, -1, SQLITE_STATIC);
            // Each header is written in its own transaction.
            step(begin_);
            step(write);
            step(commit_);
            ++counts.written;
        }
        return counts;
    }

    Counts values(const DbfFile& dbf) {
        // Keys are matched with the stored trailing blanks removed. When several rows match, the
        // one with the highest status comes first and only that row is used.
        const Statement lookup = prepare(
            "SELECT * FROM kg000ss0 WHERE sifra000 = ? AND rtrim(kljuc000) = ? "
            "ORDER BY stat_000 DESC");
        const int opisColumn = columnOf(lookup.get(), "opis_000");
        const int opis1Column = columnOf(lookup.get(), "opis1000");
        const int idColumn = columnOf(lookup.get(), "id___000");
        // For a new value, the stored counter, the table's highest id and the counter update are
        // all read and written inside that row's transaction.
        const Statement nextValue =
            prepare("SELECT next_value FROM zut_sequence WHERE name = 'KG000SS0'");
        const Statement highest = prepare("SELECT max(id___000) FROM kg000ss0");
        const Statement store = prepare(
            "INSERT INTO zut_sequence (name, next_value) VALUES ('KG000SS0', ?) ON CONFLICT "
            "(name) DO UPDATE SET next_value = excluded.next_value");
        const Statement insert = prepare(
            "INSERT INTO kg000ss0 (sifra000, kljuc000, opis_000, opis1000, stat_000, id___000, "
            "datumipl, user_ipl) VALUES (?, ?, ?, ?, '1', ?, datetime('now', 'localtime'), ?)");
        const Statement update = prepare(
            "UPDATE kg000ss0 SET opis_000 = ?, opis1000 = ?, stat_000 = '1' WHERE id___000 = ?");
        const int fCode = dbf.field("SIFRA000");
        const int fKey = dbf.field("KLJUC000");
        const int fOpis = dbf.field("OPIS_000");
        const int fOpis1 = dbf.field("OPIS1000");
        Counts counts;
        for (std::uint32_t r = 0; r < dbf.records(); ++r) {
            ++counts.read;
            const std::string code = dbf.text(r, fCode);
            const std::string key = dbf.text(r, fKey);
            const std::string opis = dbf.text(r, fOpis);
            const std::string opis1 = dbf.text(r, fOpis1);
            bindText(lookup.get(), 1, code);
            bindText(lookup.get(), 2, key);
            if (sqlite3_step(lookup.get()) != SQLITE_ROW) {
                sqlite3_reset(lookup.get());
                ++counts.novih;
                std::fprintf(result_, "NOVO: %s  %s\r\n", code.c_str(), key.c_str());
                step(begin_);
                // With no counter row, numbering starts at 1.
                std::int64_t id = sqlite3_step(nextValue.get()) == SQLITE_ROW
                                      ? sqlite3_column_int64(nextValue.get(), 0)
                                      : 1;
                sqlite3_reset(nextValue.get());
                if (sqlite3_step(highest.get()) == SQLITE_ROW) {
                    // The id never falls below the highest id plus one: a counter of 40 with a
                    // highest id of 57 gives 58. On an empty table max() is NULL and reads as 0,
                    // so the counter stands.
                    id = std::max<std::int64_t>(id, sqlite3_column_int64(highest.get(), 0) + 1);
                }
                sqlite3_reset(highest.get());
                // Stores the value after the one used here, and creates the counter row on first
                // use.
                sqlite3_bind_int64(store.get(), 1, id + 1);
                step(store);
                bindText(insert.get(), 1, code);
                bindText(insert.get(), 2, key);
                bindText(insert.get(), 3, opis);
                bindText(insert.get(), 4, opis1);
                sqlite3_bind_int64(insert.get(), 5, id);
                sqlite3_bind_text(insert.get(), 6, kUser, -1, SQLITE_STATIC);
                step(insert);
                step(commit_);
                ++counts.written;
                continue;
            }
            // The columns are read before the reset, since the row is not available afterwards.
            const std::string oldOpis = columnText(lookup.get(), opisColumn);
            const std::string oldOpis1 = columnText(lookup.get(), opis1Column);
            const std::int64_t id = sqlite3_column_int64(lookup.get(), idColumn);
            sqlite3_reset(lookup.get());
            // Only the two descriptions are compared, so a matching row is left alone even if its
            // status is not '1'.
            if (oldOpis == opis && oldOpis1 == opis1) {
                continue;
            }
            ++counts.changed;
            std::fprintf(result_, "POPR: %s  %s\r\n", code.c_str(), key.c_str());
            // Each differing description gets its own line, with old and new text, under the POPR
            // line.
            if (oldOpis != opis) {
                std::fprintf(result_, "       OPIS_000 staro:%s  novo:%s\r\n", oldOpis.c_str(),
                             opis.c_str());
            }
            if (oldOpis1 != opis1) {
                std::fprintf(result_, "       OPIS1000 staro:%s  novo:%s\r\n", oldOpis1.c_str(),
                             opis1.c_str());
            }
            step(begin_);
            bindText(update.get(), 1, opis);
            bindText(update.get(), 2, opis1);
            // The update goes by id, so only the row the lookup ranked first changes, and its
            // status becomes '1'.
            sqlite3_bind_int64(update.get(), 3, id);
            step(update);
            step(commit_);
            ++counts.written;
        }
        return counts;
    }

  private:
    Statement prepare(const char* sql) const { return zut::bench::prepare(db_, sql); }
    void step(const Statement& s) const { zut::bench::stepOnce(db_, s); }

    sqlite3* db_;
    std::FILE* result_;
    Statement begin_;
    Statement commit_;
};

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count returns 2, and a failure during the run returns 1.
    if (argc != 5) {
        std::cerr << "usage: zut-code-lists-direct KA000HED.DBF KG000SS0.DBF SCHEMA_FILE "
                     "RESULT_FILE\n"
                     "Refreshes the common code lists from their two DBFs in the SQLite schema "
                     "file\n"
                     "the way the refresh does, directly on the SQLite C API.\n";
        return 2;
    }
    try {
        const DbfFile headers(argv[1]);
        const DbfFile values(argv[2]);
        const zut::bench::Database db = zut::bench::openTarget(argv[3]);
        // Opened in binary mode so the "\r\n" line ends stay as written; the unique_ptr closes the
        // file on every path.
        std::unique_ptr<std::FILE, decltype(&std::fclose)> result(std::fopen(argv[4], "wb"),
                                                                  std::fclose);
        if (!result) {
            throw std::runtime_error(std::string("cannot write ") + argv[4]);
        }
        Refresh refresh(db.get(), result.get());
        // Headers are refreshed before values, and each gets its own counts.
        const Counts h = refresh.headers(headers);
        const Counts v = refresh.values(values);
        std::printf("headers: read %lld new %lld changed %lld written %lld\n", h.read, h.novih,
                    h.changed, h.written);
        std::printf("values: read %lld new %lld changed %lld written %lld\n", v.read, v.novih,
                    v.changed, v.written);
    } catch (const std::exception& e) {
        std::cerr << "zut-code-lists-direct: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
