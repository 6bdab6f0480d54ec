// A DBF value that does not read as its column's type refuses its row, as the database
// refuses a statement: the run counts it, names it in the result file and goes on to the next
// row, and ends with its log line and history row.
#include <gtest/gtest.h>

#include "support/log_lines.h"
#include "general/general_import.h"
#include "general_import_fixture.h"

namespace zut::general {
namespace {

class RefusedRow : public GeneralImportFixture {
  protected:
    void SetUp() override {
        GeneralImportFixture::SetUp();
        app::RunState& s = app_.state();
        s.pAutomatika = true;
        s.p_zutShrani = true;
        s.currUser = "VORK";
    }
};

TEST_F(RefusedRow, ATextInANumberColumnRefusesItsRowAndTheRunGoesOn) {
    sql("create table vork.zt_cena (code varchar2(10) primary key, cena number(8,2))");
    structure("ZT_CENA.str", {"TABELA=VORK.ZT_CENA", "KLJUC=CODE VARCHAR2", "STRUKTURA",
                              "CODE,,VARCHAR2,10,,,,", "CENA,U,NUMBER,9,2,,,"});
    dbf("ZT_CENA.DBF", {"POPRAVI=C1", "CODE=C10", "CENA=C9"},
        {{"*", "A", "1.50"}, {"*", "B", "abc"}, {"*", "C", "2.25"}});
    btOsSplosnoClick(app_);
    EXPECT_EQ(query("select code, cena from vork.zt_cena order by code"),
              (std::vector<std::string>{"A|1.5", "C|2.25"}));
    const app::GeneralImportPageState& page = app_.pages().tabOsSplosno;
    EXPECT_EQ(page.edOsSplStevec, "3");
    EXPECT_EQ(page.edOsSplInsert, "2");
    EXPECT_EQ(page.edOsSplError, "1");
    EXPECT_EQ(fileLines("rezultati/ZT_CENA.rez"),
              (std::vector<std::string>{
                  "TABELA :VORK.ZT_CENA", "NOVO:  CODE  A",
                  "NAPAKA: VORK.ZT_CENA  'abc' is not a valid floating point value (datoteka " +
                      dir_.file("ZT_CENA.DBF") + ", zapis 2, polje CENA, vrednost 'abc')",
                  "NOVO:  CODE  C"}));
    const std::vector<std::string> log = testing::withoutStartLines(fileLines("OLMA_SYS.LOG"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("  REFRESH: VORK  VORK.ZT_CENA  INS:2  UPD:  ERR:1"), std::string::npos)
        << log[0];
    EXPECT_EQ(query("select vrstazut, napakezut from olma_util.olma_zut"),
              (std::vector<std::string>{"VORK.ZT_CENA|D"}));
}

TEST_F(RefusedRow, AskedWhetherToGoOnWithTheRecordFieldAndValueNamed) {
    sql("create table vork.zt_cena (code varchar2(10) primary key, cena number(8,2))");
    structure("ZT_CENA.str", {"TABELA=VORK.ZT_CENA", "KLJUC=CODE VARCHAR2", "STRUKTURA",
                              "CODE,,VARCHAR2,10,,,,", "CENA,U,NUMBER,9,2,,,"});
    dbf("ZT_CENA.DBF", {"POPRAVI=C1", "CODE=C10", "CENA=C9"}, {{"*", "A", "x"}, {"*", "B", "1"}});
    app_.state().pAutomatika = false;
    port_.answers = {app::kNe};
    btOsSplosnoClick(app_);
    ASSERT_EQ(port_.questions.size(), 2u);  // the refused row, then the offer of the result
    EXPECT_EQ(port_.questions[0],
              "NAPAKA \r\n\r\n\r\n'x' is not a valid floating point value "
              "(datoteka " +
                  dir_.file("ZT_CENA.DBF") +
                  ", zapis 1, polje CENA, vrednost 'x')\r\n\r\nNADALJEVANJE?");
    EXPECT_EQ(query("select count(*) from vork.zt_cena"), (std::vector<std::string>{"0"}));
}

// Keys and dates that the database or the runtime cannot read: each refuses the middle row of
// three, and the other two arrive.
struct UnreadableCase {
    const char* what;
    const char* table;  // create table text
    std::vector<std::string> structure;
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> records;
    std::string refusal;  // the text of the result file's refusal line after "NAPAKA: "
};

TEST_F(RefusedRow, KeysAndDatesThatDoNotReadRefuseTheirRowOnly) {
    const std::string dbfFile = dir_.file("ZT_X.DBF");
    const std::vector<UnreadableCase> cases = {
        {"a number key with letters",
         "create table vork.zt_x (st number(10) primary key, naziv varchar2(10))",
         {"TABELA=VORK.ZT_X", "KLJUC=ST NUMBER", "STRUKTURA", "ST,,VARCHAR2,10,,,,",
          "NAZIV,U,VARCHAR2,10,,,,"},
         {"POPRAVI=C1", "ST=C10", "NAZIV=C10"},
         {{"*", "1", "Ena"}, {"*", "x1", "Dve"}, {"*", "3", "Tri"}},
         "VORK.ZT_X  ST (x1) 'x1' is not a valid integer value (datoteka " + dbfFile +
             ", zapis 2, polje ST, vrednost 'x1')"},
        {"a date key with a time of day",
         "create table vork.zt_x (dan date primary key, naziv varchar2(10))",
         {"TABELA=VORK.ZT_X", "KLJUC=DAN DATE", "STRUKTURA", "DAN,,DATE,19,,,,",
          "NAZIV,U,VARCHAR2,10,,,,"},
         {"POPRAVI=C1", "DAN=C19", "NAZIV=C10"},
         {{"*", "01.02.2024", "Ena"},
          {"*", "02.02.2024 10:30:00", "Dve"},
          {"*", "03.02.2024", "Tri"}},
         "VORK.ZT_X  DAN (02.02.2024 10:30:00) ORA-"},
        {"a date that is none",
         "create table vork.zt_x (code varchar2(10) primary key, dan date)",
         {"TABELA=VORK.ZT_X", "KLJUC=CODE VARCHAR2", "STRUKTURA", "CODE,,VARCHAR2,10,,,,",
          "DAN,U,DATE,19,,,,"},
         {"POPRAVI=C1", "CODE=C10", "DAN=C19"},
         {{"*", "A", "01.02.2024"}, {"*", "B", "31.02.20x4"}, {"*", "C", "03.02.2024"}},
         "VORK.ZT_X  CODE (B) ORA-"},
    };
    sql("create table vork.zt_x (a number)");
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        sql("drop table vork.zt_x");
        sql(c.table);
        structure("ZT_X.str", c.structure);
        dbf("ZT_X.DBF", c.fields, c.records);
        btOsSplosnoClick(app_);
        EXPECT_EQ(query("select count(*) from vork.zt_x"), (std::vector<std::string>{"2"}));
        EXPECT_EQ(app_.pages().tabOsSplosno.edOsSplError, "1");
        std::vector<std::string> refusals;
        for (const std::string& line : fileLines("rezultati/ZT_X.rez")) {
            if (line.rfind("NAPAKA: ", 0) == 0) {
                refusals.push_back(line);
            }
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].rfind("NAPAKA: " + c.refusal, 0), 0u) << refusals[0];
        EXPECT_NE(refusals[0].find("zapis 2"), std::string::npos) << refusals[0];
    }
}

}  // namespace
}  // namespace zut::general
