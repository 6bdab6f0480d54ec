// The medical-data analyses end to end through the core: prepared from the demo's IZVOR into
// the working directory and refreshed from there in CILJ, with small changes of each test's own
// made in the databases and the DBF files.
#include <gtest/gtest.h>

#include <ctime>

#include "support/hand_edit.h"
#include "support/log_lines.h"
#include "dbf/txbase.h"
#include "demo_families_fixture.h"
#include "error/zut_error.h"
#include "families/analyses/analyses.h"
#include "families/analyses/analysis_codes.h"
#include "text/trim.h"

namespace zut::families {
namespace {

constexpr const char* kTitle = "ANALIZE MED.PODATKOV (PR908CXR,I_XML_X03)";
// Every analysis that travels, with its item's code and its whole document, ids left out.
constexpr const char* kArrived =
    "select a.code_908,a.desc_908,a.type_908,a.filtr908,a.date_908,a.datumipl,a.user_ipl,"
    "h.code_055,x.type_x03,x.datumipl,x.user_ipl,x.stat_x03,x.xml__003 from vork.pr908cxr a, "
    "vork.ka055hc0 h, vork.i_xml_x03 x where a.sifra055=h.sifra055 and x.sifrax03=a.sifrax03 "
    "and a.stat_908='1' and a.code_908 in ('LEDV','SLADK','KKS','ELEKT','GLUK','SEDIM') "
    "order by a.code_908";
constexpr const char* kAllRows[] = {"select * from vork.pr908cxr order by sifra908",
                                    "select * from vork.i_xml_x03 order by sifrax03",
                                    "select * from vork.zut_sequence order by name"};
constexpr const char* kHistory =
    "select napakezut from olma_util.olma_zut where vrstazut='MEDANALIZE'";

// The demo's analyses in CILJ: LEDV is equal; SLADK's document and date differ, ELEKT's
// description and GLUK's date; KKS and SEDIM (its document some 330 KB) are new; LIPID's item
// is not in CILJ and BREZX has no document.
const Lines kMissing = {"NAPAKA : LIPID  podatka analize ni v ciljni bazi",
                        "NAPAKA : BREZX  dokument XML analize ni v datoteki I_XML_X03.DBF"};
const Lines kDemoChanges = {kTitle,         "POPR : SLADK", kMissing[0], "NOVO : KKS",
                            "POPR : ELEKT", "POPR : GLUK",  kMissing[1], "NOVO : SEDIM"};


class Analyses : public DemoFamiliesFixture {
  protected:
    void prepare() {
        logOn("IZVOR");
        pripraviAnalize(app_);
    }

    void refresh(bool checkOnly = false) {
        logOn("CILJ");
        app::PrintFormsRefreshPageState& forms = app_.pages().tabOsveziOBR;
        if (forms.edPotOBR.empty()) {
            forms.edPotOBR = app_.state().currSaveDir;
        }
        app_.pages().tabOsveziAnaMedHC.cbAHCTest = checkOnly;
        osveziAnalize(app_);
    }

    Lines result() { return shortened(fileLines("delo/rezultati/OBR.rez")); }

    // The page's boxes: read, new, changed, errors of the analyses and of the documents.
    Lines boxes() const {
        const app::AnalysesRefreshPageState& p = app_.pages().tabOsveziAnaMedHC;
        return {p.ed908Vseh + "|" + p.ed908Novih + "|" + p.ed908Popr + "|" + p.ed908Nap,
                p.edXMLVseh + "|" + p.edXMLNovih + "|" + p.edXMLPopr + "|" + p.edXMLNap};
    }

    std::vector<Lines> allRows() {
        std::vector<Lines> all;
        for (const char* sql : kAllRows) {
            all.push_back(rows(sql));
        }
        return all;
    }

