// The import as a person runs it from its page (questions asked, result offered), and the
// parts that unattended runs cannot show: master look-ups and numbering at their edges.
#include "general/general_import.h"

#include <gtest/gtest.h>

#include "db/oracle_dataset.h"
#include "general/dbf_open.h"
#include "general/general_pages.h"
#include "general/master_lookup.h"
#include "general/numbering.h"
#include "structure_fixture.h"
#include "text/cp1250.h"

namespace zut::general {
namespace {

class GeneralImport : public StructureFixture {
  protected:
    void SetUp() override {
        StructureFixture::SetUp();
        sql("create table vork.zt_oseba (id number(10) primary key, code varchar2(10) not null,"
            " naziv varchar2(12) not null, sifra031 number(10))");
        sql("insert into vork.kr031org (sifra031, code_031, desc_031) values (500, 'KIR', "
            "'Kirurgija')");
        sql("insert into vork.zt_oseba values (7, 'A', 'Ana', null)");
        app_.osOracle.Commit();
    }

    // A DBF of the test directory with the fields and the records (values in field order).
    void dbf(const std::string& name, const std::vector<std::string>& fields,
             const std::vector<std::vector<std::string>>& records) {
        dbf::TXBase table;
        ASSERT_TRUE(table.DBFCreate(dir_.file(name), fields));
        table.SetFilename(dir_.file(name));
        table.Open();
        for (const auto& record : records) {
            table.AppendBlank();
            for (std::size_t i = 0; i < record.size(); ++i) {
                table.PutFieldByNumber(static_cast<int>(i) + 1, text::toCp1250(record[i]).bytes);
            }
            table.Post();
        }
        table.Close();
    }

    void structure(const std::string& autoLine) {
        writeLines("ZT_OSEBA.str", {"TABELA=VORK.ZT_OSEBA", "KLJUC=CODE VARCHAR2", autoLine,
                                    "STRUKTURA", "CODE,,VARCHAR2,10,,,,", "NAZIV,U,VARCHAR2,12,,,,",
                                    "SIFRA031,U,INTEGER,10,,,CODE_031,KR031ORG"});
        app_.pages().tabOsSplosno.edOsvFile = dir_.file("ZT_OSEBA.str");
        preberiStrukturo(app_);
    }

    std::vector<std::string> rows() {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL("select id||':'||code||':'||naziv||':'||sifra031 from vork.zt_oseba order by id");
        ds.Open();
        std::vector<std::string> out;
        for (; !ds.Eof(); ds.Next()) {
            out.push_back(ds.Field(0).AsString());
        }
        return out;
    }

    void masters() {
        dbf("KR031ORG.DBF", {"SIFRA031=C10", "CODE_031=C10"},
            {{"31", "KIR"}, {"32", "NIMA"}, {"31", "DRUGA"}});
    }
};

TEST_F(GeneralImport, AskedToGoOnAfterARefusedRowAndOfferedTheResultAtTheEnd) {
    masters();
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "NAZIV=C40", "SIFRA031=C10"},
        {{"*", "B", "", "31"},  // refused: a person needs a name
         {"*", "C", "Cene", "31"},
         {"*", "A", "Ana Nova", ""}});
    structure("AUTO=ID select nvl(max(id),0)+1 naslednji from vork.zt_oseba");
    port_.answers = {app::kDa, app::kDa};
    btOsSplosnoClick(app_);
    ASSERT_EQ(port_.questions.size(), 2u);
    EXPECT_NE(port_.questions[0].find("NAPAKA \r\nCODE (B) \r\n\r\nORA-"), std::string::npos)
        << port_.questions[0];
    EXPECT_NE(port_.questions[0].find("\r\n\r\nNADALJEVANJE?"), std::string::npos);
    EXPECT_EQ(port_.questions[1], "Konec osveževanja tabele VORK.ZT_OSEBA.       PREGLED?\r\n");
    EXPECT_EQ(port_.resultFiles.size(), 1u);
    // The refused row's number 8 went to the next new row; the master id 31 became 500.
    EXPECT_EQ(rows(), (std::vector<std::string>{"7:A:Ana Nova:", "8:C:Cene:500"}));
    const app::GeneralImportPageState& page = app_.pages().tabOsSplosno;
    EXPECT_EQ(page.edOsSplStevec, "3");
    EXPECT_EQ(page.edOsSplNovih, "2");
    EXPECT_EQ(page.edOsSplInsert, "1");
    EXPECT_EQ(page.edOsSplUpdate, "1");
    EXPECT_EQ(page.edOsSplError, "1");
    EXPECT_TRUE(page.btOsSplosnoEnabled);
    EXPECT_FALSE(page.btOsvPrekiniEnabled);
}

