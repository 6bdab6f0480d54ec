#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dbf/txbase.h"
#include "dbf_fixture.h"

namespace zut::dbf {
namespace {

struct NameCase {
    const char* given;
    const char* standard;  // StandardDBFName
    const char* memo;      // MemoFileName of the standard name
};

// Only the file name decides whether there is an extension: a dot in a directory name (a home
// folder such as /home/ana.novak, an export folder D:\IZVOZ.1) once left ".DBF" off.
const std::vector<NameCase> kNames = {
    {"D:\\IZVOZ\\KA000HED", "D:\\IZVOZ\\KA000HED.DBF", "D:\\IZVOZ\\KA000HED.DBT"},
    {"D:\\IZVOZ.1\\KA000HED", "D:\\IZVOZ.1\\KA000HED.DBF", "D:\\IZVOZ.1\\KA000HED.DBT"},
    {"/home/ana.novak/x/KA000HED", "/home/ana.novak/x/KA000HED.DBF",
     "/home/ana.novak/x/KA000HED.DBT"},
    {"/home/ana.novak\\x\\KA000HED", "/home/ana.novak\\x\\KA000HED.DBF",
     "/home/ana.novak\\x\\KA000HED.DBT"},
    {"/tmp/izvoz.1/ka000hed.dbf", "/tmp/izvoz.1/ka000hed.dbf", "/tmp/izvoz.1/ka000hed.DBT"},
    {"  ka000hed.dbf  ", "ka000hed.dbf", "ka000hed.DBT"},
    {"KA000HED.", "KA000HED.", "KA000HED.DBT"},
    {"./t.dbf", "./t.dbf", "./t.DBT"},
    {"T", "T.DBF", "T.DBT"},
    {"/x/.skrita", "/x/.skrita.DBF", "/x/.skrita.DBT"},  // a leading dot is no extension
    {"   ", "WORK.DBF", "WORK.DBT"},
    {"", "WORK.DBF", "WORK.DBT"},
};

TEST(StandardDBFName, LooksForTheExtensionInTheFileNameOnly) {
    for (const NameCase& c : kNames) {
        const std::string standard = StandardDBFName(c.given);
        EXPECT_EQ(standard, c.standard) << c.given;
        EXPECT_EQ(MemoFileName(standard), c.memo) << c.given;
    }
}

TEST(MemoFileName, ReplacesTheExtensionOfTheFileNameOnly) {
    EXPECT_EQ(MemoFileName("/tmp/izvoz.1/KA000HED"), "/tmp/izvoz.1/KA000HED.DBT");
    EXPECT_EQ(MemoFileName("D:\\IZVOZ\\KA.000.DBF"), "D:\\IZVOZ\\KA.000.DBT");
}

// A table copied from Windows into a home folder with a dot in its name, named in a script in
// capitals and without extension: the engine adds ".DBF" and finds every directory, the table
// and its memo file whatever their case.
TEST_F(DbfTest, ATableInADottedDirectoryOpensThroughAnUpperCasedPath) {
    std::filesystem::create_directories(dir_.path() / "ana.novak" / "Izvoz");
    {
        TXBase maker;
        ASSERT_TRUE(maker.DBFCreate(path("ana.novak/Izvoz/Sifrant"), {"NAZIV=C10", "OPIS=M"}));
    }
    EXPECT_TRUE(std::filesystem::exists(path("ana.novak/Izvoz/Sifrant.DBF")));
    EXPECT_TRUE(std::filesystem::exists(path("ana.novak/Izvoz/Sifrant.DBT")));
    {
        TXBase t;
        t.SetFilename(path("ana.novak/Izvoz/Sifrant"));
        t.Open();
        t.Insert();
        t.PutFieldByName("NAZIV", "prvi");
        t.UpdateMemoData(2, "opis");
    }
    std::filesystem::rename(path("ana.novak/Izvoz/Sifrant.DBT"),
                            path("ana.novak/Izvoz/sifrant.dbt"));

    TXBase t;
    t.SetFilename(dir_.path().string() + "\\ANA.NOVAK\\IZVOZ\\SIFRANT");
    t.Open();
    EXPECT_EQ(t.FieldByName("NAZIV"), "prvi");
    EXPECT_EQ(t.GetMemoField(2), "opis");
}

}  // namespace
}  // namespace zut::dbf
