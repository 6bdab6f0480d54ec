/*
 * Tests how script arguments are split into items. refreshItems cuts a comma list and reports what
 * it dropped, and prepareItems does the same unless a double quote turns the whole list into one
 * table with a filter. splitGeneralExportItem separates a table name from its filter, and
 * sqlStatementOf removes the quotes around an SQL statement. Lengths are counted in characters
 * throughout.
 */
#include "script/item_lists.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zut::script {
namespace {

using Items = std::vector<std::string>;

std::string repeated(char c, std::size_t times) {
    return std::string(times, c);
}

TEST(RefreshItems, SplitsAtCommasTrimsAndKeeps100CharactersAfterEachItem) {
    const struct {
        std::string list;
        Items items;
        std::string cutOff;
    } cases[] = {
        {"SKS,OBR", {"SKS", "OBR"}, ""},
        {"SKS", {"SKS"}, ""},
        {"SKS,", {"SKS"}, ""},
        {" SKS , Obr ,", {"SKS", "Obr"}, ""},
        {"SKS,,OBR", {"SKS", "", "OBR"}, ""},
        {"", {""}, ""},
        // The rest after SKS is exactly 100 characters with its comma.
        {"SKS," + repeated('A', 95) + ",OBR", {"SKS", repeated('A', 95), "OBR"}, ""},
        // The cut leaves "O" without its comma; it is still the last item.
        {"SKS," + repeated('A', 98) + ",OBR", {"SKS", repeated('A', 98), "O"}, "BR,"},
        {"SKS," + repeated('A', 120) + ",OBR",
         {"SKS", repeated('A', 100)},
         repeated('A', 20) + ",OBR,"},
        // A double quote means nothing to REFRESH.
        {"TAB \"x,y\"", {"TAB \"x", "y\""}, ""},
    };
    // A comma is appended to the list, and after each item at most 100 characters of the rest are
    // kept. For SKS followed by 98 A and ,OBR, the rest is 103 characters, so 98 A and ,O stay and
    // BR, goes to cutOff.
    for (const auto& c : cases) {
        const RefreshItems split = refreshItems(c.list);
        // An empty list still gives one empty item, a trailing comma adds none, and two commas in
        // a row give an empty item.
        EXPECT_EQ(split.items, c.items) << c.list;
        EXPECT_EQ(split.cutOff, c.cutOff) << c.list;
    }
}

TEST(RefreshItems, CountsCharactersNotBytesInTheCut) {
    std::string letters;
    // In bytes the 96 letters alone would be 192, far past the cut; counted as characters, only
    // the appended comma is dropped.
    for (int i = 0; i < 96; ++i) {
        letters += "Č";
    }
    // 96 letters and ",OBR," are 101 characters: the cut takes only the last comma.
    EXPECT_EQ(refreshItems("SKS," + letters + ",OBR").items, (Items{"SKS", letters, "OBR"}));
}

TEST(PrepareItems, SplitsAListWithoutDoubleQuotesLikeRefresh) {
    const struct {
        std::string list;
        Items items;
    } cases[] = {
        {"SKS,OBR,Tabela", {"SKS", "OBR", "Tabela"}},
        {"PARAM", {"PARAM"}},
        {" GRUPE , PALETE ,", {"GRUPE", "PALETE"}},
        {"SKS," + repeated('A', 98) + ",OBR", {"SKS", repeated('A', 98), "O"}},
    };
    for (const auto& c : cases) {
        Items items;
        // Without a quote every item is its own table with no filter.
        for (const PrepareItem& item : prepareItems(c.list).items) {
            items.push_back(item.item);
            EXPECT_EQ(item.general.tableName, item.item);
            EXPECT_EQ(item.general.filter, "");
        }
        EXPECT_EQ(items, c.items) << c.list;
    }
}

TEST(PrepareItems, AListWithADoubleQuoteIsOneTableWithItsFilter) {
    const struct {
        std::string list;
        std::string tableName;
        std::string filter;
        bool unclosed;
        std::string afterFilter;
    } cases[] = {
        {"Ka000hed \"Sifra000 > 10 and Opis like 'Č%'\"", "Ka000hed",
         "Sifra000 > 10 and Opis like 'Č%'", false, ""},
        {" Ka000hed  \"  stat_000 = 'A'  \" ", "Ka000hed", "stat_000 = 'A'", false, ""},
        // A second item becomes part of the table name, or is lost after the filter; the
        // lost text is kept for the runner to report.
        {"SKS,Ka000hed \"a = 1\"", "SKS,Ka000hed", "a = 1", false, ""},
        {"Ka000hed \"a = 1\",SKS", "Ka000hed", "a = 1", false, ",SKS"},
        {"Ka000hed \"a = 1", "Ka000hed", "", true, ""},
    };
    for (const auto& c : cases) {
        // The table name is the trimmed text before the first quote, and the filter is trimmed
        // inside the quotes. Anything after the closing quote lands in afterFilter. An unclosed
        // quote sets filterUnclosed and leaves the filter empty.
        const std::vector<PrepareItem> items = prepareItems(c.list).items;
        ASSERT_EQ(items.size(), 1u) << c.list;
        EXPECT_EQ(items[0].item, c.list);
        EXPECT_EQ(items[0].general.tableName, c.tableName) << c.list;
        EXPECT_EQ(items[0].general.filter, c.filter) << c.list;
        EXPECT_EQ(items[0].general.filterUnclosed, c.unclosed) << c.list;
        EXPECT_EQ(items[0].general.afterFilter, c.afterFilter) << c.list;
    }
}

TEST(SplitGeneralExportItem, TakesAFilterOnlyWhenItsClosingQuoteIsWithin500Characters) {
    // With 499 x the closing quote is the 500th character after the opening one and still counts;
    // with 500 x it is the 501st, and the filter is dropped.
    const std::string within = repeated('x', 499);
    const std::string beyond = repeated('x', 500);
    const struct {
        std::string item;
        std::string tableName;
        std::string filter;
    } cases[] = {
        {"  Tabela  ", "Tabela", ""},
        {"Tabela\"" + within + "\"", "Tabela", within},
        {"Tabela\"" + beyond + "\"", "Tabela", ""},  // filterUnclosed
        {"\"a = 1\"", "", "a = 1"},
        {"Tabela \"\"", "Tabela", ""},
    };
    for (const auto& c : cases) {
        const GeneralExportItem general = splitGeneralExportItem(c.item);
        EXPECT_EQ(general.tableName, c.tableName) << c.item;
        EXPECT_EQ(general.filter, c.filter) << c.item;
    }
}

TEST(SqlStatementOf, DropsTheFirstAndTheLastCharacter) {
    const struct {
        std::string argument;
        std::string statement;
    } cases[] = {
        {"\"update vork.ka000hed set opis = 'X'\"", "update vork.ka000hed set opis = 'X'"},
        {"'delete from vork.ka000hed'", "delete from vork.ka000hed"},
        {"„select 'č' from dual”", "select 'č' from dual"},
        {"''", ""},
        {"'", ""},
        {"", ""},
    };
    // Removing the first and last characters, not bytes, keeps the multi-byte typographic quotes
    // from leaving stray bytes; one character or none gives an empty statement.
    for (const auto& c : cases) {
        EXPECT_EQ(sqlStatementOf(c.argument), c.statement) << c.argument;
    }
}

}  // namespace
}  // namespace zut::script
