// The translation that gives CHAR(n) columns Oracle's blank padding: COLLATE RTRIM where a
// table is made, ora_pad_char where a value is written.
#include "db/embedded/char_padding.h"

#include <gtest/gtest.h>

#include "translator_test_support.h"

namespace zut::db::embedded {
namespace {

// VORK.T (also reached as T): ID NUMBER, CODE CHAR(10), NAZIV VARCHAR2(20), STAT CHAR(1).
std::optional<std::vector<TableColumn>> columnsOf(const std::string& path) {
    if (path != "VORK.T" && path != "T") {
        return std::nullopt;
    }
    return std::vector<TableColumn>{{"ID", 0}, {"CODE", 10}, {"NAZIV", 0}, {"STAT", 1}};
}

std::string translatedWithColumns(std::string_view sql) {
    return translate(sql, testing::isKnownRoutine, columnsOf).sql;
}

TEST(CharPadding, TablesGiveCharColumnsTheCollationThatIgnoresTrailingBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"create table vork.t (code char(10) not null primary key, stat CHAR, x nchar(2))",
         "create table vork.t (code char(10) COLLATE RTRIM not null primary key, stat CHAR "
         "COLLATE RTRIM, x nchar(2) COLLATE RTRIM)"},
        // Other types, a collation of its own, constraints and other statements stay.
        {"create table t (a varchar2(10), b char(3) collate binary, c number(3), "
         "constraint char check (c > 0))",
         "create table t (a varchar2(10), b char(3) collate binary, c number(3), "
         "constraint char check (c > 0))"},
        {"alter table vork.t add column kratica char(4)",
         "alter table vork.t add column kratica char(4) COLLATE RTRIM"},
        {"alter table t add kratica char(4) default 'X'",
         "alter table t add kratica char(4) COLLATE RTRIM default 'X'"},
        {"create index t_i on t (code)", "create index t_i on t (code)"},
    };
    for (const auto& [oracle, sqlite] : cases) {
        EXPECT_EQ(translatedWithColumns(oracle), sqlite) << oracle;
    }
}

TEST(CharPadding, ValuesWrittenIntoCharColumnsArePadded) {
    const std::pair<const char*, const char*> cases[] = {
        {"insert into vork.t (id, code, naziv, stat) values (:id, :code, 'x', '1')",
         "insert into vork.t (id, code, naziv, stat) values (:ID, ora_pad_char(:CODE, 10), "
         "'x', ora_pad_char('1', 1))"},
        // Without a column list the table's order counts; an alias is no column list.
        {"insert into t x values (1, 'AB' || :s, null, 'D')",
         "insert into t x values (1, ora_pad_char('AB' || ifnull(:S,''), 10), null, "
         "ora_pad_char('D', 1))"},
        {"update vork.t set naziv = :n, code=upper(:c) , t.stat = 'D' where code = :k",
         "update vork.t set naziv = :N, code=ora_pad_char(upper(:C), 10) , t.stat = "
         "ora_pad_char('D', 1) where code = :K"},
        {"insert into vork.t (code) select kratica from vork.u where id = :id",
         "WITH zut_rows(c1) AS (select kratica from vork.u where id = :ID) insert into "
         "vork.t (code) SELECT ora_pad_char(c1, 10) FROM zut_rows"},
        // Tables without CHAR columns written, and tables the engine does not know, stay.
        {"insert into vork.t (id, naziv) values (1, 'x')",
         "insert into vork.t (id, naziv) values (1, 'x')"},
        {"update vork.u set code = 'x'", "update vork.u set code = 'x'"},
        {"delete from vork.t where code = 'AB'", "delete from vork.t where code = 'AB'"},
    };
    for (const auto& [oracle, sqlite] : cases) {
        EXPECT_EQ(translatedWithColumns(oracle), sqlite) << oracle;
    }
}

TEST(CharPadding, RefusesToSetACharColumnItCannotPad) {
    EXPECT_THROW(translatedWithColumns("update t set (code, naziv) = (select a, b from u)"),
                 DatabaseError);
    EXPECT_NO_THROW(translatedWithColumns("update t set (id, naziv) = (select a, b from u)"));
}

}  // namespace
}  // namespace zut::db::embedded
