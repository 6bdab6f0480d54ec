// The general export as a person runs it from its page, and the way back through the import:
// values reach the DBF whole or are reported, long column names find their fields, and a
// failed export leaves the previous package as it was.
#include "general/general_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/script_runner.h"
#include "db/oracle_dataset.h"
#include "dbf/faulty_file_system.h"
#include "dbf/table_replacement.h"
#include "error/zut_error.h"
#include "general/general_import.h"
#include "general/general_pages.h"
#include "general/structure_builder.h"
#include "structure_fixture.h"
#include "text/cp1250.h"

namespace zut::general {
namespace {

namespace fs = std::filesystem;

class GeneralExport : public StructureFixture {
  protected:
    void SetUp() override {
        StructureFixture::SetUp();
        // Besides the structure fixture, the run's currDirLog points at the temporary directory,
        // ending in a slash.
        app_.state().currDirLog = dir_.path().string() + "/";
    }

    // The structure file and DBF of a VORK table as the general editor proposes them, the
    // columns of `left` left out.
    void build(const std::string& table, const std::vector<std::string>& left = {}) {
        // build drives the editor as a person would: owner VORK, then the table, which fills sgCol
        // with one row per column; saving must succeed, and the tests then read the DBF beside the
        // .str, so the editor leaves both.
        StructureBuilder builder(app_, StructureKind::General);
        builder.FormCreate();
        builder.state().cbUpor = "VORK";
        builder.cbUporExit();
        builder.state().cbTabele = table;
        builder.cbTabeleChange();
        // Row 0 of the grid is skipped; a column named in `left` loses both its PR and UPD marks.
        for (std::size_t row = 1; row < builder.state().sgCol.size(); ++row) {
            GridRow& cells = builder.state().sgCol[row];
            if (std::find(left.begin(), left.end(), cells[kKolona]) != left.end()) {
                setMark(cells[kPR], false);
                setMark(cells[kUPD], false);
            }
        }
        builder.btPripraviClick();
        // An ASSERT inside a helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(builder.btShraniClick(dir_.file(table + ".str")));
    }

    void exportTable(const std::string& table, const std::string& filter = "") {
        izberiStrukturoPriprava(app_, dir_.file(table + ".str"));
        // The filter is a where clause for the export; an empty one exports every row.
        app_.pages().tabPrSplosne.edSplosnoFilter = filter;
        btPrSplosnoClick(app_);
    }

    void importTable(const std::string& table) {
        izberiStrukturoOsvezevanje(app_, dir_.file(table + ".str"));
        btOsSplosnoClick(app_);
    }

    std::string value(const std::string& select) {
        db::TOracleDataSet ds(app_.osOracle);
        ds.SetSQL(select);
        ds.Open();
        return ds.Eof() ? "(no row)" : ds.Field(0).AsString();
    }

