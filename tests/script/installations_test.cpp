#include "script/installations.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "error/zut_error.h"
#include "support/temp_dir.h"

namespace zut::script {
namespace {

TEST(DajBazo, ReplacesThePlaceholdersBySourceAndDestination) {
    const struct {
        std::string alias;
        std::string resolved;
    } cases[] = {
        {"XXXXXS", "IZVOR"}, {"XXXXXD", "CILJ"}, {"XXXXX", "CILJ"},    {"XXXXXSS", "CILJ"},
        {"TEST", "TEST"},    {"XXXX", "XXXX"},   {"xxxxxs", "xxxxxs"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dajBazo(c.alias, "IZVOR", "CILJ"), c.resolved) << c.alias;
    }
}

TEST(AliJeVecInstacijNaTrenutniInstanci, IsFalseWithoutTheMarkerFile) {
    testing::TempDir dir;
    EXPECT_FALSE(aliJeVecInstacijNaTrenutniInstanci("IZVOR", dir.file("vecInstalacij")));
}

TEST(AliJeVecInstacijNaTrenutniInstanci, TheFirstLineOfTheAliasDecidesByContainingTrue) {
    testing::TempDir dir;
    const std::string marker = dir.file("vecInstalacij");
    // Windows-1250 text, lines ending in CR LF or LF; \xC8 is Č.
    testing::writeBytes(marker,
                        "izvor2=true\r\n"
                        "IZVOR=FALSE\n"
                        "Cilj = TRUE\r\n"
                        "cilj=Ne, ni true\r\n"
                        "TEST=FALSE\r\n"
                        "test=TRUE\r\n"
                        "\xC8RKE=TRUE\r\n"
                        "BOLNICA=TRUE");
    const struct {
        std::string alias;
        bool several;
    } cases[] = {
        {"IZVOR2", true},  // lower case in the file
        {"izvor", false},  // not taken by the line of IZVOR2, of which it is a prefix
        {"IZVOR2X", false},
        {"CILJ", true},  // "Cilj = " is not "CILJ=": the next line decides, and
                         // holds "true"
        {"TEST", false},
        {"ČRKE", true},
        {"črke", false},  // only a to z change case
        {"BOLNICA", true},
        {"LAB", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aliJeVecInstacijNaTrenutniInstanci(c.alias, marker), c.several) << c.alias;
    }
}

TEST(LoadScriptLines, ReadsWindows1250LinesEndingInCrLfOrLf) {
    testing::TempDir dir;
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CONNECT vork 1 XXXXXS\r\nREFRESH SKS\r\n", {"CONNECT vork 1 XXXXXS", "REFRESH SKS"}},
        {"# \x8E"
         "aba\nSQL 'x'",
         {"# Žaba", "SQL 'x'"}},
        {"\r\n\r\nREPLIKACIJA\r\n\r\n", {"", "", "REPLIKACIJA", ""}},
        {"A\rB\r\n", {"A\rB"}},
        {"", {}},
        // Saved as UTF-8 by an editor: the byte-order mark is no part of the first command.
        {"\xEF\xBB\xBF"
         "CONNECT vork 1 XXXXXS\r\n# \xC5\xBD"
         "aba\r\n",
         {"CONNECT vork 1 XXXXXS", "# Žaba"}},
    };
    for (const auto& c : cases) {
        testing::writeBytes(dir.file("skripta.txt"), c.bytes);
        EXPECT_EQ(loadScriptLines(dir.file("skripta.txt")), c.lines) << c.bytes;
    }
}

TEST(LoadScriptLines, TakesABackslashAsADirectorySeparator) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "skripte");
    testing::writeBytes(dir.file("skripte/prenos.txt"), "REFRESH SKS\r\n");
    EXPECT_EQ(loadScriptLines(dir.path().string() + "\\skripte\\prenos.txt"),
              std::vector<std::string>{"REFRESH SKS"});
}

// Scripts and structure files are named as on Windows: the parser upper-cases the paths of
// conditional lines, and a REFRESH line names its structure file in any case.
TEST(LoadScriptLines, FindsEveryComponentWhateverItsCase) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Prenos.1" / "skripte");
    testing::writeBytes(dir.file("Prenos.1/skripte/Prenos.txt"), "REFRESH SKS\r\n");
    testing::writeBytes(dir.file("Prenos.1/demo_sifrant.str"), "TABELA=VORK.SIFRANT\r\n");
    for (const char* asked : {"\\PRENOS.1\\SKRIPTE\\PRENOS.TXT", "/prenos.1/Skripte/prenos.TXT"}) {
        EXPECT_EQ(loadScriptLines(dir.path().string() + asked),
                  std::vector<std::string>{"REFRESH SKS"})
            << asked;
    }
    EXPECT_EQ(readWindows1250Lines(dir.path().string() + "/PRENOS.1/DEMO_SIFRANT.STR", "structure"),
              std::vector<std::string>{"TABELA=VORK.SIFRANT"});
}

TEST(LoadScriptLines, AMissingFileIsAnErrorNamingIt) {
    testing::TempDir dir;
    const std::string path = dir.file("manjka.txt");
    try {
        loadScriptLines(path);
        FAIL() << "no error for a missing script file";
    } catch (const ZutError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InputOutput);
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace zut::script
