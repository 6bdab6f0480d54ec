// The pieces every fixed family shares: the filter conditions, the index of a detail file,
// the fields of a DBF file and the log lines.
#include <gtest/gtest.h>

#include "db/oracle_session.h"
#include "db/value_text.h"
#include "dbf/txbase.h"
#include "families/dbf_fields.h"
#include "families/detail_groups.h"
#include "families/family_preparation.h"
#include "families/family_refresh.h"
#include "support/temp_dir.h"

namespace zut::families {
namespace {

// likeCondition gives one like test per comma item, each trimmed, and drops empty items (the
// trailing comma). Quotes are doubled, so an item such as "x' or '1'='1" stays inside its own
// literal.
TEST(FamilyFilters, ALikeListGivesOneConditionPerItemAndNoItemLeavesItsQuotes) {
    const struct {
        const char* filter;
        const char* condition;
    } cases[] = {
        {"Z%,P1%,G34", "(sifra000 like 'Z%' or sifra000 like 'P1%' or sifra000 like 'G34')"},
        {" Z% , P1%,G34 ", "(sifra000 like 'Z%' or sifra000 like 'P1%' or sifra000 like 'G34')"},
        {"%", "(sifra000 like '%')"},
        {"Z%,", "(sifra000 like 'Z%')"},
        {"KRAJ'S", "(sifra000 like 'KRAJ''S')"},
        {"x' or '1'='1", "(sifra000 like 'x'' or ''1''=''1')"},
    };
    // The failing filter is printed with the mismatch.
    for (const auto& c : cases) {
        EXPECT_EQ(likeCondition("sifra000", c.filter), c.condition) << c.filter;
    }
}

// idList gives an empty list for "%" and for blanks. It trims each item ("41 " passes) and
// refuses, as a Usage error mentioning Filter, an empty item, a separator other than ',', a blank
// inside a number or any non-digit.
TEST(FamilyFilters, AnIdListTakesWholeNumbersOnly) {
    EXPECT_EQ(idList("%"), std::vector<std::string>{});
    EXPECT_EQ(idList("  "), std::vector<std::string>{});
    EXPECT_EQ(idList("40, 41 ,42"), (std::vector<std::string>{"40", "41", "42"}));
    for (const char* bad : {"40,x", "40,,41", "1) or (1=1", "40;41", "4 0"}) {
        try {
            idList(bad);
            ADD_FAILURE() << bad;
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Usage) << bad;
            EXPECT_NE(std::string(e.what()).find("Filter"), std::string::npos);
        }
    }
}

// Each test builds KA901RAT.DBF in its own temporary directory with three character fields.
class DetailFile : public ::testing::Test {
  protected:
    // A detail file whose rows carry these header keys, in this order.
    void make(const std::vector<std::string>& keys) {
        // POPRAVI, SIFRA900 and ORDIN901 are given as name=type-and-width specs: one, eleven and
        // seven characters.
        table_.DBFCreate(path_, {"POPRAVI=C1", "SIFRA900=C11", "ORDIN901=C7"});
        table_.SetFilename(path_);
        table_.Open();
        int order = 0;
        for (const std::string& key : keys) {
            table_.AppendBlank();
            table_.PutFieldByName("SIFRA900", key);
            // ORDIN901 counts 1, 2, 3… in append order, so a record's number equals its ORDIN901.
            table_.PutFieldByName("ORDIN901", std::to_string(++order));
            table_.Post();
        }
    }