    // The text fields of a DBF's first record, trailing blanks kept, as Windows-1250 bytes.
    static std::vector<std::string> firstRecord(const std::string& path) {
        dbf::TXBase table;
        table.SetFilename(path);
        table.Open();
        std::vector<std::string> fields;
        table.GotoBOF();
        for (int i = 1; i <= table.FieldCount(); ++i) {
            fields.push_back(table.GetFieldByNumber(i));
        }
        return fields;
    }
};

// NAZIV_ODDELKA is 13 characters, so its field is NAZIV_ODDE; after the database value becomes
// Interna, importing the exported DBF writes Kirurgija back, so the import finds the column from
// the cut name.
TEST_F(GeneralExport, AColumnNameLongerThanAFieldNameTravelsWithItsValue) {
    sql("create table vork.zt_dolgo (code varchar2(10), naziv_oddelka varchar2(20))");
    sql("insert into vork.zt_dolgo values ('A', 'Kirurgija')");
    app_.osOracle.Commit();
    build("ZT_DOLGO");
    EXPECT_EQ(dbfFields(dir_.file("ZT_DOLGO.DBF")),
              (std::vector<std::string>{"POPRAVI=C1", "CODE=C10", "NAZIV_ODDE=C20"}));
    exportTable("ZT_DOLGO");
    EXPECT_EQ(firstRecord(dir_.file("ZT_DOLGO.DBF")),
              (std::vector<std::string>{"*", "A", "Kirurgija"}));

    sql("update vork.zt_dolgo set naziv_oddelka='Interna'");
    app_.osOracle.Commit();
    importTable("ZT_DOLGO");
    EXPECT_EQ(value("select naziv_oddelka from vork.zt_dolgo where code='A'"), "Kirurgija");
}

// Both columns cut to NAZIV_ODDE. Each editor kind throws a Usage error from btPripraviClick and
// stays on page 0 with nothing prepared; a structure written by hand with both is refused by
// export and import as DamagedInput naming the .str, and the DBF built without NAZIV_ODDELKA_B
// keeps its bytes.
TEST_F(GeneralExport, ColumnsThatWouldShareAFieldAreRefusedByEveryOneThatReadsTheStructure) {
    sql("create table vork.zt_dvojno (code varchar2(10), naziv_oddelka_a varchar2(20), "
        "naziv_oddelka_b varchar2(20))");
    app_.osOracle.Commit();
    const std::string both =
        "Koloni NAZIV_ODDELKA_A in NAZIV_ODDELKA_B tabele VORK.ZT_DVOJNO "
        "bi v DBF imeli isto polje NAZIV_ODDE";
    // The editors: nothing is built while both are marked; leaving one out is the way on.
    for (const StructureKind kind : {StructureKind::General, StructureKind::MasterDetail}) {
        StructureBuilder builder(app_, kind);
        builder.FormCreate();
        builder.state().cbUpor = "VORK";
        builder.cbUporChange();
        builder.cbUporExit();
        builder.state().cbTabele = "ZT_DVOJNO";
        builder.cbTabeleChange();
        try {
            builder.btPripraviClick();
            ADD_FAILURE() << "built";
        } catch (const ZutError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(both, 0), 0u) << e.what();
            EXPECT_EQ(e.kind(), ErrorKind::Usage);
        }
        EXPECT_EQ(builder.state().shownPage, 0);
        EXPECT_TRUE(builder.state().prAStr.empty());
    }
    build("ZT_DVOJNO", {"NAZIV_ODDELKA_B"});
    const std::string dbfBefore = testing::readBytes(dir_.file("ZT_DVOJNO.DBF"));
    // A structure file written by hand with both: the export and the import refuse it and
    // name the file.
    const std::string str =
        writeLines("ZT_DVOJNO.str", {"TABELA=VORK.ZT_DVOJNO", "KLJUC=CODE VARCHAR2", "STRUKTURA",
                                     "CODE,,VARCHAR2,10,,,,", "NAZIV_ODDELKA_A,U,VARCHAR2,20,,,,",
                                     "NAZIV_ODDELKA_B,U,VARCHAR2,20,,,,"});
    for (const bool exporting : {true, false}) {
        SCOPED_TRACE(exporting ? "export" : "import");
        try {
            if (exporting) {
                exportTable("ZT_DVOJNO");
            } else {
                importTable("ZT_DVOJNO");
            }
            ADD_FAILURE() << "not refused";
        } catch (const ZutError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(both, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(str), std::string::npos) << e.what();
            EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
        }
        EXPECT_EQ(testing::readBytes(dir_.file("ZT_DVOJNO.DBF")), dbfBefore);
    }
}

// Row A: -1234 fits ZNESEK C5 and -123.45 fits CENA C8, OPIS loses 25 of its 280 x's, and Žaba is
// written as is; row B's Жаба has 4 characters outside Windows-1250, written as '?'. Both land in
// ZT_MEJE_odrezano.txt, one line per value, and the single message gives the counts, the list's
// path and the first finding.
TEST_F(GeneralExport, ValuesThatDoNotFitAreCutOnlyWithAWordAndAListBesideTheDbf) {
    sql("create table vork.zt_meje (code varchar2(10), znesek number(4), cena number(5,2), "
        "opis varchar2(280), naziv varchar2(20))");
    const std::string longText(280, 'x');
    sql("insert into vork.zt_meje values ('A', -1234, -123.45, '" + longText + "', 'Žaba')");
    sql("insert into vork.zt_meje values ('B', 9999, 1.5, 'kratko', 'Жаба')");
    app_.osOracle.Commit();
    build("ZT_MEJE");
    // A number keeps room for its sign and its point; the text is held by the engine's limit.
    EXPECT_EQ(dbfFields(dir_.file("ZT_MEJE.DBF")),
              (std::vector<std::string>{"POPRAVI=C1", "CODE=C10", "ZNESEK=C5", "CENA=C8",
                                        "OPIS=C255", "NAZIV=C20"}));
    const std::string findings = dir_.file("ZT_MEJE_odrezano.txt");
    const std::string expectedFindings =
        "Vrednosti tabele " + dir_.file("ZT_MEJE.DBF") +
        ", ki niso prenesene v celoti:\r\n"
        "zapis 1 (CODE=A), kolona OPIS: 280 znakov, polje 255 - odrezano\r\n"
        "zapis 2 (CODE=B), kolona NAZIV: znaki U+0416 U+0430 U+0431 U+0430 niso v Windows-1250, "
        "zapisani so "
        "kot '?'\r\n";
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "unattended" : "from the page");
        app_.state().pAutomatika = unattended;
        // Cleared so each pass sees only the one message of its own export.
        port_.messages.clear();
        exportTable("ZT_MEJE");
        const std::vector<std::string> first = firstRecord(dir_.file("ZT_MEJE.DBF"));
        EXPECT_EQ(first[2], "-1234");
        EXPECT_EQ(first[3], "-123.45");
        EXPECT_EQ(first[4], std::string(255, 'x'));
        // The list is written in Windows-1250, so the expected text is converted before the bytes
        // are compared.
        EXPECT_EQ(testing::readBytes(findings), text::toCp1250(expectedFindings).bytes);
        ASSERT_EQ(port_.messages.size(), 1u);
        const std::string account =
            "Tabela " + dir_.file("ZT_MEJE.DBF") +
            ": 1 vrednosti je daljših od svojega polja in so odrezane; 4 "
            "znakov Windows-1250 ne more zapisati in so zapisani kot '?'; "
            "seznam je v datoteki " +
            findings + "\r\n" + "zapis 1 (CODE=A), kolona OPIS: 280 znakov, polje 255 - odrezano";
        // From the page the account follows PODATKI SO PRIPRAVLJENI and a blank line; an
        // unattended run starts with the account itself.
        EXPECT_EQ(port_.messages[0].rfind(
                      unattended ? account : "PODATKI SO PRIPRAVLJENI\r\n\r\n" + account, 0),
                  0u)
            << port_.messages[0];
    }
    // An export that cuts nothing leaves no list of an earlier one behind.
    exportTable("ZT_MEJE", "where code='C'");
    // No row has code C, so that export cuts nothing, and the earlier list must be gone.
    EXPECT_FALSE(fs::exists(findings));
}

