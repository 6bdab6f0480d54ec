// zut-db-bench: what the database layer adds to SQLite on the transfers' rhythm. For every
// row: an existence query by key, then an insert or an update, then a commit. Once through
// the layer (TOracleDataSet/TOracleQuery with named binds, Oracle-dialect texts, the embedded
// engine), once written directly against the SQLite C API (prepared statements, WAL,
// synchronous=NORMAL), in the same run, taking turns. Prints the ratio layer/direct.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/alias_file.h"
#include "db/embedded/embedded_backend.h"
#include "db/embedded/embedded_database.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"

namespace {

using Clock = std::chrono::steady_clock;

// Defaults for a full run; --quick, --rows and --repeat override them.
struct Options {
    int rows = 100000;
    int repeat = 3;
};

// Every row gets a different name with multibyte characters, so text binding is measured on
// non-ASCII data.
std::string nameOf(int i) {
    return "Naziv vrstice " + std::to_string(i) + " \xC4\x8D\xC5\xA1\xC5\xBE";  // čšž in UTF-8
}

// The table starts with every even key, so half the rows are updates and half inserts.
constexpr const char* kCreate =
    "create table vork.bench (id number(10) primary key, code varchar2(20), naziv varchar2(60),"
    " cena number(12,2), datumipl date)";

// Returns seconds for the timed loop only. Creating the database, the user, the alias file and the
// table, and filling the even keys, all happen before the start.
double throughLayer(const std::string& folder, const Options& o) {
    const std::string directory = folder + "/LAYER";
    zut::db::embedded::EmbeddedDatabase::create(directory);
    zut::db::embedded::EmbeddedDatabase::createUser(directory, "VORK", "1");
    {
        // The alias file maps the alias LAYER to the LAYER folder, and the backend below reads it.
        std::FILE* f = std::fopen((folder + "/ZUT_ALIASES.INI").c_str(), "w");
        std::fputs("LAYER = LAYER\n", f);
        std::fclose(f);
    }
    auto backend = std::make_shared<zut::db::embedded::EmbeddedBackend>(
        zut::db::AliasFile::read(folder + "/ZUT_ALIASES.INI"));
    zut::db::TOracleSession session(backend);
    session.SetLogonDatabase("LAYER");
    session.SetLogonUsername("VORK");
    session.SetLogonPassword("1");
    session.LogOn();
    zut::db::TOracleQuery ddl(session);
    ddl.SetSQL(kCreate);
    ddl.Execute();
    zut::db::TOracleQuery fill(session);
    fill.SetSQL(
        "insert into vork.bench (id, code, naziv, cena, datumipl) values (:id, :code, :naziv, 1, "
        "sysdate)");
    // Each variable is declared with a numeric type code, and the same name gets the same code in
    // every statement below.
    fill.DeclareVariable("id", 3);
    fill.DeclareVariable("code", 5);
    fill.DeclareVariable("naziv", 5);
    // Fills the even keys 2, 4 and so on up to rows with one commit at the end, so with 100000
    // rows, 50000 exist before timing starts.
    for (int i = 2; i <= o.rows; i += 2) {
        fill.SetVariable("id", i);
        fill.SetVariable("code", "K" + std::to_string(i));
        fill.SetVariable("naziv", "staro");
        fill.Execute();
    }
    session.Commit();

    zut::db::TOracleDataSet exists(session);
    exists.SetSQL("select count(*) vseh from vork.bench where id=:id");
    exists.DeclareVariable("id", 3);
    zut::db::TOracleQuery insert(session);
    insert.SetSQL(
        "insert into vork.bench (id, code, naziv, cena, datumipl)\n values (:id, :code, :naziv, "
        ":cena, sysdate)");
    insert.DeclareVariable("id", 3);
    insert.DeclareVariable("code", 5);
    insert.DeclareVariable("naziv", 5);
    insert.DeclareVariable("cena", 4);
    zut::db::TOracleQuery update(session);
    update.SetSQL(
        "update vork.bench set naziv=:naziv, cena=:cena, datumipl=sysdate\n where id=:id");
    update.DeclareVariable("id", 3);
    update.DeclareVariable("naziv", 5);
    update.DeclareVariable("cena", 4);

    const auto start = Clock::now();
    // Odd keys become inserts and even keys updates, so each run writes rows rows, half of each
    // kind.
    for (int i = 1; i <= o.rows; ++i) {
        exists.SetVariable("id", i);
        exists.Open();
        // The existence test is a count, read through the column alias vseh.
        const bool found = exists.FieldByName("vseh").AsInteger() > 0;
        exists.Close();
        zut::db::TOracleQuery& write = found ? update : insert;
        write.SetVariable("id", i);
        write.SetVariable("naziv", nameOf(i));
        write.SetVariable("cena", "12.50");
        // Only the insert has a :code variable, so code is set only for new rows.
        if (!found) {
            write.SetVariable("code", "K" + std::to_string(i));
        }
        write.Execute();
        // One commit per row, the rhythm being measured.
        session.Commit();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// SQLITE_OK, SQLITE_DONE and SQLITE_ROW all count as success, so one helper serves open, exec and
// step. Any other code throws with the connection's message.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// Does the same work as throughLayer on a plain SQLite file in the same folder, and also times
// only the per-row loop.
double direct(const std::string& folder, const Options& o) {
    sqlite3* db = nullptr;
    check(db, sqlite3_open((folder + "/direct.db").c_str(), &db));
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(db, sqlite3_close);
    // WAL with synchronous=NORMAL, as the embedded engine runs. The table has the layer table's
    // columns with the same declared types.
    check(
        db,
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "CREATE TABLE bench (id NUMBER(10) PRIMARY KEY, code VARCHAR2(20), naziv VARCHAR2(60),"
            " cena NUMBER(12,2), datumipl DATE)",
            nullptr, nullptr, nullptr));
    // Each statement is finalized by its unique_ptr when direct returns or throws. Being declared
    // after owner, the statements are destroyed before the connection closes.
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
        return std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>(s, sqlite3_finalize);
    };
    {
        auto fill =
            prepare("INSERT INTO bench VALUES (?, ?, 'staro', 1, datetime('now','localtime'))");
        // The fill is one untimed transaction, as in throughLayer.
        check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        for (int i = 2; i <= o.rows; i += 2) {
            const std::string code = "K" + std::to_string(i);
            sqlite3_bind_int(fill.get(), 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, since code is a local rebuilt on each
            // pass.
            sqlite3_bind_text(fill.get(), 2, code.c_str(), -1, SQLITE_TRANSIENT);
            check(db, sqlite3_step(fill.get()));
            sqlite3_reset(fill.get());
        }
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    }
    auto exists = prepare("SELECT count(*) FROM bench WHERE id = ?");
    auto insert = prepare("INSERT INTO bench VALUES (?, ?, ?, ?, datetime('now','localtime'))");
    auto update = prepare(
        "UPDATE bench SET naziv = ?, cena = ?, datumipl = datetime('now','localtime') WHERE id = "
        "?");
    // BEGIN and COMMIT are prepared statements as well, stepped and reset on every row, so the
    // timed loop prepares nothing.
    auto begin = prepare("BEGIN");
    auto commit = prepare("COMMIT");
    const auto start = Clock::now();
    for (int i = 1; i <= o.rows; ++i) {
        sqlite3_bind_int(exists.get(), 1, i);
        check(db, sqlite3_step(exists.get()));
        // count(*) always returns exactly one row, so its value is read after the checked step.
        const bool found = sqlite3_column_int(exists.get(), 0) > 0;
        sqlite3_reset(exists.get());
        check(db, sqlite3_step(begin.get()));
        sqlite3_reset(begin.get());
        const std::string name = nameOf(i);
        if (found) {
            sqlite3_bind_text(update.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(update.get(), 2, 12.5);
            sqlite3_bind_int(update.get(), 3, i);
            check(db, sqlite3_step(update.get()));
            sqlite3_reset(update.get());
        } else {
            const std::string code = "K" + std::to_string(i);
            sqlite3_bind_int(insert.get(), 1, i);
            sqlite3_bind_text(insert.get(), 2, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert.get(), 4, 12.5);
            check(db, sqlite3_step(insert.get()));
            sqlite3_reset(insert.get());
        }
        check(db, sqlite3_step(commit.get()));
        sqlite3_reset(commit.get());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the vector by value and returns the middle element after sorting. For an even count it
// takes the upper middle, so {3.1, 2.9} gives 3.1. repeat is at least 1, so the vector is never
// empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::cout << "usage: zut-db-bench [--rows N] [--repeat R] [--quick]\n"
                         "Per row: existence query by key, insert or update, commit; through the "
                         "database\n"
                         "layer and directly on SQLite, taking turns; prints microseconds per row "
                         "and the ratio.\n";
            return 0;
        }
        // Options are read in order, so a later --rows overrides the 2000 set by --quick, and the
        // reverse. --rows and --repeat need a following argument, and their values are raised to
        // at least 1, so a non-number (atoi gives 0) becomes 1.
        if (a == "--quick") {
            o.rows = 2000;
            o.repeat = 1;
        } else if ((a == "--rows" || a == "--repeat") && i + 1 < argc) {
            (a == "--rows" ? o.rows : o.repeat) = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << "zut-db-bench: unknown option " << a << "\n";
            return 2;
        }
    }
    try {
        std::vector<double> layer;
        std::vector<double> plain;
        for (int r = 0; r < o.repeat; ++r) {
            // The folder name carries the process id. The folder is cleared before and after each
            // repeat, so every run starts on empty databases.
            const auto folder = std::filesystem::temp_directory_path() /
                                ("zut-db-bench-" + std::to_string(::getpid()));
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            // Alternate who goes first, so that neither always meets a warmer machine.
            if (r % 2 == 0) {
                layer.push_back(throughLayer(folder.string(), o));
                plain.push_back(direct(folder.string(), o));
            } else {
                plain.push_back(direct(folder.string(), o));
                layer.push_back(throughLayer(folder.string(), o));
            }
            std::filesystem::remove_all(folder);
        }
        // Median seconds per row in microseconds: 4.2 s over 100000 rows gives 42 us/row.
        const double perRowLayer = median(layer) / o.rows * 1e6;
        const double perRowDirect = median(plain) / o.rows * 1e6;
        std::printf(
            "%d rows, median of %d runs: existence query + insert or update + commit per row\n",
            o.rows, o.repeat);
        std::printf("  layer (TOracleDataSet/TOracleQuery, embedded engine): %8.2f us/row\n",
                    perRowLayer);
        std::printf("  direct SQLite C API:                                  %8.2f us/row\n",
                    perRowDirect);
        // A ratio above 1 means the layer takes longer per row than direct SQLite.
        std::printf("  ratio layer/direct: %.2f\n", perRowLayer / perRowDirect);
    } catch (const std::exception& e) {
        std::cerr << "zut-db-bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
