// The pallets through the core against the demo: the init text, the preparation from IZVOR and
// the refresh into CILJ, each test with rows of its own (codes TP.., TS.., TD..), so that what
// travels is plain to see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "error/zut_error.h"
#include "families/pallets/pallets.h"
#include "families/pallets/pallets_init.h"
#include "support/dbf_rows.h"
#include "text/trim.h"

namespace zut::families {
namespace {

using Row = std::map<std::string, std::string>;

// The rows both databases get: a department, an article, a tax rate, a service and a pallet
// with a link to it.
const Lines kBase = {
    "insert into vork.kr031org (sifra031,code_031,desc_031,stat_031) values "
    "(990001,'TD1','Oddelek 1','1')",
    "insert into vork.ka010res (sifra010,code_010,desc_010) values (990001,'TART','Artikel')",
    "insert into vork.pr170dk0 (sifra170,code_170) values (990001,'TDDV')",
    "insert into vork.ka011nhc (sifra011,code_011,opis_011,sifra010,sifra170) values "
    "(990001,'TSX','Obstojeca',990001,990001)",
    "insert into vork.ka116pal (sifra116,code_116,desc_116,sifra031) values "
    "(990001,'TPX','Obstojeca',990001)",
    "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (990001,990001,990001)",
};

// Runs against the demo databases of DemoFamiliesFixture and reads back the DBF files the pallet
// code writes into the working directory.
class PalletsFixture : public DemoFamiliesFixture {
  protected:
    // The name is appended to currSaveDir with no separator added, so currSaveDir has to end with
    // one.
    std::string workFile(const std::string& name) { return app_.state().currSaveDir + name; }

    // The rows of a file of the working directory, fields trimmed and joined by '|'.
    Lines fileRows(const std::string& file, const Lines& fields) {
        // The table is opened on the working-directory file for each call and closed again before
        // returning, so a test can rewrite the file between calls.
        dbf::TXBase table;
        table.SetFilename(workFile(file));
        table.Open();
        Lines out;
        // Walks every record from the first to the end of file, so an emptied file gives an empty
        // list.
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            std::string row;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // Each value is converted from CP1250 and stripped of its trailing blanks, and
                // only fields after the first get a '|' in front; an empty field leaves an empty
                // segment, as in "TS2|||".
                row +=
                    (i == 0 ? "" : "|") +
                    std::string(text::trimRight(text::fromCp1250(table.GetFieldByName(fields[i]))));
            }
            out.push_back(row);
        }
        table.Close();
        return out;
    }
};

// ---- the init text ----

TEST(PalletsInit, BlocksGiveCodesAndServicesAndTheirFurtherLinesMeanNothing) {
    // A "###" line opens a block and only the first line of a block gives the code and the
    // STORITVE flag; the trailing blanks after STORITVE are ignored, and "A10" and "POLJA" change
    // nothing.
    const PalletsInit init =
        preberiInitPalet({"###", "TP1 STORITVE  ", "A10", "POLJA", "###", "TP2", "STORITVE"});
    // Three blocks from two "###" lines: block zero, before the first "###", is counted too, but
    // here it holds no line.
    ASSERT_EQ(init.entries.blocks.size(), 3u);
    EXPECT_EQ(init.hashBlocks, 2u);
    // Every code is wrapped in commas, so a search for ",P1," cannot match inside ",TP1,".
    EXPECT_EQ(groupListForQuery(init.entries), ",TP1,TP2,");
    ASSERT_NE(init.entryOf("TP1"), nullptr);
    EXPECT_TRUE(init.entryOf("TP1")->storitve);
    EXPECT_TRUE(init.entryOf("TP1")->aktivnosti.empty());
    ASSERT_NE(init.entryOf("TP2"), nullptr);
    EXPECT_FALSE(init.entryOf("TP2")->storitve);
    // Only a whole code finds its block.
    EXPECT_EQ(init.entryOf("P1"), nullptr);
    EXPECT_EQ(init.entryOf(""), nullptr);
}

// With no "###" line, the single line stays in block zero and that block itself is TP1's entry.
TEST(PalletsInit, WithoutHashLinesBlockZeroIsTheEntry) {
    const PalletsInit init = preberiInitPalet({"TP1 STORITVE"});
    EXPECT_EQ(init.hashBlocks, 0u);
    ASSERT_NE(init.entryOf("TP1"), nullptr);
    EXPECT_TRUE(init.entryOf("TP1")->storitve);
}

// ---- the preparation ----