// A first export leaves ZT_PAKET.DBF and .DBT with Prvi opis; after row B is added, each failing
// case must leave both files byte for byte, no replacement table or ZT_PAKET~.DBT behind, and
// taDBF closed.
TEST_F(GeneralExport, AFailedExportLeavesThePreviousPackageAsItWas) {
    sql("create table vork.zt_paket (code varchar2(10), opis clob)");
    sql("insert into vork.zt_paket values ('A', 'Prvi opis')");
    app_.osOracle.Commit();
    build("ZT_PAKET");
    exportTable("ZT_PAKET");
    const std::string dbf = testing::readBytes(dir_.file("ZT_PAKET.DBF"));
    const std::string dbt = testing::readBytes(dir_.file("ZT_PAKET.DBT"));
    ASSERT_NE(dbt.find("Prvi opis"), std::string::npos);
    sql("insert into vork.zt_paket values ('B', 'Drugi opis')");
    app_.osOracle.Commit();

    struct Case {
        const char* name;
        std::vector<std::string> structure;  // empty: the one built above
        std::string filter;
        bool heldByAnother = false;
        bool unreadable = false;  // the structure file is gone when a script asks for it
    };
    const std::vector<std::string> unknownColumn{"TABELA=VORK.ZT_PAKET", "KLJUC=CODE VARCHAR2",
                                                 "STRUKTURA", "CODE,,VARCHAR2,10,,,,",
                                                 "NI_KOLONE,U,VARCHAR2,10,,,,"};
    const Case cases[] = {
        {"a bad filter", {}, "where ni_kolone=1"},
        {"an unknown column", unknownColumn, ""},
        {"the DBF in use by another writer", {}, "", true},
        {"an unreadable structure file", {}, "", false, true},
    };
    // The registry supplies prepareGeneral, the entry a script run calls, which is how the case
    // with a removed structure file is reached.
    app::TransferRegistry transfers;
    registerGeneralTransfers(transfers);
    const std::string built = testing::readBytes(dir_.file("ZT_PAKET.str"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The structure file is restored or rewritten for each case, because an earlier case
        // replaced or removed it.
        if (c.structure.empty()) {
            testing::writeBytes(dir_.file("ZT_PAKET.str"), built);
        } else {
            writeLines("ZT_PAKET.str", c.structure);
        }
        // other is declared outside the if so that it stays open across the export, and it is
        // closed only afterward.
        dbf::TXBase other;
        if (c.heldByAnother) {
            other.SetFilename(dir_.file("ZT_PAKET.DBF"));
            other.Open();
        }
        if (c.unreadable) {
            fs::remove(dir_.file("ZT_PAKET.str"));
            EXPECT_ANY_THROW((*transfers.prepareGeneral)(app_, "ZT_PAKET", ""));
        } else {
            EXPECT_ANY_THROW(exportTable("ZT_PAKET", c.filter));
        }
        if (other.Active()) {
            other.Close();
        }
        EXPECT_EQ(testing::readBytes(dir_.file("ZT_PAKET.DBF")), dbf);
        EXPECT_EQ(testing::readBytes(dir_.file("ZT_PAKET.DBT")), dbt);
        EXPECT_FALSE(fs::exists(dbf::TableReplacement::newTableName(dir_.file("ZT_PAKET"))));
        EXPECT_FALSE(fs::exists(dir_.file("ZT_PAKET~.DBT")));
        EXPECT_FALSE(app_.taDBF.Active());
    }
    // A good export then replaces the package whole, with a memo file of its own rows only.
    testing::writeBytes(dir_.file("ZT_PAKET.str"), built);
    // The filter keeps only B, so a DBT holding Drugi opis and not Prvi opis shows the memo file
    // was written anew rather than added to.
    exportTable("ZT_PAKET", "where code='B'");
    EXPECT_EQ(firstRecord(dir_.file("ZT_PAKET.DBF"))[1], "B");
    const std::string memo = testing::readBytes(dir_.file("ZT_PAKET.DBT"));
    EXPECT_NE(memo.find("Drugi opis"), std::string::npos);
    EXPECT_EQ(memo.find("Prvi opis"), std::string::npos);
}

TEST_F(GeneralExport, AFailingDiskEndsTheExportNamingTheFileAndKeepsThePackage) {
    sql("create table vork.zt_disk (code varchar2(10), opis clob)");
    // 30 rows with memo texts give the export enough writes for a fault after 50 of them to strike
    // midway.
    for (int i = 0; i < 30; ++i) {
        sql("insert into vork.zt_disk values ('K" + std::to_string(i) + "', 'opis')");
    }
    app_.osOracle.Commit();
    build("ZT_DISK");
    exportTable("ZT_DISK");
    const std::string dbf = testing::readBytes(dir_.file("ZT_DISK.DBF"));
    const std::string dbt = testing::readBytes(dir_.file("ZT_DISK.DBT"));

    // Each case names the file the error must mention and its reason: the temporary ZT_DISK~.DBF,
    // ZT_DISK~. with no extension for the disk filling midway, or the package name itself when the
    // rename fails.
    const dbf::DiskFaultCase cases[] = {
        {"a full disk", {.failWrites = true}, "ZT_DISK~.DBF", dbf::kDiskFull},
        {"a disk filling midway", {.writesBeforeFull = 50}, "ZT_DISK~.", dbf::kDiskFull},
        {"a failed sync", {.failSyncs = true}, "ZT_DISK~.DBF", "Input/output error"},
        {"a failed rename", {.failRenames = true}, "ZT_DISK", "Read-only file system"},
    };
    dbf::Faults faults;
    // The file system is built from faults, and each case assigns to faults afterward, expecting
    // its settings to take effect; they are reset before the package is checked.
    app_.taDBF.SetFileSystem(std::make_shared<dbf::FaultyFileSystem>(faults));
    for (const dbf::DiskFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        faults = c.faults;
        dbf::expectDiskFaultNamed([&] { exportTable("ZT_DISK"); }, dir_.file(c.file), c.reason);
        faults = dbf::Faults{};
        EXPECT_EQ(testing::readBytes(dir_.file("ZT_DISK.DBF")), dbf);
        EXPECT_EQ(testing::readBytes(dir_.file("ZT_DISK.DBT")), dbt);
        EXPECT_FALSE(fs::exists(dir_.file("ZT_DISK~.DBF")));
        EXPECT_FALSE(fs::exists(dir_.file("ZT_DISK~.DBT")));
    }
    // The real file system goes back to taDBF, so any later use of it in the fixture sees no
    // faults.
    app_.taDBF.SetFileSystem(dbf::FileSystem::real());
}

}  // namespace
}  // namespace zut::general