    testing::TempDir dir_;
    std::string path_ = dir_.file("KA901RAT.DBF");
    dbf::TXBase table_;
};

// Keys 2,3,3,2,3,7 sit at records 1–6. Header 2 gets records 1 and 4, and header 3 gets 2, 3 and 5
// across the split. Header 1 gets none, and record 6 is reported as never asked for.
TEST_F(DetailFile, EveryHeaderFindsItsGroupWhereverItStands) {
    // Header 1 has no rows; header 3's rows are split by a row of header 2.
    make({"2", "3", "3", "2", "3", "7"});
    DetailGroups groups(table_, "SIFRA900");
    EXPECT_TRUE(groups.poisciSkupino("1").empty());
    EXPECT_EQ(groups.poisciSkupino("2"), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(groups.poisciSkupino("3"), (std::vector<std::uint32_t>{2, 3, 5}));
    // The row of header 7, which the run never asked for, is told.
    EXPECT_EQ(groups.notAskedFor(), (std::vector<std::uint32_t>{6}));
}

// DbfFields checks the named fields when it is built. DESC_901 is absent, so the error carries
// that field and the file name.
TEST_F(DetailFile, AFileWithoutAFieldTheRunReadsIsRefusedWithItsName) {
    make({"1"});
    try {
        DbfFields fields(table_, {"SIFRA900", "DESC_901"});
        ADD_FAILURE();
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
        EXPECT_EQ(e.place().field, "DESC_901");
        EXPECT_NE(std::string(e.what()).find("KA901RAT.DBF"), std::string::npos);
    }
}

// Record 2's key "12a" cannot be set into the variable, whose type was declared as 3. The error
// carries record 2, field SIFRA900 and the value.
TEST_F(DetailFile, AValueAnIntegerVariableCannotTakeIsToldWithItsPlace) {
    make({"1", "12a"});
    DbfFields fields(table_, {"SIFRA900", "ORDIN901"});
    // Setting a variable needs no logon: the variable's type turns the text.
    db::TOracleSession session(nullptr);
    db::TOracleStatement statement(session);
    statement.DeclareVariable("sifra900", 3);
    table_.GotoRecord(1);
    fields.nastaviIzDBF(statement, "sifra900");
    EXPECT_EQ(db::valueAsInteger(statement.GetVariable("sifra900")), 1);
    table_.GotoRecord(2);
    try {
        fields.nastaviIzDBF(statement, "sifra900");
        ADD_FAILURE();
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
        EXPECT_EQ(e.place().record, 2);
        EXPECT_EQ(e.place().field, "SIFRA900");
        EXPECT_EQ(e.place().value, "12a");
    }
    // wholeNumber trims blanks (" 12 " gives 12) and refuses trailing letters, placing the error
    // with ORDIN901.
    EXPECT_THROW(wholeNumber("12a", fields.place("ORDIN901")), ZutError);
    EXPECT_EQ(wholeNumber(" 12 ", fields.place("ORDIN901")), 12);
}

// Counters are strings the page shows, and zero stays empty. Building a TableCounters clears its
// strings, as err2's old text shows.
TEST(FamilyLog, TheFirstTableFollowsTheDateAndEveryOtherStandsBelowIt) {
    std::string st1, ins1, upd1, err1, st2, ins2, upd2, err2 = "old";
    TableCounters headers("KA000HED", st1, ins1, upd1, err1);
    TableCounters values("KG000SS0", st2, ins2, upd2, err2);
    EXPECT_EQ(err2, "");
    headers.novih.add();
    values.changed.add();
    values.changed.add();
    values.errors.add();
    // The second line is indented 21 blanks, the width of the date and "  REFRESH: ", so its table
    // stands under the first.
    EXPECT_EQ(familyLogLines("13.12.2026", "VORK", {&headers, &values}),
              (std::vector<std::string>{
                  "13.12.2026  REFRESH: VORK  VORK.KA000HED  INS:1  UPD:  ERR:",
                  "                     VORK  VORK.KG000SS0  INS:  UPD:2  ERR:1"}));
    // A table whose rows are never updated has no UPD: part.
    std::string st3, ins3, err3;
    // The three-string constructor makes a table with no update counter, so its log part has no
    // UPD: field.
    TableCounters extended("PR207EXT", st3, ins3, err3);
    extended.novih.add();
    EXPECT_EQ(extended.logPart(), "  VORK.PR207EXT  INS:1  ERR:");
}

}  // namespace
}  // namespace zut::families
