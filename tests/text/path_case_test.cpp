#include "text/path_case.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zut::text {
namespace {

// A tree as a Windows installation's files arrive on Linux, in mixed case:
//   Izvoz.1/Podatki/KA000hed.dbf, Izvoz.1/Podatki/demo_sifrant.str,
//   Dvojno/ and DVOJNO/ (two directories that differ only in case), each with x.dbf
class PathCase : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "Izvoz.1" / "Podatki");
        std::filesystem::create_directories(dir_.path() / "Dvojno");
        std::filesystem::create_directories(dir_.path() / "DVOJNO");
        for (const char* file : {"Izvoz.1/Podatki/KA000hed.dbf", "Izvoz.1/Podatki/demo_sifrant.str",
                                 "Dvojno/x.dbf", "DVOJNO/x.dbf"}) {
            testing::writeBytes(dir_.file(file), "x");
        }
    }
    std::string base() const { return dir_.path().string(); }

    testing::TempDir dir_;
};

struct Case {
    const char* asked;     // after the temporary directory
    const char* resolved;  // after the temporary directory
};

TEST_F(PathCase, EveryComponentIsFoundWhateverItsCase) {
    const std::vector<Case> cases = {
        {"/Izvoz.1/Podatki/KA000hed.dbf", "/Izvoz.1/Podatki/KA000hed.dbf"},  // as it is
        {"/IZVOZ.1/PODATKI/KA000HED.DBF", "/Izvoz.1/Podatki/KA000hed.dbf"},
        {"\\izvoz.1\\podatki\\ka000hed.dbf", "/Izvoz.1/Podatki/KA000hed.dbf"},
        {"/IZVOZ.1/PODATKI/DEMO_SIFRANT.STR", "/Izvoz.1/Podatki/demo_sifrant.str"},
        {"/IZVOZ.1\\PODATKI\\", "/Izvoz.1/Podatki/"},  // a directory text
        {"/IZVOZ.1/./PODATKI/../PODATKI/ka000hed.DBF",
         "/Izvoz.1/./Podatki/../Podatki/KA000hed.dbf"},
        // A file about to be created keeps its name inside the directories found.
        {"/IZVOZ.1/PODATKI/NOVA.DBF", "/Izvoz.1/Podatki/NOVA.DBF"},
        // Nothing to match: the rest stays as written.
        {"/NIMA/PODATKI/KA000HED.DBF", "/NIMA/PODATKI/KA000HED.DBF"},
        // Two directories differ only in case: neither is guessed, but each is found exactly.
        {"/dvojno/X.DBF", "/dvojno/X.DBF"},
        {"/DVOJNO/X.DBF", "/DVOJNO/x.dbf"},
        {"/Dvojno/X.DBF", "/Dvojno/x.dbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolvePathCase(base() + c.asked), base() + c.resolved) << c.asked;
    }
}

TEST_F(PathCase, RelativePathsAreResolvedFromTheCurrentDirectory) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    const std::string resolved = resolvePathCase("izvoz.1\\PODATKI\\ka000hed.DBF");
    std::filesystem::current_path(previous);
    EXPECT_EQ(resolved, "Izvoz.1/Podatki/KA000hed.dbf");
}

TEST(PathCaseText, EmptyStaysEmpty) {
    EXPECT_EQ(resolvePathCase(""), "");
}

}  // namespace
}  // namespace zut::text