class PalletsPreparation : public PalletsFixture {
  protected:
    // Beyond the common rows, the source links TP1 to TS1 and TS2, TP2 to TS2 and TS3, and P1 to
    // TS3; TS2 and TS3 have no article or tax rate, and TP2 has no department.
    void SetUp() override {
        PalletsFixture::SetUp();
        logOn("IZVOR");
        sql(kBase);
        sql(
            {"insert into vork.ka011nhc (sifra011,code_011,opis_011,sifra010,sifra170,kol__011)"
             " values (990002,'TS1','Prva',990001,990001,2)",
             // No article and no tax rate.
             "insert into vork.ka011nhc (sifra011,code_011,opis_011) values "
             "(990003,'TS2','Druga')",
             "insert into vork.ka011nhc (sifra011,code_011,opis_011) values "
             "(990004,'TS3','Tretja')",
             "insert into vork.ka116pal (sifra116,code_116,desc_116,serv_116,stat_116,sifra031) "
             "values (990002,'TP1','Prva','D','1',990001)",
             // No department.
             "insert into vork.ka116pal (sifra116,code_116,desc_116) values "
             "(990003,'TP2','Druga')",
             // Its code ends a listed one.
             "insert into vork.ka116pal (sifra116,code_116,desc_116) values (990004,'P1','Kratka')",
             "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (990002,990002,990002)",
             "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (990003,990002,990003)",
             "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (990004,990003,990003)",
             "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values (990005,990003,990004)",
             "insert into vork.po116nhc (idpo_116,sifra116,sifra011) values "
             "(990006,990004,990004)"});
    }

    // The init lines go through the preparation page's memo box, which pripraviPalete reads.
    void prepare(const Lines& init) {
        app_.pages().tabPrPalete.mePalInit = init;
        pripraviPalete(app_);
    }

    // The department, article and tax rate come back as codes (CODE_031, CODE_010, CODE_170), and
    // an absent one comes back as an empty segment.
    Lines pallets() { return fileRows("xp116pal.dbf", {"CODE_116", "DESC_116", "CODE_031"}); }
    Lines links() { return fileRows("xp116nhc.dbf", {"CODE_116", "CODE_011"}); }
    Lines services() {
        return fileRows("xp011nhc.dbf", {"CODE_011", "KOL__011", "CODE_010", "CODE_170"});
    }
};

// TP2 travels without links because its line lacks STORITVE. TS3 is linked only to TP2 and P1, so
// it stays at home, and P1 stays too although its code ends "TP1".
TEST_F(PalletsPreparation, OnlyAPalletWhoseLineAsksForThemBringsItsServicesEachOnce) {
    prepare({"###", "TP1 STORITVE", "###", "TP2"});
    EXPECT_EQ(pallets(), (Lines{"TP1|Prva|TD1", "TP2|Druga|"}));
    EXPECT_EQ(links(), (Lines{"TP1|TS1", "TP1|TS2"}));
    EXPECT_EQ(services(), (Lines{"TS1|2|TART|TDDV", "TS2|||"}));
    EXPECT_EQ(port_.messages, Lines{"PRIPRAVA PALET NAREJENA!"});
    EXPECT_TRUE(app_.pages().tabPrPalete.btPrPalEnabled);
}

// TS2 belongs to both pallets: there is one service row for it and two links, and TS3 now travels
// through TP2.
TEST_F(PalletsPreparation, AServiceOfTwoPalletsIsWrittenOnceAndLinkedTwice) {
    prepare({"###", "TP1 STORITVE", "###", "TP2 STORITVE"});
    EXPECT_EQ(links(), (Lines{"TP1|TS1", "TP1|TS2", "TP2|TS2", "TP2|TS3"}));
    EXPECT_EQ(services(), (Lines{"TS1|2|TART|TDDV", "TS2|||", "TS3|||"}));
}

// The list is matched whole item by whole item and bound, never placed in the SQL.
TEST_F(PalletsPreparation, AListedCodeIsAWholeItemAndAQuoteBreaksNothing) {
    // The result is the same with and without a "###" line, and each run replaces what the last
    // one wrote.
    for (const Lines& init : {Lines{"###", "TP1 STORITVE"}, Lines{"TP1 STORITVE"}}) {
        prepare(init);
        EXPECT_EQ(pallets(), (Lines{"TP1|Prva|TD1"}));
        EXPECT_EQ(links(), (Lines{"TP1|TS1", "TP1|TS2"}));
    }
    // A code holding quotes and SQL words is only a code that matches no pallet, so nothing is
    // written.
    prepare({"###", "T'P1') or 1=1 or ('x STORITVE"});
    EXPECT_TRUE(pallets().empty());
    EXPECT_TRUE(links().empty());
}

