// The import as a person runs it from its page (questions asked, result offered), and the
// parts that unattended runs cannot show: master look-ups and numbering at their edges.
#include "general/general_import.h"

#include <gtest/gtest.h>

#include "db/database_error.h"
#include "error/zut_error.h"
#include "general/dbf_open.h"
#include "general/master_lookup.h"
#include "general/numbering.h"
#include "general_import_fixture.h"

namespace zut::general {
namespace {

class GeneralImport : public GeneralImportFixture {};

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
    // Made for an older structure: the column NAZIV was called IME.
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "IME=C40", "SIFRA031=C10"},
        {{"*", "D", "Dora", "31"}});
    structure("AUTO=ID select nvl(max(id),0)+1 naslednji from vork.zt_oseba");
    app_.state().currTabela = "KA061GRP";  // a table with an audit trigger
    EXPECT_THROW(btOsSplosnoClick(app_), ZutError);
    EXPECT_EQ(query("select trigger_name||' '||status from dba_triggers "
                    "where table_name='KA061GRP'"),
              (std::vector<std::string>{"BTKA061GRP ENABLED"}));
    EXPECT_TRUE(app_.pages().tabOsSplosno.btOsSplosnoEnabled);
    EXPECT_FALSE(app_.pages().tabOsSplosno.btOsvPrekiniEnabled);
    EXPECT_FALSE(app_.taDBF.Active());
    EXPECT_FALSE(app_.taDBF1.Active());
    EXPECT_EQ(rows(), (std::vector<std::string>{"7:A:Ana:"}));
}

TEST_F(GeneralImport, TriggersSwitchedOffBeforeAFailingOneAreOnAgain) {
    app_.state().currReplikacija = true;
    // Listed after the table's audit trigger, and a name no ALTER TRIGGER takes.
    sql("insert into vork.zut_trigger (name, table_name, enabled) values ('ZZ NAPAKA', "
        "'KA061GRP', 1)");
    app_.osOracle.Commit();
    masters();
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "NAZIV=C40", "SIFRA031=C10"},
        {{"*", "D", "Dora", "31"}});
    structure("AUTO=ID select nvl(max(id),0)+1 naslednji from vork.zt_oseba");
    app_.state().currTabela = "KA061GRP";
    EXPECT_THROW(btOsSplosnoClick(app_), db::DatabaseError);
    EXPECT_EQ(query("select status from dba_triggers where trigger_name='BTKA061GRP'"),
              (std::vector<std::string>{"ENABLED"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"7:A:Ana:"}));
}

TEST_F(GeneralImport, AResultFolderThatCannotBeMadeEndsTheImportNamingItWithTheFilesClosed) {
    masters();
    dbf("ZT_OSEBA.DBF", {"POPRAVI=C1", "CODE=C10", "NAZIV=C40", "SIFRA031=C10"},
        {{"*", "D", "Dora", "31"}});
    structure("AUTO=ID select nvl(max(id),0)+1 naslednji from vork.zt_oseba");
    testing::writeBytes(dir_.file("rezultati"), "a file in the way");
    try {
        btOsSplosnoClick(app_);
        ADD_FAILURE() << "the import cannot go on without its result file";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_EQ(
            std::string(e.what()).rfind(
                "cannot create the result folder " + app_.state().currSaveDir + "rezultati\\: ", 0),
            0u)
            << e.what();
    }
    EXPECT_TRUE(app_.pages().tabOsSplosno.btOsSplosnoEnabled);
    EXPECT_FALSE(app_.pages().tabOsSplosno.btOsvPrekiniEnabled);
    EXPECT_FALSE(app_.taDBF1.Active());
    EXPECT_EQ(rows(), (std::vector<std::string>{"7:A:Ana:"}));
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