    // Sets a field of the record of PR908CXR.DBF whose code is `code`.
    void editAnalysis(const std::string& code, const std::string& field, const std::string& to) {
        testing::editedByHand(app_.state().currSaveDir + "PR908CXR.DBF");
        dbf::TXBase table;
        table.SetFilename(app_.state().currSaveDir + "PR908CXR.DBF");
        table.Open();
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            if (text::trimRight(table.GetFieldByName("CODE_908")) == code) {
                table.PutFieldByName(field, to);
                table.Post();
                table.Close();
                return;
            }
        }
        FAIL() << "PR908CXR.DBF has no analysis " << code;
    }
};

TEST_F(Analyses, NewAnalysesArriveWholeChangedOnesAreUpdatedAndASecondRunFindsThemEqual) {
    logOn("IZVOR");
    const Lines source = rows(kArrived);
    ASSERT_EQ(source.size(), 6u);
    prepare();
    const app::AnalysesPreparationPageState& prepared = app_.pages().tabPrAnaMedHC;
    // The inactive STARA stays at home; BREZX goes without a document.
    EXPECT_EQ(prepared.edAHC908 + "|" + prepared.edAHCXML, "8|7");
    EXPECT_TRUE(prepared.btAHCPripravaEnabled);
    logOn("CILJ");
    const std::string equalBefore = value(
        "select a.sifra908||'|'||a.datumipl||'|'||x.datumipl from vork.pr908cxr a, "
        "vork.i_xml_x03 x where x.sifrax03=a.sifrax03 and code_908='LEDV'");

    refresh();
    EXPECT_EQ(result(), kDemoChanges);
    EXPECT_EQ(boxes(), (Lines{"8|2|3|2", "7|2|3|"}));
    EXPECT_EQ(rows(kArrived), source);
    // The long document arrived whole, Slovenian letters and all.
    const std::string longDocument = value(
        "select x.xml__003 from vork.i_xml_x03 x, vork.pr908cxr a where x.sifrax03=a.sifrax03 "
        "and a.code_908='SEDIM'");
    EXPECT_GT(longDocument.size(), 300'000u);
    EXPECT_NE(longDocument.find("(čšž ČŠŽ).</razlaga>\r\n</analiza>\r\n"), std::string::npos);
    // The new analyses have the target's ids: CILJ numbers its own rows from 5 and its
    // documents from 5, and the item is CILJ's.
    EXPECT_EQ(rows("select a.code_908||' '||a.sifra908||' '||a.sifrax03||' '||h.code_055 from "
                   "vork.pr908cxr a, vork.ka055hc0 h where h.sifra055=a.sifra055 and "
                   "a.code_908 in ('KKS','SEDIM') order by a.sifra908"),
              (Lines{"KKS 5 5 KKS", "SEDIM 6 6 KKS"}));
    // The equal analysis was not written.
    EXPECT_EQ(value("select a.sifra908||'|'||a.datumipl||'|'||x.datumipl from vork.pr908cxr a, "
                    "vork.i_xml_x03 x where x.sifrax03=a.sifrax03 and code_908='LEDV'"),
              equalBefore);
    EXPECT_EQ(testing::withoutStartLines(fileLines("log/OLMA_SYS.LOG")),
              (Lines{today() + "  REFRESH: VORK  VORK.PR908CXR  INS:2  UPD:3  ERR:2",
                     std::string(21, ' ') + "VORK  VORK.I_XML_X03  INS:2  UPD:3  ERR:"}));
    EXPECT_EQ(rows(kHistory), Lines{"D"});
    EXPECT_TRUE(std::find(port_.messages.begin(), port_.messages.end(),
                          "NAPAKA pri osveževanju ANALIZ MEDICINSKIH ANALIZ!") !=
                port_.messages.end());
    EXPECT_TRUE(app_.pages().tabOsveziAnaMedHC.btAHCOsveziEnabled);
    EXPECT_FALSE(app_.taDBF.Active() || app_.taDBF2.Active());

    const std::vector<Lines> after = allRows();
    refresh();
    EXPECT_EQ(result(), (Lines{kTitle, kMissing[0], kMissing[1]}));
    EXPECT_EQ(boxes(), (Lines{"8|||2", "7|||"}));
    EXPECT_EQ(allRows(), after);
}

TEST_F(Analyses, ACheckReportsWhatARefreshWritesWritesNothingAndDrawsNoId) {
    prepare();
    logOn("CILJ");
    const std::vector<Lines> before = allRows();
    refresh(true);
    EXPECT_EQ(result(), kDemoChanges);
    EXPECT_EQ(boxes(), (Lines{"8|2|3|2", "7|2|3|"}));
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(rows(kHistory).empty());
    EXPECT_EQ(port_.questions.back(),
              "Konec preverjanja DEFINICIJ ANALIZ MED.PODATKOV .       PREGLED?\r\n");
}

TEST_F(Analyses, WithoutTudiUpdateExistingAnalysesAreCountedButLeftAsTheyAre) {
    app_.pages().tabPrAnaMedHC.cbAHCUpdate = false;
    prepare();
    logOn("CILJ");
    const Lines existing = rows(
        "select * from vork.pr908cxr a, vork.i_xml_x03 x where x.sifrax03=a.sifrax03 and "
        "a.code_908 in ('SLADK','ELEKT','GLUK') order by a.code_908");
    refresh();
    EXPECT_EQ(result(), kDemoChanges);
    EXPECT_EQ(boxes(), (Lines{"8|2|3|2", "7|2|3|"}));
    EXPECT_EQ(rows("select * from vork.pr908cxr a, vork.i_xml_x03 x where x.sifrax03=a.sifrax03 "
                   "and a.code_908 in ('SLADK','ELEKT','GLUK') order by a.code_908"),
              existing);
    EXPECT_EQ(value("select count(*) from vork.pr908cxr where code_908='SEDIM'"), "1");
}

// The document goes in first and the analysis after it, in one transaction: an analysis the
// target refuses leaves no document behind, and its drawn ids are given back.
TEST_F(Analyses, AnAnalysisTheTargetRefusesLeavesNoDocumentBehind) {
    prepare();
    logOn("CILJ");
    sql({"create unique index vork.pr908cxr_desc on pr908cxr (desc_908)",
         "insert into vork.pr908cxr (sifra908,sifra055,desc_908,stat_908,code_908) "
         "values (50,1,'Razlaga kompletne krvne slike','0','KKS0')"});
    const std::string documents = value("select count(*) from vork.i_xml_x03");
    refresh();
    Lines expected = kDemoChanges;
    expected[3] = "NAPAKA : KKS  ORA-00001";
    EXPECT_EQ(result(), expected);
    EXPECT_EQ(boxes(), (Lines{"8|1|3|3", "7|1|3|"}));
    EXPECT_EQ(value("select count(*) from vork.i_xml_x03"),
              std::to_string(std::stoi(documents) + 1));
    EXPECT_EQ(value("select count(*) from vork.pr908cxr where code_908='KKS'"), "0");
}

// A value the database cannot take refuses its analysis with the file, record and field, in a
// check as in a real run, and the run goes on.
TEST_F(Analyses, ADateTheDatabaseCannotTakeRefusesItsAnalysisAndTheRunGoesOn) {
    prepare();
    editAnalysis("KKS", "DATE_908", "31022024");
    for (const bool checkOnly : {true, false}) {
        refresh(checkOnly);
        const Lines lines = fileLines("delo/rezultati/OBR.rez");
        ASSERT_EQ(lines.size(), kDemoChanges.size()) << checkOnly;
        EXPECT_EQ(lines[3].rfind("NAPAKA : KKS  ORA-01861", 0), 0u) << lines[3];
        EXPECT_NE(lines[3].find("PR908CXR.DBF, zapis 4, polje DATE_908, vrednost '31022024'"),
                  std::string::npos)
            << lines[3];
        EXPECT_EQ(lines.back(), "NOVO : SEDIM");
        EXPECT_EQ(boxes(), (Lines{"8|1|3|3", "7|1|3|"})) << checkOnly;
    }
    EXPECT_EQ(value("select count(*) from vork.pr908cxr where code_908='KKS'"), "0");
}

// A document travels whole through the memo file; what Windows-1250 cannot hold is named in
// the file's findings and told, never lost without a word.
TEST_F(Analyses, WhatWindows1250CannotHoldOfADocumentIsReported) {
    logOn("IZVOR");
    sql(
        {"update vork.i_xml_x03 set xml__003='<analiza opis=\"puščica → desno\"/>' where "
         "sifrax03=(select sifrax03 from vork.pr908cxr where code_908='LEDV')"});
    prepare();
    const Lines findings = fileLines("delo/I_XML_X03_odrezano.txt");
    bool named = false;
    for (const std::string& line : findings) {
        named = named || (line.find("XML__003") != std::string::npos &&
                          line.find("U+2192") != std::string::npos);
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(findings);
    ASSERT_FALSE(port_.messages.empty());
    EXPECT_NE(port_.messages.back().find("I_XML_X03_odrezano.txt"), std::string::npos)
        << port_.messages.back();
}

TEST_F(Analyses, TheDatesTravelWithoutDotsAndTheMarkAsTicked) {
    prepare();
    dbf::TXBase table;
    table.SetFilename(app_.state().currSaveDir + "PR908CXR.DBF");
    table.Open();
    table.GotoBOF();
    EXPECT_EQ(text::trimRight(table.GetFieldByName("CODE_908")), "LEDV");
    EXPECT_EQ(text::trimRight(table.GetFieldByName("POPRAVI")), "*");
    EXPECT_EQ(text::trimRight(table.GetFieldByName("DATUMIPL")), "01032024 07:00:00");
    EXPECT_EQ(text::trimRight(table.GetFieldByName("SIFRD908")), "0");
    table.GotoRecord(7);
    EXPECT_EQ(text::trimRight(table.GetFieldByName("CODE_908")), "BREZX");
    EXPECT_EQ(text::trimRight(table.GetFieldByName("SIFRAX03")), "0");
    EXPECT_EQ(text::trimRight(table.GetFieldByName("DATUMIPL")), "08032024");
}

TEST_F(Analyses, TheFilterNamesAnalysesByTheirQuotedCodesAndCannotBreakOutOfItsQuotes) {
    const struct {
        const char* filter;
        const char* condition;
    } conditions[] = {
        {"%", ""},
        {"  ", ""},
        {"'POR','AND'", "code_908 in ('POR','AND') and"},
        {" 'POR' , AND ", "code_908 in ('POR','AND') and"},
        {"'O''X'", "code_908 in ('O''X') and"},
        {"'A,B'", "code_908 in ('A,B') and"},
    };
    for (const auto& c : conditions) {
        EXPECT_EQ(analysisCodeCondition(c.filter), c.condition) << c.filter;
    }
    for (const char* bad : {"'POR') or (1=1", "'POR", "PO'R", "'POR',,'AND'", "'POR',", "'A'B'"}) {
        EXPECT_THROW(analysisCodeCondition(bad), ZutError) << bad;
    }

    const app::AnalysesPreparationPageState& page = app_.pages().tabPrAnaMedHC;
    app_.pages().tabPrAnaMedHC.edAHCFilter = "'LEDV','SEDIM','BREZX'";
    prepare();
    EXPECT_EQ(page.edAHC908 + "|" + page.edAHCXML, "3|2");
    // A filter that would break out never reaches the SQL text; the last package stays.
    app_.pages().tabPrAnaMedHC.edAHCFilter = "'LEDV') or (1=1";
    EXPECT_THROW(prepare(), ZutError);
    dbf::TXBase analyses;
    analyses.SetFilename(app_.state().currSaveDir + "PR908CXR.DBF");
    analyses.Open();
    EXPECT_EQ(analyses.RecordCount(), 3);
    EXPECT_TRUE(page.btAHCPripravaEnabled);
}

TEST_F(Analyses, TheScriptItemsPrepareAndRefreshTheAnalysesInThePrintFormsPath) {
    app::TransferRegistry transfers;
    registerAnalysisTransfers(transfers);
    logOn("IZVOR");
    transfers.prepare.at("ANALIZEHC")(app_, "ANALIZEHC", "");
    EXPECT_EQ(app_.pages().tabPrAnaMedHC.edAHC908, "8");
    logOn("CILJ");
    app_.pages().tabOsveziOBR.edPotOBR = demo_ + "/";
    app_.pages().tabOsveziAnaMedHC.cbAHCTest = true;  // a person's tick does not hold for a script
    transfers.refresh.at("ANALIZEHC")(app_, "ANALIZEHC", app_.state().currSaveDir);
    EXPECT_EQ(app_.pages().tabOsveziOBR.edPotOBR, app_.state().currSaveDir);
    EXPECT_FALSE(app_.pages().tabOsveziAnaMedHC.cbAHCTest);
    EXPECT_EQ(result(), kDemoChanges);
    EXPECT_TRUE(std::find(port_.pages.begin(), port_.pages.end(), app::Page::tabOsveziAnaMedHC) !=
                port_.pages.end());
    app_.state().checkOnlyRun = true;
    transfers.refresh.at("ANALIZEHC")(app_, "ANALIZEHC", "");
    EXPECT_TRUE(app_.pages().tabOsveziAnaMedHC.cbAHCTest);
}

}  // namespace
}  // namespace zut::families
