/*
 * Checks lineFindings, which lists in Slovenian what a script line would leave undone under a
 * given selection and returns nothing for lines that run as written.
 */
#include "script/line_findings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zut::script {
namespace {

TEST(LineFindings, SaysWhatALineLeavesUndoneAndNothingForLinesThatRunAsWritten) {
    // 120 A after SKS exceed the 100-character cut, so 20 A and the appended ,OBR, are reported.
    const std::string longList = "SKS," + std::string(120, 'A') + ",OBR";
    // After SQL and its blank the rest is 522 characters; 500 are kept, so 21 x and the closing
    // quote are reported.
    const std::string longStatement = "SQL \"" + std::string(520, 'x') + "\"";
    // A conditional line with another tag is not selected and so yields no finding, while a
    // selected one is checked like any other line.
    const struct {
        std::string line;
        std::string currInclude;
        std::vector<std::string> findings;
    } cases[] = {
        // Understood: comments, blank lines, known commands, conditional lines not selected.
        {"# REFRES komentar", "", {}},
        {"", "", {}},
        {"   ", "", {}},
        {"REFRESH SKS,OBR", "", {}},
        {"refresh demo_sifrant", "", {}},
        {"PREPARE KA000HED \"stat_000 = 'A'\"", "", {}},
        {"CONNECT VORK 1 XXXXXS", "", {}},
        {"REPLIKACIJA", "", {}},
        {"LARGERB ON", "", {}},
        {"/OBR_REFRESH OBR", "SKS", {}},
        {"/SKS_REFRESH SKS /tmp/", "SKS", {}},
        // Not understood.
        {"REFRES DEMO_SIFRANT", "", {"neznan ukaz REFRES"}},
        {" REFRESH SKS", "", {"vrstica se začne s presledkom, zato nima ukaza"}},
        {"/SKS_REFRES SKS", "SKS", {"neznan ukaz REFRES"}},
        {"/SKS_REFRESH SKS", "ALL", {"pogojna vrstica pri izbiri ALL nima ukaza /SKS_REFRESH"}},
        {"PREPARE KA000HED \"stat_000 = 'A'",
         "",
         {"filtru manjka zaključni narekovaj (v 500 znakih), tabela KA000HED se pripravi brez "
          "filtra"}},
        {"PREPARE KA000HED \"a = 1\",SKS", "", {"besedilo za filtrom ',SKS' se ne izvede"}},
        {"REFRESH " + longList,
         "",
         {"seznam je za postavko daljši od 100 znakov, izpuščeno je '" + std::string(20, 'A') +
          ",OBR,'"}},
        {"PREPARE " + longList,
         "",
         {"seznam je za postavko daljši od 100 znakov, izpuščeno je '" + std::string(20, 'A') +
          ",OBR,'"}},
        {longStatement,
         "",
         {"vrstica je za ukazom daljša od 500 znakov, izpuščeno je '" + std::string(21, 'x') +
          "\"'"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lineFindings(c.line, c.currInclude), c.findings) << c.line;
    }
}

}  // namespace
}  // namespace zut::script
