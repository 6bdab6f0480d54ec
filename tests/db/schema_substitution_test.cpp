/*
 * Checks zamenjave, which rewrites the schema names vork and pelkor into the users of a
 * SchemaUsers, and sqlLiteral, which quotes a string for SQL.
 */
#include "db/schema_substitution.h"

#include <gtest/gtest.h>

namespace zut::db {
namespace {

TEST(Zamenjave, SchemaNamesGetTheInstallationsUsersAfterSeparatorsOnly) {
    const SchemaUsers xyz{"INST", "XYZ", "PXY"};
    struct Case {
        const char* text;
        const char* expected;
    };
    // For SQL a name is replaced only when a dot follows it and a separator precedes it, such as a
    // space, comma, parenthesis, line break, =, < or >. At the very start, after a letter, digit
    // or underscore, or without a dot, it stays. The second user replaces vork and the third
    // replaces pelkor.
    const Case cases[] = {
        {"select * from vork.ka000hed", "select * from XYZ.ka000hed"},
        {"vork.pckLogParam.getUser", "vork.pckLogParam.getUser"},  // at the very start: kept
        {"select f(vork.a,vork.b) from x", "select f(XYZ.a,XYZ.b) from x"},
        {"select * from myvork.t, my_vork.t, x1vork.t",
         "select * from myvork.t, my_vork.t, x1vork.t"},
        {"select * from pelkor.t where a=vork.f", "select * from PXY.t where a=XYZ.f"},
        {"select *\nfrom\nvork.t", "select *\nfrom\nXYZ.t"},  // a line break is a separator too
        {"x<vork.a>vork.b*vork.c", "x<XYZ.a>XYZ.b*XYZ.c"},
        {"select 'VORK' from vork", "select 'VORK' from vork"},  // no dot: not the pattern
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zamenjave(c.text, "SQL", xyz), c.expected) << c.text;
    }
}

TEST(Zamenjave, WithTheDefaultUsersOnlyTheCaseOfReplacedNamesChanges) {
    EXPECT_EQ(zamenjave("select * from vork.t, Pelkor.u where (vork.x=1)", "SQL", SchemaUsers{}),
              "select * from VORK.t, PELKOR.u where (VORK.x=1)");
}

TEST(Zamenjave, OtherKindsReplaceTheNamesFollowedByASpace) {
    const SchemaUsers xyz{"INST", "XYZ", "PXY"};
    // For DDL the dot is not needed: each name followed by a space is replaced, here both before a
    // comma and at the end.
    EXPECT_EQ(zamenjave("grant select to vork , pelkor ", "DDL", xyz),
              "grant select to XYZ , PXY ");
}

TEST(SqlLiteral, QuotesCannotEndTheLiteralEarly) {
    EXPECT_EQ(sqlLiteral("VORK"), "'VORK'");
    // Each single quote inside is doubled, so the injected text stays part of one literal.
    EXPECT_EQ(sqlLiteral("x' or '1'='1"), "'x'' or ''1''=''1'");
}

}  // namespace
}  // namespace zut::db