// With a schema that does not exist, the ZutError names it, and the preparation button is enabled
// again even though the run ended by throwing.
TEST_F(PalletsPreparation, TheQueriesReadTheInstallationsOwnSchema) {
    app_.state().currUserAsVork = "VORKX";
    try {
        prepare({"###", "TP1"});
        ADD_FAILURE() << "a schema that does not exist was read";
    } catch (const ZutError& e) {
        EXPECT_NE(std::string(e.what()).find("VORKX"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(app_.pages().tabPrPalete.btPrPalEnabled);
}

// The first run fills the files; overwriting xp011nhc.dbf with bytes that are not a DBF makes the
// second run fail to open it, and the files from the first run must come through unchanged.
TEST_F(PalletsPreparation, AFileThatCannotBeOpenedLeavesEveryFileAsItWas) {
    prepare({"###", "TP1 STORITVE"});
    const Lines before = pallets();
    std::ofstream(workFile("xp011nhc.dbf"), std::ios::binary | std::ios::trunc) << "ni DBF";
    port_.messages.clear();
    prepare({"###", "TP2 STORITVE"});
    EXPECT_EQ(pallets(), before);
    EXPECT_EQ(links(), (Lines{"TP1|TS1", "TP1|TS2"}));
    EXPECT_EQ(port_.messages, Lines{"NE MOREM ODPRETI tabele: xp011nhc.dbf"});
    // A preparation that fails on its files is counted in transfersNotStarted.
    EXPECT_EQ(app_.state().transfersNotStarted, 1);
}

// xp116nhc.dbf is deleted before an unattended run; the only message names that file, and the
// links are still written into the newly made file.
TEST_F(PalletsPreparation, MissingTemplatesAreMadeAndAnUnattendedRunIsSilent) {
    std::filesystem::remove(workFile("xp116nhc.dbf"));
    app_.state().pAutomatika = true;
    prepare({"###", "TP1 STORITVE"});
    ASSERT_EQ(port_.messages.size(), 1u);
    EXPECT_NE(port_.messages[0].find("xp116nhc.dbf"), std::string::npos);
    EXPECT_EQ(links(), (Lines{"TP1|TS1", "TP1|TS2"}));
}

// ---- the refresh ----

class PalletsRefresh : public PalletsFixture {
  protected:
    // The refresh reads its files from the path in the print forms' page box, here the working
    // directory, and writes into CILJ, which gets the same common rows as the source.
    void SetUp() override {
        PalletsFixture::SetUp();
        dir = app_.state().currSaveDir;
        app_.pages().tabOsveziOBR.edPotOBR = dir;
        logOn("CILJ");
        sql(kBase);
        // The demo's files are emptied: each test writes its own rows.
        for (const char* name : {"xp116pal.dbf", "xp116nhc.dbf", "xp011nhc.dbf"}) {
            dbf::TXBase table;
            table.SetFilename(dir + name);
            table.Open();
            table.DBFZap(0);
            table.Close();
        }
    }

    // Appends the given records to a file of the working directory; fields a row does not name
    // stay empty in that record.
    void rows(const std::string& file, const std::vector<Row>& values) {
        testing::appendDbfRows(dir + file, values);
    }

    // checkOnly goes into the refresh page's check box, which osveziPalete reads.
    void refresh(bool checkOnly = false) {
        app_.pages().tabOsvPal.cbPalSamoPreverjanje = checkOnly;
        osveziPalete(app_);
    }

    // A row of boxes: vseh|novih|popr|napak.
    std::string boxes(int row) {
        app::PalletsRefreshPageState& p = app_.pages().tabOsvPal;
        const std::array<std::array<std::string*, 4>, 3> all = {
            {{&p.edPalVseh, &p.edPalN, &p.edPalPopr, &p.edPalNap},
             {&p.ed116Vseh, &p.ed116N, &p.ed116Popr, &p.ed116Nap},
             {&p.ed011Vseh, &p.ed011N, &p.ed011Popr, &p.ed011Nap}}};
        const auto& b = all.at(static_cast<std::size_t>(row));
        return *b[0] + "|" + *b[1] + "|" + *b[2] + "|" + *b[3];
    }

    // napGrupe.txt up to the summary's first (empty) line, each without the place of its row.
    Lines failureLines() {
        Lines lines = fileLines("delo/napGrupe.txt");
        lines.resize(
            static_cast<std::size_t>(std::find(lines.begin(), lines.end(), "") - lines.begin()));
        for (std::string& line : lines) {
            // Drops the file, record and field part of a line.
            const std::size_t place = line.find(" (datoteka ");
            if (place != std::string::npos) {
                line.resize(place);
            }
            const std::size_t code = line.find("ORA-");
            if (code != std::string::npos) {
                // Keeps "ORA-" and its five digits (4 + 5 = 9 characters) and drops the database's
                // message text, so "PALETE:ORA-01400 ..." becomes "PALETE:ORA-01400".
                line.resize(code + 9);
            }
        }
        return lines;
    }

    // The three target tables are concatenated in a fixed order, each ordered by its first column,
    // so two snapshots compare row by row.
    Lines allTables() {
        Lines all;
        for (const char* table : {"ka116pal", "po116nhc", "ka011nhc"}) {
            const Lines found = DemoFamiliesFixture::rows("select * from vork." +
                                                          std::string(table) + " order by 1");
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    }

    // A new pallet, two new services (one without an article or tax rate) and the links, all
    // in one run; and a link the target has already.
    void newPalletWithServices() {
        rows("xp116pal.dbf", {{{"CODE_116", "TP1"},
                               {"DESC_116", "Nova"},
                               {"SERV_116", "D"},
                               {"STAT_116", "1"},
                               {"CODE_031", "TD1"}},
                              {{"CODE_116", "TPX"}, {"DESC_116", "Druga"}}});
        rows("xp011nhc.dbf", {{{"CODE_011", "TS1"},
                               {"OPIS_011", "Prva"},
                               {"KOL__011", "2"},
                               {"CODE_010", "TART"},
                               {"CODE_170", "TDDV"}},
                              {{"CODE_011", "TS2"}, {"OPIS_011", "Druga"}},
                              {{"CODE_011", "TSX"}, {"OPIS_011", "Spremenjena"}}});
        rows("xp116nhc.dbf", {{{"CODE_116", "TP1"}, {"CODE_011", "TS1"}},
                              {{"CODE_116", "TP1"}, {"CODE_011", "TS2"}},
                              {{"CODE_116", "TPX"}, {"CODE_011", "TSX"}}});
    }

    std::string dir;
};

// Row indexes for boxes(): they follow the order of the arrays there, not the order of the files.
constexpr int kPallets = 0;
constexpr int kLinks = 1;
constexpr int kServices = 2;

// TS1 keeps its quantity and gets the ids of TART and TDDV. TS2, with empty codes, gets nulls in
// sifra010 and sifra170 instead of being refused.
TEST_F(PalletsRefresh, ServicesArriveBeforeTheLinksToThemAndAnEmptyCodeIsNull) {
    newPalletWithServices();
    refresh();
    const std::string pallet = value("select sifra116 from vork.ka116pal where code_116='TP1'");
    EXPECT_EQ(value("select desc_116||'|'||serv_116||'|'||stat_116||'|'||sifra031||'|'||user_ipl "
                    "from vork.ka116pal where code_116='TP1'"),
              "Nova|D|1|990001|QAL");
    EXPECT_EQ(value("select kol__011||'|'||sifra010||'|'||sifra170||'|'||user_ipl from "
                    "vork.ka011nhc where code_011='TS1'"),
              "2|990001|990001|QAL");
    EXPECT_EQ(value("select count(*) from vork.ka011nhc where code_011='TS2' and sifra010 is null "
                    "and sifra170 is null"),
              "1");
    EXPECT_EQ(DemoFamiliesFixture::rows("select s.code_011 from vork.po116nhc p, vork.ka011nhc s "
                                        "where s.sifra011=p.sifra011 and p.sifra116=" +
                                        pallet + " order by 1"),
              (Lines{"TS1", "TS2"}));
    // The rows the target had stay as they were.
    EXPECT_EQ(value("select desc_116 from vork.ka116pal where code_116='TPX'"), "Obstojeca");
    EXPECT_EQ(value("select opis_011 from vork.ka011nhc where code_011='TSX'"), "Obstojeca");
    EXPECT_EQ(value("select count(*) from vork.po116nhc where sifra116=990001"), "1");
    // Of two pallets read, only TP1 is new; of three services, TS1 and TS2 are new; of three
    // links, the two of TP1 are new.
    EXPECT_EQ(boxes(kPallets), "2|1||");
    EXPECT_EQ(boxes(kServices), "3|2||");
    EXPECT_EQ(boxes(kLinks), "3|2||");
    EXPECT_TRUE(failureLines().empty());
    EXPECT_TRUE(port_.questions.empty());
    EXPECT_EQ(port_.messages, Lines{"KONEC osveževanja PALET !"});
    EXPECT_TRUE(app_.pages().tabOsvPal.btOsvPALEnabled);
    // The pallets keep no run history.
    EXPECT_EQ(value("select count(*) from olma_util.olma_zut where vrstazut='PALETE'"), "0");

    // A second run finds everything there and writes nothing.
    const Lines before = allTables();
    port_.messages.clear();
    refresh();
    EXPECT_EQ(allTables(), before);
    EXPECT_EQ(boxes(kPallets), "2|||");
    EXPECT_EQ(boxes(kServices), "3|||");
    EXPECT_EQ(boxes(kLinks), "3|||");
    EXPECT_EQ(port_.messages, Lines{"KONEC osveževanja PALET !"});
}

// The export joins the department outer: a pallet without one arrives without one.
TEST_F(PalletsRefresh, APalletWithoutADepartmentArrivesWithNone) {
    // The row names no CODE_031, and the pallet still arrives, with a null sifra031.
    rows("xp116pal.dbf", {{{"CODE_116", "TP2"}, {"DESC_116", "Brez oddelka"}}});
    refresh();
    EXPECT_EQ(value("select nvl(to_char(sifra031),'NULL') from vork.ka116pal where "
                    "code_116='TP2'"),
              "NULL");
    EXPECT_EQ(boxes(kPallets), "1|1||");
    EXPECT_TRUE(failureLines().empty());
}

// TS3 lacks two references and gets two lines but one error, so the services show three errors
// from four lines. The TPX-TS1 link fails because TS1 was skipped, and a link names its missing
// service before its missing pallet.
TEST_F(PalletsRefresh, MissingReferencesAreNamedCountedAndTheRowsSkipped) {
    rows("xp116pal.dbf", {{{"CODE_116", "TP1"}, {"DESC_116", "Nova"}, {"CODE_031", "TDN"}}});
    rows("xp011nhc.dbf",
         {{{"CODE_011", "TS1"}, {"OPIS_011", "Prva"}, {"CODE_010", "TAN"}, {"CODE_170", "TDDV"}},
          {{"CODE_011", "TS2"}, {"OPIS_011", "Druga"}, {"CODE_170", "TDN"}},
          {{"CODE_011", "TS3"}, {"OPIS_011", "Tretja"}, {"CODE_010", "TAN"}, {"CODE_170", "TDN"}}});
    rows("xp116nhc.dbf",
         {{{"CODE_116", "TPN"}, {"CODE_011", "TSN"}}, {{"CODE_116", "TPX"}, {"CODE_011", "TS1"}}});
    refresh();
    EXPECT_EQ(failureLines(),
              (Lines{"Ni oddelka TDN", "Ni artikla TAN", "Ni davka TDN", "Ni artikla TAN",
                     "Ni davka TDN", "Ni storitve TSN", "Ni palete TPN", "Ni storitve TS1"}));
    EXPECT_EQ(boxes(kPallets), "1|||1");
    EXPECT_EQ(boxes(kServices), "3|||3");
    EXPECT_EQ(boxes(kLinks), "2|||2");
    EXPECT_EQ(value("select count(*) from vork.ka116pal where code_116='TP1'"), "0");
    EXPECT_EQ(value("select count(*) from vork.ka011nhc where code_011 in ('TS1','TS2','TS3')"),
              "0");
    // Missing references ask nothing; the result window shows them.
    EXPECT_TRUE(port_.questions.empty());
    EXPECT_EQ(port_.resultFiles, Lines{dir + "napGrupe.txt"});
}

// The missing description is refused by the target (ORA-01400) and a question is asked. Answering
// kNe ends the run after the first pallet, so TP1 is neither read nor counted, and the services
// are never reached.
TEST_F(PalletsRefresh, ARefusedRowIsAnErrorNeverNewAndTheQuestionCanEndTheRun) {
    // The first pallet lacks its description, which the target requires.
    rows("xp116pal.dbf", {{{"CODE_116", "TPB"}}, {{"CODE_116", "TP1"}, {"DESC_116", "Nova"}}});
    rows("xp011nhc.dbf", {{{"CODE_011", "TS1"}, {"OPIS_011", "Prva"}}});
    port_.answers = {app::kNe};
    refresh();
    ASSERT_EQ(port_.questions.size(), 1u);
    EXPECT_EQ(port_.questions.front().rfind("PALETE:ORA-", 0), 0u) << port_.questions.front();
    EXPECT_EQ(boxes(kPallets), "1|||1");
    EXPECT_EQ(boxes(kServices), "|||");
    EXPECT_EQ(value("select count(*) from vork.ka011nhc where code_011='TS1'"), "0");
    EXPECT_EQ(failureLines(), Lines{"PALETE:ORA-01400"});
    EXPECT_EQ(port_.resultFiles, Lines{dir + "napGrupe.txt"});
}

// When unattended, the same refusal asks nothing: the run goes on, TP1 arrives, and the failing
// link is counted as an error with no message shown.
TEST_F(PalletsRefresh, AnUnattendedRunNeverWaits) {
    rows("xp116pal.dbf", {{{"CODE_116", "TPB"}}, {{"CODE_116", "TP1"}, {"DESC_116", "Nova"}}});
    rows("xp116nhc.dbf", {{{"CODE_116", "TPN"}, {"CODE_011", "TSN"}}});
    app_.state().pAutomatika = true;
    refresh();
    EXPECT_TRUE(port_.questions.empty());
    EXPECT_TRUE(port_.messages.empty());
    EXPECT_TRUE(port_.resultFiles.empty());
    EXPECT_EQ(boxes(kPallets), "2|1||1");
    EXPECT_EQ(boxes(kLinks), "1|||1");
}

// The links are counted new although nothing was written, because the check counts the pallet and
// services they point to as if they had arrived.
TEST_F(PalletsRefresh, ACheckWritesNothingAndCountsWhatWouldArrive) {
    newPalletWithServices();
    const Lines before = allTables();
    refresh(true);
    EXPECT_EQ(allTables(), before);
    // The links find the pallet and services the run would have added.
    EXPECT_EQ(boxes(kPallets), "2|1||");
    EXPECT_EQ(boxes(kServices), "3|2||");
    EXPECT_EQ(boxes(kLinks), "3|2||");
    EXPECT_TRUE(failureLines().empty());
}

// The added link is record 4, after the three from newPalletWithServices. The summary prints 0
// where the boxes stay empty, every line ends in CRLF, and meDyn holds six entries from the dated
// header to the services row, whose CRLF is not kept.
TEST_F(PalletsRefresh, TheSummaryAndTheLogEntryAreExactlyTheirLayout) {
    newPalletWithServices();
    rows("xp116nhc.dbf", {{{"CODE_116", "TPN"}, {"CODE_011", "TSX"}}});
    app_.state().pAutomatika = true;
    refresh();
    const std::string blanks(16, ' ');
    const std::string expected =
        "Ni palete TPN (datoteka " + dir + "xp116nhc.dbf, zapis 4, polje CODE_116)\r\n" + "\r\n" +
        blanks + "tabela  \t\tvseh\tnovih\tpopr\tnapak\r\n" + blanks + std::string(68, '-') +
        "\r\n" + blanks + "palete  \t\t2\t1\t0\t0\r\n" + blanks + "povez.  \t\t4\t2\t0\t1\r\n" +
        blanks + "storitve\t\t3\t2\t0\t0\r\n";
    EXPECT_EQ(testing::readBytes(dir + "napGrupe.txt"), expected);
    ASSERT_EQ(app_.meDyn.size(), 6u);
    EXPECT_EQ(app_.meDyn.front(), today() + " REFRESH PALETE : ");
    EXPECT_EQ(app_.meDyn.back(), blanks + "storitve\t\t3\t2\t0\t0");
}

// Without xp011nhc.dbf the run stops before the pallets are written; the one message names the
// file, and the refresh button is enabled again.
TEST_F(PalletsRefresh, AMissingFileStopsTheRunBeforeAnythingIsWritten) {
    newPalletWithServices();
    std::filesystem::remove(dir + "xp011nhc.dbf");
    const Lines before = allTables();
    refresh();
    EXPECT_EQ(allTables(), before);
    ASSERT_EQ(port_.messages.size(), 1u);
    EXPECT_NE(port_.messages[0].find("xp011nhc.dbf"), std::string::npos) << port_.messages[0];
    EXPECT_TRUE(app_.pages().tabOsvPal.btOsvPALEnabled);
}

}  // namespace
}  // namespace zut::families