TEST_F(GeneralImport, NoAfterARefusedRowEndsTheRunThere) {
    masters();
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "NAZIV=C40", "SIFRA031=C10"},
        {{"*", "B", "", ""}, {"*", "C", "Cene", ""}});
    structure("AUTO=ID select nvl(max(id),0)+1 naslednji from vork.zt_oseba");
    port_.answers = {app::kNe, app::kNe};
    btOsSplosnoClick(app_);
    EXPECT_EQ(app_.pages().tabOsSplosno.edOsSplStevec, "1");
    EXPECT_EQ(rows(), (std::vector<std::string>{"7:A:Ana:"}));
}

TEST_F(GeneralImport, TriggersAreOnAgainWhenAnErrorEndsTheImport) {
    app_.state().currReplikacija = true;
    masters();
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "NAZIV=C40", "SIFRA031=C10"},
        {{"*", "D", "Dora", "31"}});
    sql("create table vork.zt_stevilka (st number(10) primary key, naziv varchar2(10))");
    writeLines("ZT_STEVILKA.str", {"TABELA=VORK.ZT_STEVILKA", "KLJUC=ST NUMBER", "STRUKTURA",
                                   "ST,,INTEGER,10,,,,", "NAZIV,U,VARCHAR2,10,,,,"});
    dbf("ZT_STEVILKA.DBF", {"POPRAVI=C1", "ST=C10", "NAZIV=C10"}, {{"*", "x1", "Ena"}});
    app_.pages().tabOsSplosno.edOsvFile = dir_.file("ZT_STEVILKA.str");
    preberiStrukturo(app_);
    app_.state().currTabela = "KA061GRP";  // a table with an audit trigger
    try {
        btOsSplosnoClick(app_);
        ADD_FAILURE() << "a key that is no number ends the import";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
    db::TOracleDataSet ds(app_.osOracle);
    ds.SetSQL("select status from dba_triggers where table_name='KA061GRP'");
    ds.Open();
    ASSERT_FALSE(ds.Eof());
    EXPECT_EQ(ds.Field(0).AsString(), "ENABLED");
    EXPECT_TRUE(app_.pages().tabOsSplosno.btOsSplosnoEnabled);
    EXPECT_FALSE(app_.taDBF.Active());
}

TEST_F(GeneralImport, RowsWithCharKeysAreFoundOnTheNextRunAndUpdatedInPlace) {
    // The second key is longer than the 17 blanks the padding once stopped at.
    sql("create table vork.zt_char (code char(10), dolga char(30), naziv char(12),"
        " primary key (code, dolga))");
    writeLines("ZT_CHAR.str", {"TABELA=VORK.ZT_CHAR", "KLJUC=CODE CHAR,DOLGA CHAR", "STRUKTURA",
                               "CODE,,CHAR,10,,,,", "DOLGA,,CHAR,30,,,,", "NAZIV,U,CHAR,12,,,,"});
    const std::vector<std::string> fields{"POPRAVI=C1", "CODE=C10", "DOLGA=C30", "NAZIV=C12"};
    app_.pages().tabOsSplosno.edOsvFile = dir_.file("ZT_CHAR.str");
    preberiStrukturo(app_);
    const app::GeneralImportPageState& page = app_.pages().tabOsSplosno;

    dbf("ZT_CHAR.DBF", fields, {{"*", "AB", "Dolga koda", "Ana"}, {"*", "CD", "Druga", "Cene"}});
    port_.answers = {app::kNe};
    btOsSplosnoClick(app_);
    EXPECT_EQ(page.edOsSplInsert, "2");

    dbf("ZT_CHAR.DBF", fields, {{"*", "AB", "Dolga koda", "Ana"}, {"*", "CD", "Druga", "Cena"}});
    port_.answers = {app::kNe};
    btOsSplosnoClick(app_);
    EXPECT_EQ(page.edOsSplStevec, "2");
    EXPECT_EQ(page.edOsSplNovih, "");
    EXPECT_EQ(page.edOsSplInsert, "");
    EXPECT_EQ(page.edOsSplPopr, "1");  // only the changed name, not the blanks of Ana's
    EXPECT_EQ(page.edOsSplUpdate, "1");
    EXPECT_EQ(page.edOsSplError, "");
    db::TOracleDataSet ds(app_.osOracle);
    ds.SetSQL("select code || '|' || naziv || '|' from vork.zt_char order by code");
    ds.Open();
    std::vector<std::string> stored;
    for (; !ds.Eof(); ds.Next()) {
        stored.push_back(ds.Field(0).AsString());
    }
    EXPECT_EQ(stored,
              (std::vector<std::string>{"AB        |Ana         |", "CD        |Cena        |"}));
}

