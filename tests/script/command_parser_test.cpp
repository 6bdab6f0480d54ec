#include "script/command_parser.h"

#include <string>

#include <gtest/gtest.h>

namespace zut::script {
namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct ParseCase {
    std::string line;
    std::string command, argument1, argument2, argument3;
};

void expectParse(const ParseCase& c) {
    const ParsedCommand parsed = razcleniUkaz(c.line);
    EXPECT_EQ(parsed.command, c.command) << c.line;
    EXPECT_EQ(parsed.argument1, c.argument1) << c.line;
    EXPECT_EQ(parsed.argument2, c.argument2) << c.line;
    EXPECT_EQ(parsed.argument3, c.argument3) << c.line;
}

TEST(RazcleniUkaz, SplitsWordsInCapitalsAndKeepsTheWholeRestOfPrepareRefreshAndSql) {
    const ParseCase cases[] = {
        {"CONNECT vork 1 XXXXXS", "CONNECT", "VORK", "1", "XXXXXS"},
        {"connect Vork geslo cilj", "CONNECT", "VORK", "GESLO", "CILJ"},
        // Only a to z become capitals.
        {"CONNECT čebela Žaba izvor", "CONNECT", "čEBELA", "ŽABA", "IZVOR"},
        // Blanks are skipped before arguments 2 and 3, not before argument 1.
        {"CONNECT vork   1   XXXXXD   ", "CONNECT", "VORK", "1", "XXXXXD"},
        {"CONNECT  vork 1 XXXXXS", "CONNECT", "", "VORK", "1"},
        {"  CONNECT vork 1", "", "", "CONNECT", "VORK"},
        {"CONNECT vork 1 XXXXXS odvec", "CONNECT", "VORK", "1", "XXXXXS"},
        {"LARGERB off", "LARGERB", "OFF", "", ""},
        {"REPLIKACIJA", "REPLIKACIJA", "", "", ""},
        {"REFRESH  SKS", "REFRESH", "SKS", "", ""},
        {"refresh sks, Obr ", "REFRESH", "sks, Obr", "", ""},
        {"PREPARE Tabela \"Opis like 'Č%' and Sifra = 'a'\"", "PREPARE",
         "Tabela \"Opis like 'Č%' and Sifra = 'a'\"", "", ""},
        {"SQL \"update vork.ka000hed set opis = 'Ne'\"", "SQL",
         "\"update vork.ka000hed set opis = 'Ne'\"", "", ""},
        {"SQL 'delete from x'", "SQL", "'delete from x'", "", ""},
        // The test is for a part of "PREPARE,REFRESH,SQL", so a part such as "RE" takes the
        // whole rest too.
        {"re Ena dva", "RE", "Ena dva", "", ""},
        {"", "", "", "", ""},
        {"   ", "", "", "", ""},
    };
    for (const ParseCase& c : cases) {
        expectParse(c);
    }
}

TEST(RazcleniUkaz, CutsTheRestTo500CharactersAndTheRestAfterArgument2To100) {
    const ParseCase cases[] = {
        // Characters are counted, not bytes: č is two bytes of UTF-8 but one character.
        {"PREPARE " + repeated("č", 600), "PREPARE", repeated("č", 500), "", ""},
        {"SQL '" + repeated("x", 498) + "' ", "SQL", "'" + repeated("x", 498) + "'", "", ""},
        {"SQL '" + repeated("x", 499) + "'", "SQL", "'" + repeated("x", 499), "", ""},
        // The cut drops the alias that followed 500 characters of words.
        {"CONNECT " + repeated("u", 497) + " p alias", "CONNECT", repeated("U", 497), "P", ""},
        {"CONNECT u p " + repeated("a", 150), "CONNECT", "U", "P", repeated("A", 100)},
        {"CONNECT u p " + repeated(" ", 100) + "alias", "CONNECT", "U", "P", ""},
    };
    for (const ParseCase& c : cases) {
        expectParse(c);
    }
}

struct FindCase {
    std::string line;
    std::string currInclude;
    CommandKind kind;
    std::string command, argument1, argument2, argument3;
};

void expectFound(const FindCase& c) {
    const ScriptCommand found = findCommand(c.line, c.currInclude);
    const std::string where = c.line + " with selection " + c.currInclude;
    EXPECT_EQ(found.kind, c.kind) << where;
    EXPECT_EQ(found.command, c.command) << where;
    EXPECT_EQ(found.argument1, c.argument1) << where;
    EXPECT_EQ(found.argument2, c.argument2) << where;
    EXPECT_EQ(found.argument3, c.argument3) << where;
}

TEST(FindCommand, NamesTheCommandOfALine) {
    const FindCase cases[] = {
        {"CONNECT vork 1 XXXXXS", "", CommandKind::Connect, "CONNECT", "VORK", "1", "XXXXXS"},
        {"LARGERB ON", "", CommandKind::LargeRb, "LARGERB", "ON", "", ""},
        {"REFRESH SKS,OBR", "", CommandKind::Refresh, "REFRESH", "SKS,OBR", "", ""},
        {"replikacija", "", CommandKind::Replikacija, "REPLIKACIJA", "", "", ""},
        {"SQL 'commit'", "", CommandKind::Sql, "SQL", "'commit'", "", ""},
        {"PREPARE SKS", "", CommandKind::Prepare, "PREPARE", "SKS", "", ""},
        {"PRIPRAVI SKS", "", CommandKind::Other, "PRIPRAVI", "SKS", "", ""},
        {"", "", CommandKind::Other, "", "", "", ""},
        {"#CONNECT vork 1 XXXXXS", "", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        {"# REFRESH SKS", "SKS", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        // Only the first character makes a comment.
        {" #REFRESH SKS", "", CommandKind::Other, "", "#REFRESH", "SKS", ""},
    };
    for (const FindCase& c : cases) {
        expectFound(c);
    }
}

TEST(FindCommand, RunsAConditionalLineOnlyWhenTheSelectionContainsItsTag) {
    const FindCase cases[] = {
        {"/SKS_REFRESH SKS", "SKS", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        {"/SKS_REFRESH SKS", "OBR,SKS,GRUPE", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        {"/SKS_REFRESH SKS", "OBR", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        {"/SKS_REFRESH SKS", "", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        // The tag keeps its case.
        {"/sks_refresh sks", "SKS", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        {"/sks_refresh sks", "sks", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        // Under "ALL" the line keeps its "/" word, which matches no command.
        {"/SKS_REFRESH SKS", "ALL", CommandKind::Other, "/SKS_REFRESH", "SKS", "", ""},
        // The arguments of a conditional line are single words in capitals: a list, a path.
        {"/SKS_REFRESH SKS,OBR d:\\Prenos\\Izvor\\", "SKS", CommandKind::Refresh, "REFRESH",
         "SKS,OBR", "D:\\PRENOS\\IZVOR\\", ""},
        {"/IZV_CONNECT vork 1 XXXXXS", "IZV", CommandKind::Connect, "CONNECT", "VORK", "1",
         "XXXXXS"},
        // A tag of 10 characters is the longest; a longer one stands as "XXX".
        {"/ABCDEFGHIJ_REFRESH SKS", "ABCDEFGHIJ", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        {"/ABCDEFGHIJK_REFRESH SKS", "ABCDEFGHIJK", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        {"/ABCDEFGHIJK_REFRESH SKS", "XXX", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        // Positions count characters: "ČŠĆŽĐČŠĆŽĐ" is a tag of 10.
        {"/ČŠĆŽĐČŠĆŽĐ_REFRESH SKS", "ČŠĆŽĐČŠĆŽĐ", CommandKind::Refresh, "REFRESH", "SKS", "", ""},
        // An empty tag is contained in no selection.
        {"/_REFRESH SKS", "SKS", CommandKind::Komentar, "KOMENTAR", "", "", ""},
        // Without a "_" the tag is "XXX" and the word keeps its "/".
        {"/REFRESH SKS", "XXX", CommandKind::Other, "/REFRESH", "SKS", "", ""},
        // The command word is cut to 30 characters after the "_".
        {"/SKS_" + repeated("R", 40) + " SKS", "SKS", CommandKind::Other, repeated("R", 30), "SKS",
         "", ""},
    };
    for (const FindCase& c : cases) {
        expectFound(c);
    }
}

}  // namespace
}  // namespace zut::script
