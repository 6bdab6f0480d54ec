#include <gtest/gtest.h>

#include "dbf/txbase.h"

namespace zut::dbf {
namespace {

TEST(StandardDBFName, AddsTheExtensionOnlyWhenThereIsNoDotAnywhere) {
    EXPECT_EQ(StandardDBFName("D:\\IZVOZ\\KA000HED"), "D:\\IZVOZ\\KA000HED.DBF");
    EXPECT_EQ(StandardDBFName("D:\\IZVOZ.1\\KA000HED"), "D:\\IZVOZ.1\\KA000HED");
    EXPECT_EQ(StandardDBFName("  ka000hed.dbf  "), "ka000hed.dbf");
    EXPECT_EQ(StandardDBFName("   "), "WORK.DBF");
    EXPECT_EQ(StandardDBFName(""), "WORK.DBF");
}

TEST(MemoFileName, ReplacesTheExtensionOfTheFileNameOnly) {
    EXPECT_EQ(MemoFileName("D:\\IZVOZ\\KA000HED.DBF"), "D:\\IZVOZ\\KA000HED.DBT");
    EXPECT_EQ(MemoFileName("/tmp/izvoz.1/ka000hed.dbf"), "/tmp/izvoz.1/ka000hed.DBT");
    EXPECT_EQ(MemoFileName("/tmp/izvoz.1/KA000HED"), "/tmp/izvoz.1/KA000HED.DBT");
    EXPECT_EQ(MemoFileName("./t.dbf"), "./t.DBT");
    EXPECT_EQ(MemoFileName("T"), "T.DBT");
}

}  // namespace
}  // namespace zut::dbf
