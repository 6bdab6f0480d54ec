// The import's check of its DBF against the structure: a DBF made for another structure is
// refused before the first row, naming the file, the field, what was found and what was
// expected; a DBF that fits is imported.
#include "general/dbf_structure_check.h"

#include <gtest/gtest.h>

#include "error/zut_error.h"
#include "general_import_fixture.h"

namespace zut::general {
namespace {

// fieldNeed gives the DBF type letters a column accepts and the least field length: a DATE
// declared as 10 still needs 19, room for its time, and CLOB and LONG accept only M with a need of
// 0, while VARCHAR2, CHAR and MEMO also take M.
TEST(FieldNeed, EachColumnTypeNeedsTheFieldTheExportMakesForIt) {
    struct Case {
        const char* type;
        int length;
        int decimals;
        const char* letters;
        int need;
    };
    const Case cases[] = {
        {"INTEGER", 10, 0, "CN", 10}, {"NUMBER", 9, 2, "CN", 9},     {"DATE", 19, 0, "C", 19},
        {"DATE", 10, 0, "C", 19},     {"VARCHAR2", 60, 0, "CM", 60}, {"CHAR", 1, 0, "CM", 1},
        {"MEMO", 10, 0, "CM", 10},    {"CLOB", 4000, 0, "M", 0},     {"LONG", 0, 0, "M", 0},
    };
    for (const Case& c : cases) {
        app::tipKolone column;
        column.imePolja = "X";
        column.tipPolja = c.type;
        column.dolzina = c.length;
        column.decMest = c.decimals;
        const FieldNeed need = fieldNeed(column);
        EXPECT_EQ(need.letters, c.letters) << c.type << " " << c.length;
        EXPECT_EQ(need.length, c.need) << c.type << " " << c.length;
    }
}

class DbfStructureCheck : public GeneralImportFixture {
  protected:
    void SetUp() override {
        GeneralImportFixture::SetUp();
        // The structure declares CENA as NUMBER 9,2 while the table has number(8,2); the messages
        // below quote 9,2, so the check measures against the structure file, not the database
        // column.
        sql("create table vork.zt_cena (code varchar2(10) primary key, cena number(8,2), "
            "datum date, opis clob)");
        structure("ZT_CENA.str", {"TABELA=VORK.ZT_CENA", "KLJUC=CODE VARCHAR2", "STRUKTURA",
                                  "CODE,,VARCHAR2,10,,,,", "CENA,U,NUMBER,9,2,,,",
                                  "DATUM,U,DATE,19,,,,", "OPIS,U,MEMO,10,,,,"});
    }
};

// Each case swaps the fields after POPRAVI and CODE; the import must throw DamagedInput naming the
// file, the structure's table and every problem joined by "; ", with the place on the first
// problem's field, and leave the table empty, the DBF closed and the import button enabled.
TEST_F(DbfStructureCheck, ADbfThatDoesNotFitTheStructureIsRefusedBeforeTheFirstRow) {
    struct Case {
        const char* what;
        std::vector<std::string> fields;  // after POPRAVI and CODE
        std::string problems;
        const char* field;
    };
    // In the two-problem case a D field is refused for DATE as well, since a DATE column needs C,
    // and the place still names CENA because it comes first.
    const std::vector<Case> cases = {
        {"a field missing", {"CENA=C9", "OPIS=M"}, "polje DATUM manjka", "DATUM"},
        {"a field renamed",
         {"CENA=C9", "DAT=C19", "OPIS=M"},
         "polje DATUM manjka; polja DBF brez kolone: DAT",
         "DATUM"},
        {"a number too short",
         {"CENA=C6", "DATUM=C19", "OPIS=M"},
         "polje CENA je C 6, kolona NUMBER 9,2 potrebuje vsaj 9 znakov",
         "CENA"},
        {"a date without room for its time",
         {"CENA=C9", "DATUM=C10", "OPIS=M"},
         "polje DATUM je C 10, kolona DATE 19 potrebuje vsaj 19 znakov",
         "DATUM"},
        {"a number in a date field",
         {"CENA=D", "DATUM=C19", "OPIS=M"},
         "polje CENA je D 8, kolona NUMBER 9,2 potrebuje C ali N",
         "CENA"},
        {"a number in a logical field and a date in a date field",
         {"CENA=L", "DATUM=D", "OPIS=M"},
         "polje CENA je L 1, kolona NUMBER 9,2 potrebuje C ali N; polje DATUM je D 8, kolona "
         "DATE 19 potrebuje C",
         "CENA"},
        {"a large text in a logical field",
         {"CENA=C9", "DATUM=C19", "OPIS=L"},
         "polje OPIS je L 1, kolona MEMO 10 potrebuje C ali M",
         "OPIS"},
    };
    const std::string file = dir_.file("ZT_CENA.DBF");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> fields = {"POPRAVI=C1", "CODE=C10"};
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        // The single row gives POPRAVI '*' and CODE 'A' and leaves the rest blank, so only the
        // field layout can cause the refusal.
        dbf("ZT_CENA.DBF", fields, {{"*", "A"}});
        try {
            btOsSplosnoClick(app_);
            ADD_FAILURE() << "imported";
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
            EXPECT_EQ(std::string(e.what()),
                      "DBF " + file + " se ne ujema s strukturo VORK.ZT_CENA: " + c.problems);
            EXPECT_EQ(e.place().file, file);
            EXPECT_EQ(e.place().field, c.field);
        }
        // No row reaches the table, so the check runs before the row loop rather than on the first
        // row.
        EXPECT_EQ(query("select count(*) from vork.zt_cena"), (std::vector<std::string>{"0"}));
        EXPECT_FALSE(app_.taDBF.Active());
        EXPECT_TRUE(app_.pages().tabOsSplosno.btOsSplosnoEnabled);
    }
}

// C12 for a VARCHAR2(10) key, N9 for NUMBER 9,2 and C20 for MEMO 10 all pass, and 1.50 arrives as
// 1.5; a CODE field of C8 then fails and the count stays at the one earlier row.
TEST_F(DbfStructureCheck, ADbfThatFitsIsImportedAndACodeFieldShorterThanItsColumnIsNot) {
    // Longer fields, a numeric field for the number and a character field for the large text
    // all hold their columns.
    dbf("ZT_CENA.DBF", {"POPRAVI=C1", "CODE=C12", "CENA=N9", "DATUM=C19", "OPIS=C20"},
        {{"*", "A", "1.50", "01.02.2024", "Opis"}});
    btOsSplosnoClick(app_);
    EXPECT_EQ(query("select code, cena, to_char(datum,'DD.MM.YYYY') from vork.zt_cena"),
              (std::vector<std::string>{"A|1.5|01.02.2024"}));

    dbf("ZT_CENA.DBF", {"POPRAVI=C1", "CODE=C8", "CENA=C9", "DATUM=C19", "OPIS=M"},
        {{"*", "B", "2", "02.02.2024", ""}});
    EXPECT_THROW(btOsSplosnoClick(app_), ZutError);
    EXPECT_EQ(query("select count(*) from vork.zt_cena"), (std::vector<std::string>{"1"}));
}

TEST_F(DbfStructureCheck, AMemoPointerPastTheMemoFilesEndIsRefusedBeforeTheFirstRow) {
    // The second row's memo text would be read from block 7 of a memo file of one block: it
    // must not arrive as an empty text while the first row is already written.
    dbf("ZT_CENA.DBF", {"POPRAVI=C1", "CODE=C10", "CENA=C9", "DATUM=C19", "OPIS=M"},
        {{"*", "A", "1", "01.02.2024", ""}, {"*", "B", "2", "01.02.2024", "7"}});
    try {
        btOsSplosnoClick(app_);
        ADD_FAILURE() << "imported";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
        // Records count from 1: the place points at the second row's OPIS, and the empty table
        // shows the valid first row was held back too.
        EXPECT_EQ(e.place().record, 2);
        EXPECT_EQ(e.place().field, "OPIS");
    }
    EXPECT_EQ(query("select count(*) from vork.zt_cena"), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(app_.taDBF.Active());
}

}  // namespace
}  // namespace zut::general
