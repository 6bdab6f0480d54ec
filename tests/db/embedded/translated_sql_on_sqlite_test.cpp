// Runs translated texts on SQLite: the rewrites must give the rows and values that Oracle
// gives, not only the expected text.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/embedded/dialect_translator.h"
#include "translator_test_support.h"

namespace zut::db::embedded {
namespace {

using testing::translated;
using Binds = std::map<std::string, std::optional<std::string>>;

// An in-memory database with a second one attached as the schema VORK.
class MemoryDatabase {
  public:
    // The main database and the attached one both live in memory. Attaching the second as vork
    // lets translated texts that name vork.table resolve to tables of that schema.
    MemoryDatabase() {
        if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
            throw std::runtime_error("cannot open an in-memory database");
        }
        execute("attach ':memory:' as vork");
    }
    // Each object owns one connection, which the destructor closes; copying is deleted so no two
    // objects close the same handle.
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;
    ~MemoryDatabase() { sqlite3_close(db_); }

    // Runs one or more statements with no row callback. On failure, SQLite's message ("?" if there
    // is none) is freed and rethrown with the failing text appended.
    void execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql);
        }
    }

    // The rows of a query, each as its values joined by "|" (NULL for NULL), sorted.
    std::vector<std::string> rows(const std::string& sql, const Binds& binds = {}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        }
        // Each bind is looked up by ':' plus its name, so names must match the upper-cased binds
        // the translator writes. A name absent from the statement gives index 0, which SQLite
        // refuses to bind.
        for (const auto& [name, value] : binds) {
            const int index = sqlite3_bind_parameter_index(statement, (":" + name).c_str());
            // A nullopt value is left unbound, and SQLite reads an unbound parameter as NULL.
            if (value) {
                // SQLITE_TRANSIENT makes SQLite copy the text at once.
                sqlite3_bind_text(statement, index, value->c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        std::vector<std::string> result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = sqlite3_column_text(statement, column);
                row += (column > 0 ? "|" : "") +
                       (text != nullptr ? std::string(reinterpret_cast<const char*>(text))
                                        : std::string("NULL"));
            }
            result.push_back(row);
        }
        sqlite3_finalize(statement);
        // Sorting makes the comparison independent of row order, which neither database promises
        // without ORDER BY.
        std::sort(result.begin(), result.end());
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Rows without a match keep NULL in the outer table's columns, and the conditions that stay
// in WHERE still filter the joined rows.
TEST(TranslatedSqlOnSqlite, OuterJoinsGiveOraclesRows) {
    MemoryDatabase db;
    // Typed columns, so that the text bound to :PALETA compares as a number, as on Oracle.
    db.execute(
        "create table vork.ka116pal (sifra116 number, code_116 varchar2(10), sifra031 number);"
        "insert into vork.ka116pal values (1,'A',10),(2,'B',99),(3,'C',10),(4,'B',NULL);"
        "create table vork.kr031org (sifra031 number, code_031 varchar2(10));"
        "insert into vork.kr031org values (10,'ORG10'),(11,'ORG11');"
        "create table vork.po116nhc (sifra116 number, sifra011 number);"
        "insert into vork.po116nhc values (7,100),(7,101),(8,102);"
        "create table vork.ka011nhc (sifra011 number, code_011 varchar2(10), sifra010 number,"
        " sifra170 number);"
        "insert into vork.ka011nhc values (100,'S100',1,50),(101,'S101',2,NULL),(102,'S102',1,50);"
        "create table vork.ka010res (sifra010 number, code_010 varchar2(10));"
        "insert into vork.ka010res values (1,'ART1');"
        "create table vork.pr170dk0 (sifra170 number, code_170 varchar2(10));"
        "insert into vork.pr170dk0 values (50,'DAV50');"
        "create table vork.flag (sifra011 number, flag varchar2(1), note varchar2(10));"
        "insert into vork.flag values (100,'Y','yes'),(101,'N','no');");
    struct Case {
        const char* oracle;
        std::vector<std::string> rows;
    };
    // Traced: code 'C' fails instr('A,B,','C,'), so row 3 drops. Row 2 has no org 99 and row 4 has
    // a NULL key; both keep NULL in code_031. In the flag cases, 101 joins nothing because its
    // flag is 'N', and 102 has no flag row. Only 102 has f.flag null after the join, so only it
    // passes the last WHERE.
    const Case cases[] = {
        {"select pal.*,odd.code_031 from vork.ka116pal pal,vork.kr031org odd where instr('A,B,' "
         ",code_116||',')>0 and odd.sifra031(+)=pal.sifra031",
         {"1|A|10|ORG10", "2|B|99|NULL", "4|B|NULL|NULL"}},
        {"select pov.*,sto.code_011 from vork.po116nhc pov,vork.ka011nhc sto where "
         "sifra116=:PALETA and sto.sifra011(+)=pov.sifra011",
         {"7|100|S100", "7|101|S101"}},
        {"select sto.*,art.code_010,dav.code_170 from vork.ka011nhc sto,vork.ka010res "
         "art,vork.pr170dk0 dav where sifra011 in (select sifra011 from vork.po116nhc where "
         "sifra116=:PALETA group by sifra011) and art.sifra010(+)=sto.sifra010 and "
         "dav.sifra170(+)=sto.sifra170",
         {"100|S100|1|50|ART1|DAV50", "101|S101|2|NULL|NULL|NULL"}},
        // A constant condition on the outer table limits what joins, not which rows come.
        {"select sto.sifra011, f.note from vork.ka011nhc sto, vork.flag f "
         "where f.sifra011(+) = sto.sifra011 and f.flag(+) = 'Y'",
         {"100|yes", "101|NULL", "102|NULL"}},
        // ... while a condition without (+) filters the joined rows.
        {"select sto.sifra011 from vork.ka011nhc sto, vork.flag f "
         "where f.sifra011(+) = sto.sifra011 and f.flag is null",
         {"102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        // Every case gets PALETA bound to '7'; texts without :PALETA leave the bind unused.
        EXPECT_EQ(db.rows(translated(c.oracle).sql, {{"PALETA", "7"}}), c.rows);
    }
}

// Traced: ''||'' is NULL because each '' is NULL and the chain is empty. With A unbound (NULL) and
// B 'b', :a||:b is 'b'. :a||:a is NULL, nullif keeps it NULL, and NULL||'-' is '-'.
TEST(TranslatedSqlOnSqlite, ConcatenationTreatsNullAsEmptyAndEmptyAsNull) {
    MemoryDatabase db;
    const std::pair<const char*, const char*> cases[] = {
        {"'A' || NULL || 'B'", "AB"},
        {"NULL || NULL", "NULL"},
        {"'' || ''", "NULL"},
        {"coalesce(NULL || '', 'none')", "none"},
        {"'x' || empty_clob()", "x"},
        {"1 || 2", "12"},
        {"-1 || 'a'", "-1a"},
        {":a || :b", "b"},
        {"nullif(:a || :a, 'x') || '-'", "-"},
    };
    for (const auto& [expression, value] : cases) {
        // The translator drops "from dual", so each query yields one row with one column; a NULL
        // result shows as the text NULL.
        const std::string sql = std::string("select ") + expression + " from dual";
        SCOPED_TRACE(sql);
        EXPECT_EQ(db.rows(translated(sql).sql, {{"A", std::nullopt}, {"B", "b"}}),
                  std::vector<std::string>{value});
    }
}

}  // namespace
}  // namespace zut::db::embedded