TEST_F(GeneralImport, WithoutAStructureFileOnlyAsksForOne) {
    btOsSplosnoClick(app_);
    EXPECT_EQ(port_.messages, (std::vector<std::string>{"Izberi strukturno datoteko"}));
}

TEST_F(GeneralImport, MasterLookupFindsTheFirstRecordOfAValueAndFailsOnMissingCodes) {
    masters();
    dbf::TXBase table;
    db::TOracleDataSet query(app_.osOracle);
    query.SetSQL("select SIFRA031 SIFRA from VORK.KR031ORG  where CODE_031 =:KODA");
    query.DeclareVariable("KODA", 5);
    ASSERT_TRUE(odpriDBF(table, app_.state().currSaveDir, "KR031ORG", "SIFRA031",
                         [](const std::string&) {}));
    MasterLookup lookup(table, query, "SIFRA031", "CODE_031");
    EXPECT_EQ(lookup.poisciSifro("31").sifra, "500");  // record 1 (KIR), not record 3
    EXPECT_FALSE(lookup.poisciSifro("31").failed);
    EXPECT_FALSE(lookup.poisciSifro("  ").failed);  // blank: no reference, no failure
    EXPECT_TRUE(lookup.poisciSifro("32").failed);   // the target lacks the code
    EXPECT_TRUE(lookup.poisciSifro("99").failed);   // the master DBF lacks the id
}

TEST_F(GeneralImport, NumberingStatementsOfNoKnownKindOrWithoutNumbersStopTheImport) {
    Numbering numbering;
    EXPECT_FALSE(numbering.prepare(app_, app_.quSeq, "ID", "SELECT 5 NASLEDNJI FROM DUAL"));
    EXPECT_EQ(port_.messages.back(),
              "Stavek za automatično številčenje mora vsebovati NEXTVAL,GETSEQUENCE ali MAX!");
    EXPECT_FALSE(numbering.prepare(app_, app_.quSeq, "ID", "SELECT MAX(NI) NASLEDNJI FROM DUAL"));
    EXPECT_EQ(
        port_.messages.back().rfind("Napaka v stavku za automatično šifriranje\r\n\r\nORA-", 0),
        0u);
    sql("create sequence vork.zt_seq start with 0 minvalue 0");
    ASSERT_TRUE(numbering.prepare(app_, app_.quSeq, "ID",
                                  "SELECT VORK.ZT_SEQ.NEXTVAL NASLEDNJI FROM DUAL"));
    EXPECT_FALSE(numbering.number(app_).has_value());
    EXPECT_TRUE(app_.state().pKonec);
    EXPECT_EQ(
        port_.messages.back(),
        " AUTOMATSKO ŠTEVILČENJE NE DELA !\r\n\r\nSELECT VORK.ZT_SEQ.NEXTVAL NASLEDNJI FROM DUAL");
}

}  // namespace
}  // namespace zut::general
