/*
 * Checks findPlaceholders and firstTableOf. findPlaceholders lists the distinct bind names of a
 * SQL text, upper-cased, in order of first appearance, and also lists those after RETURNING ...
 * INTO in returning. firstTableOf names the table after the query's top-level FROM.
 */
#include "db/oci/placeholders.h"

#include <gtest/gtest.h>

namespace zut::db::oci {
namespace {

using Names = std::vector<std::string>;

struct PlaceholderCase {
    const char* sql;
    Names names;
    Names returning;
};

class PlaceholdersOf : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(PlaceholdersOf, AreTheServersOwn) {
    const Placeholders found = findPlaceholders(GetParam().sql);
    EXPECT_EQ(found.names, GetParam().names);
    EXPECT_EQ(found.returning, GetParam().returning);
}

// A repeated name is listed once, and colons inside quotes, double-quoted names and both kinds of
// comment are ignored. The := of an assignment is not a placeholder, and a non-ASCII letter stays
// as written while ASCII letters are upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlaceholdersOf,
    ::testing::Values(
        PlaceholderCase{"select * from x where a = :a and b = :B or c = :a", {"A", "B"}, {}},
        PlaceholderCase{"select ':no', \"q:no\" from x -- :no\n where /* :no */ y = :yes",
                        {"YES"},
                        {}},
        PlaceholderCase{"begin :id := vork.getSequence('X'); x := 1; end;", {"ID"}, {}},
        PlaceholderCase{"insert into t (a, b) values (:a, empty_clob()) returning b, id into "
                        ":lob, :id",
                        {"A", "LOB", "ID"},
                        {"LOB", "ID"}},
        PlaceholderCase{"update t set c = (select max(v) from w where w.k = :k) where id = :id "
                        "returning c into :c",
                        {"K", "ID", "C"},
                        {"C"}},
        PlaceholderCase{"select to_char(d, 'HH24:MI:SS') from t where s = :x_č", {"X_č"}, {}}));

// A FROM inside a subquery or a string literal is skipped, the name keeps its case, and a text
// without a query's FROM gives an empty string.
TEST(FirstTableOf, IsTheNameAfterTheQuerysOwnFrom) {
    EXPECT_EQ(firstTableOf("select rowid, a from vork.po062 where x in (select y from z)"),
              "vork.po062");
    EXPECT_EQ(firstTableOf("select (select 1 from dual) from VORK.T t where 'from' = :x"),
              "VORK.T");
    EXPECT_EQ(firstTableOf("begin null; end;"), "");
}

}  // namespace
}  // namespace zut::db::oci
