/*
 * Tests for StructureBuilder, the structure editor, driven through its event handlers in the order
 * a person would fire them. The tests check the table, key, numbered column and grid marks it
 * proposes for a chosen table, and how clicks on PR and UPD toggle the marks. They also cover the
 * structure lines and DBF definitions it prepares, the checks on master references, and the saving
 * and reopening of general and master/detail structures. Both builders share the fixture's app_
 * and port_, so the messages and run state the editor leaves behind are read from there.
 */
#include "general/structure_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "general/structure_file.h"
#include "structure_fixture.h"

namespace zut::general {
namespace {

// The statement lines the editor proposes for numbering KR031ORG's identifier. Joined without
// separators, they form the body of the AUTO line checked in the Pripravi test.
const std::vector<std::string> kSequence{
    "begin", ":naslednji:=", "   vork.getSequence('KR031ORG');", "end;"};
// The message expected only once a fifth master reference is set.
const std::string kTooManyMasters = "PREVEČ MASTER/DETAIL polj (>4)";

// Two editors over one application: general_ writes .str structures and detail_ writes
// master/detail ones. Tests that use both rely on them sharing app_'s run state and its pages.
class Builder : public StructureFixture {
  protected:
    // The person picks the owner and then the table.
    void choose(StructureBuilder& builder, const std::string& owner, const std::string& table) {
        // FormCreate comes first on every call, so a test can call choose again on the same
        // builder. The owner is typed into the state before its change and exit handlers run, and
        // the table list is entered before the table is typed. After this, cbTabeleItems holds the
        // owner's tables.
        builder.FormCreate();
        builder.state().cbUpor = owner;
        builder.cbUporChange();
        builder.cbUporExit();
        builder.cbTabeleEnter();
        builder.state().cbTabele = table;
        builder.cbTabeleExit();
        builder.cbTabeleChange();
    }

    // The grid below the headings, a row as its cells joined by "|".
    static std::vector<std::string> grid(const StructureBuilder& builder) {
        std::vector<std::string> rows;
        // Row 0 holds the headings, so the rows start at 1. A row of nine cells {" ", " ",
        // "SIFRA031", "NUMBER", "10", "0", "N", "", ""} reads " | |SIFRA031|NUMBER|10|0|N||".
        for (std::size_t r = 1; r < builder.state().sgCol.size(); ++r) {
            const GridRow& cells = builder.state().sgCol[r];
            std::string row = cells[0];
            for (std::size_t c = 1; c < cells.size(); ++c) {
                row += "|";
                row += cells[c];
            }
            rows.push_back(row);
        }
        return rows;
    }

    // This is a whole-text match against every message the port has recorded since it was last
    // cleared.
    bool shown(const std::string& message) const {
        return std::find(port_.messages.begin(), port_.messages.end(), message) !=
               port_.messages.end();
    }

    // Parses a structure file into the loaded structure, as text for comparing.
    std::vector<std::string> parsed(const std::string& path) {
        // Two saved files compare equal here when they parse to the same structure, even if their
        // bytes differ. The text holds the column count, the table, the numbered column and its
        // statement, the keys, and one line per column.
        loadStructureFile(app_, path);
        // Keys left by an earlier parse would otherwise still be counted by keyCount.
        app_.state().clearKeys();
        const int columns = razcleniStrukturo(app_);
        const app::RunState& s = app_.state();
        std::vector<std::string> text{std::to_string(columns), s.tabela, s.poljeAuto, s.sekAuto};
        for (std::size_t i = 0; i < s.keyCount(); ++i) {
            text.push_back("key " + s.aKljuc[i].imePolja + " " + s.aKljuc[i].tipPolja);
        }
        for (std::size_t i = 0; i < s.columnCount(); ++i) {
            const app::tipKolone& c = s.aKolone[i];
            // A column reads as name, U or -, type, length,scale, master column and master table.
            text.push_back(c.imePolja + (c.update ? " U " : " - ") + c.tipPolja + " " +
                           std::to_string(c.dolzina) + "," + std::to_string(c.decMest) + " " +
                           c.mKolona + " " + c.mTabela);
        }
        return text;
    }

    StructureBuilder general_{app_, StructureKind::General};
    StructureBuilder detail_{app_, StructureKind::MasterDetail};
};

TEST_F(Builder, TheGeneralEditorMarksColumnsByTheNamingConventions) {
    struct Case {
        bool replikacija;
        std::vector<std::string> rows;
    };
    // With replication, STAT_031 and the audit columns DATUMIPL and USER_IPL are marked PR and
    // UPD. Without it, STAT_031 keeps only PR and the audit columns stay unmarked. The numbered
    // identifier SIFRA031 is unmarked in both cases.
    const Case cases[] = {
        {false,
         {" | |SIFRA031|NUMBER|10|0|N||", "+|+|CODE_031|VARCHAR2|10||N||",
          "+|+|DESC_031|VARCHAR2|60||N||", "+| |STAT_031|CHAR|1||Y||", " | |DATUMIPL|DATE|19||Y||",
          " | |USER_IPL|VARCHAR2|10||Y||"}},
        {true,
         {" | |SIFRA031|NUMBER|10|0|N||", "+|+|CODE_031|VARCHAR2|10||N||",
          "+|+|DESC_031|VARCHAR2|60||N||", "+|+|STAT_031|CHAR|1||Y||", "+|+|DATUMIPL|DATE|19||Y||",
          "+|+|USER_IPL|VARCHAR2|10||Y||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replikacija ? "replication" : "no replication");
        // The replication flag is read from the application's run state, so it is set before
        // choose.
        app_.state().currReplikacija = c.replikacija;
        choose(general_, "vork", "kr031org");
        const StructureEditorState& s = general_.state();
        // The owner and the table typed in lower case come back upper-cased.
        EXPECT_EQ(s.trenUser, "VORK");
        EXPECT_EQ(s.cbTabele, "KR031ORG");
        EXPECT_NE(std::find(s.cbTabeleItems.begin(), s.cbTabeleItems.end(), "KR031ORG"),
                  s.cbTabeleItems.end());
        EXPECT_EQ(s.sgCol[0][kOdvTabela], "odv-tabela");
        EXPECT_EQ(grid(general_), c.rows);
        EXPECT_EQ(s.meKljuc, std::vector<std::string>{"CODE_031 VARCHAR2"});
        EXPECT_EQ(s.cbAuto, "SIFRA031");
        // The numbered-column list offers all six of the table's columns.
        EXPECT_EQ(s.cbAutoItems.size(), 6u);
        EXPECT_EQ(s.meSekvenca, kSequence);
        EXPECT_TRUE(s.meSekvencaVisible);
    }
}

TEST_F(Builder, KeyAndAutoColumnFollowTheIdentifierAndTheCodeColumns) {
    sql("create table vork.xy123abc (sifra123 number(10) not null, naziv varchar2(20), "
        "datum date)");
    sql("create table vork.ab456cde (sifra456 number(10), code_a varchar2(5), "
        "code_b varchar2(8), opis varchar2(40))");
    struct Case {
        const char* table;
        std::string key;
        std::string autoColumn;
        std::size_t statementLines;
    };
    const Case cases[] = {
        // The identifier is the first column and no code follows: it is the key, not numbered.
        {"XY123ABC", "SIFRA123 NUMBER", "", 0},
        // The last code column is the key.
        {"AB456CDE", "CODE_B VARCHAR2", "SIFRA456", 4},
        // No number in the name: no identifier, the first column is the key.
        {"DEMO_SIFRANT", "ID NUMBER", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        choose(general_, "VORK", c.table);
        EXPECT_EQ(general_.state().meKljuc, std::vector<std::string>{c.key});
        EXPECT_EQ(general_.state().cbAuto, c.autoColumn);
        EXPECT_EQ(general_.state().meSekvenca.size(), c.statementLines);
        EXPECT_EQ(general_.state().meSekvencaVisible, !c.autoColumn.empty());
    }
    // DATUM is an ordinary column, not the audit column DATUMIPL.
    choose(general_, "VORK", "XY123ABC");
    // DATUM is marked PR and UPD like any other column, while DATUMIPL in the first test is not.
    EXPECT_EQ(grid(general_).back(), "+|+|DATUM|DATE|19||Y||");
}

TEST_F(Builder, TheMasterDetailEditorUnmarksOnlyTheNumberedIdentifierAndTheAuditColumns) {
    app_.state().currReplikacija = true;
    choose(detail_, "VORK", "KR031ORG");
    // Compared with the general editor, the nullable cell stays empty, DATE has length 10 instead
    // of 19, and the audit columns stay unmarked even with replication on.
    EXPECT_EQ(grid(detail_), (std::vector<std::string>{
                                 " | |SIFRA031|NUMBER|10|0|||", "+|+|CODE_031|VARCHAR2|10||||",
                                 "+|+|DESC_031|VARCHAR2|60||||", "+|+|STAT_031|CHAR|1||||",
                                 " | |DATUMIPL|DATE|10||||", " | |USER_IPL|VARCHAR2|10||||"}));
    EXPECT_EQ(detail_.state().sgCol[0][kDec], "");  // the window shows PR to Dol
    // A master/detail structure proposes no key and no numbered column.
    EXPECT_TRUE(detail_.state().meKljuc.empty());
    EXPECT_TRUE(detail_.state().cbAuto.empty());
}

TEST_F(Builder, ClickingPrOrUpdTogglesTheMarkAndKeepsUpdWithinPr) {
    struct Case {
        const char* before;  // PR and UPD
        std::size_t col;
        std::size_t row;
        const char* after;
    };
    // UPD only ever sets or clears itself together with a set PR. Setting UPD on "  " also sets
    // PR, and clearing PR on "++" also clears UPD. Row 0 is the headings and is left alone.
    const Case cases[] = {
        {"  ", kUPD, 1, "++"},    {"  ", kPR, 1, "+ "}, {"+ ", kUPD, 1, "++"},
        {"++", kUPD, 1, "+ "},    {"++", kPR, 1, "  "}, {"+ ", kPR, 1, "  "},
        {"+ ", kKolona, 1, "+ "}, {"PU", kPR, 0, "PU"},  // other cells and the headings stay
    };
    choose(general_, "VORK", "KR031ORG");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " col " + std::to_string(c.col));
        GridRow& row = general_.state().sgCol[c.row];
        // The PR and UPD cells are set one character each, so the outcome reads as two characters.
        row[kPR].assign(1, c.before[0]);
        row[kUPD].assign(1, c.before[1]);
        general_.sgColClick(c.col, c.row);
        EXPECT_EQ(row[kPR] + row[kUPD], c.after);
    }
}

TEST_F(Builder, AnAutoColumnFromTheKeyIsRefused) {
    choose(general_, "VORK", "KR031ORG");
    StructureEditorState& s = general_.state();
    // DESC_031 is not in the key and is kept without any message.
    s.cbAuto = "DESC_031";
    general_.cbAutoExit();
    EXPECT_EQ(s.cbAuto, "DESC_031");
    EXPECT_TRUE(port_.messages.empty());
    s.cbAuto = "CODE_031";
    general_.cbAutoExit();
    // CODE_031 is the key column: the editor refuses it, empties the choice and hides the
    // statement.
    EXPECT_EQ(port_.messages,
              std::vector<std::string>{"Polje za automatsko številčenje ne sme biti v ključu !"});
    EXPECT_EQ(s.cbAuto, "");
    EXPECT_FALSE(s.meSekvencaVisible);
}

TEST_F(Builder, PripraviWritesTheStructureLinesAndTheDbfDefinitions) {
    choose(general_, "VORK", "KR031ORG");
    // Without replication, Pripravi returns false, and the save is left to btShraniClick.
    EXPECT_FALSE(general_.btPripraviClick());
    const StructureEditorState& s = general_.state();
    // Only rows marked PR are written, so SIFRA031 and the audit columns are absent. CODE_031 is
    // marked UPD in the grid, yet its line has no U; it is the key column. STAT_031 has only PR
    // and gets no U either.
    EXPECT_EQ(
        s.meStruktura,
        (std::vector<std::string>{
            "TABELA=VORK.KR031ORG", "KLJUC=CODE_031 VARCHAR2",
            "AUTO=SIFRA031 begin:naslednji:=   vork.getSequence('KR031ORG');end;", "STRUKTURA",
            "CODE_031,,VARCHAR2,10,,,,", "DESC_031,U,VARCHAR2,60,,,,", "STAT_031,,CHAR,1,,,,"}));
    std::vector<std::string> definitions;
    for (const tipDBFStruktura& d : s.prAStr) {
        definitions.push_back(definitionLine(d));
    }
    // The definitions start with POPRAVI=C1, then give each written column as C with its length.
    EXPECT_EQ(definitions, (std::vector<std::string>{"POPRAVI=C1", "CODE_031=C10", "DESC_031=C60",
                                                     "STAT_031=C1"}));
    // prPoz is 3 here, matching the three written columns.
    EXPECT_EQ(s.prPoz, 3);
    EXPECT_EQ(s.shownPage, 1);
    EXPECT_TRUE(port_.messages.empty());
    // With replication the save follows at once.
    app_.state().currReplikacija = true;
    EXPECT_TRUE(general_.btPripraviClick());
    // A length typed into the grid must be a whole number.
    general_.state().sgCol[2][kDol] = "dolgo";
    EXPECT_THROW(general_.btPripraviClick(), std::runtime_error);
}

TEST_F(Builder, MoreThanFourMasterReferencesAreWarnedAbout) {
    for (const int masters : {4, 5}) {
        SCOPED_TRACE(masters);
        port_.messages.clear();
        choose(general_, "VORK", "KR031ORG");
        // Rows 1 to masters each reference CODE_031 of a table M1, M2 and so on. No DBF exists for
        // any of them, so both the open and the prepare messages appear for M1.
        for (int r = 1; r <= masters; ++r) {
            GridRow& row = general_.state().sgCol[static_cast<std::size_t>(r)];
            setMark(row[kPR], true);
            row[kOdvKolona].assign("CODE_031");
            row[kOdvTabela].assign(1, 'M');
            row[kOdvTabela] += std::to_string(r);
        }
        general_.btPripraviClick();
        EXPECT_EQ(general_.state().prMastStr.size(), static_cast<std::size_t>(masters));
        EXPECT_TRUE(shown("NE MOREM ODPRETI tabele: M1"));
        EXPECT_TRUE(shown("Pripravi tabelo M1 s poljem CODE_031"));
        // The warning appears only when there are more than four references.
        EXPECT_EQ(shown(kTooManyMasters), masters > 4);
    }
}

TEST_F(Builder, MasterTablesAreCheckedAndACancelledSaveStillCreatesTheDbf) {
    // The KR031ORG DBF holds SIFRA031 and CODE_031 as character fields, so the SIFRA031 reference
    // below raises no message.
    ASSERT_TRUE(kreirajDBF(app_, dir_.file("KR031ORG"),
                           {{"SIFRA031", "C", 10, 0}, {"CODE_031", "C", 10, 0}}, 2));
    choose(general_, "VORK", "DEMO_ODDELEK_OSEBA");
    GridRow& sifra = general_.state().sgCol[2];
    ASSERT_EQ(sifra[kKolona], "SIFRA031");
    sifra[kOdvKolona] = "CODE_031";
    sifra[kOdvTabela] = "KR031ORG";
    GridRow& name = general_.state().sgCol[4];
    name[kOdvKolona] = "NAZIV";
    name[kOdvTabela] = "KA000HED";
    general_.btPripraviClick();
    // Only KA000HED, for which no DBF exists, is reported, first as unopenable and then as a table
    // to prepare.
    EXPECT_EQ(port_.messages,
              (std::vector<std::string>{"NE MOREM ODPRETI tabele: KA000HED",
                                        "Pripravi tabelo KA000HED s poljem NAZIV"}));
    // A column with a master reference carries the master column and table as its last two items.
    EXPECT_EQ(general_.state().meStruktura.back(), "NAME,U,VARCHAR2,60,,,NAZIV,KA000HED");

    port_.messages.clear();
    // Saving with no file name still succeeds and writes the DBF. It warns about the missing
    // master table and writes no .str file, and the editor stays open.
    EXPECT_TRUE(general_.btShraniClick(std::nullopt));
    EXPECT_EQ(port_.messages,
              std::vector<std::string>{"OPOZORILO :\r\n\r\nPotrebno je kreirati "
                                       "Master/Detail tabele :\r\n\r\nKA000HED\r\n\r\n"});
    EXPECT_EQ(
        dbfFields(dir_.file("DEMO_ODDELEK_OSEBA.DBF")),
        (std::vector<std::string>{"POPRAVI=C1", "ID=C11", "SIFRA031=C11", "CODE=C10", "NAME=C60"}));
    EXPECT_FALSE(general_.state().closed);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("DEMO_ODDELEK_OSEBA.str")));

    // A master DBF that lacks the detail's column or the code column is named.
    name[kOdvTabela] = "KR031ORG";
    port_.messages.clear();
    general_.btPripraviClick();
    EXPECT_EQ(port_.messages,
              (std::vector<std::string>{"MASTER/DETAIL    polje NAME NE OBSTAJA!",
                                        "MASTER/DETAIL    polje NAZIV NE OBSTAJA!"}));
}

TEST_F(Builder, ASavedStructureOpensAgainAsItWasBuilt) {
    // Each table is saved once, reopened in a fresh builder and saved again. Both saves must parse
    // to the same structure.
    for (const char* table : {"KR031ORG", "DEMO_SIFRANT"}) {
        SCOPED_TRACE(table);
        choose(general_, "VORK", table);
        general_.btPripraviClick();
        std::filesystem::create_directories(dir_.path() / "izvoz");
        const std::string first = dir_.file(std::string("izvoz/") + table + ".str");
        ASSERT_TRUE(general_.btShraniClick(first));
        EXPECT_TRUE(general_.state().closed);
        // Saving moves currSaveDir to the saved file's directory, with a trailing slash.
        EXPECT_EQ(app_.state().currSaveDir, dir_.file("izvoz/"));
        EXPECT_TRUE(std::filesystem::exists(dir_.file(std::string("izvoz/") + table + ".DBF")));
        // rfind from position 0 finds the TABELA line only at the start of the file.
        EXPECT_EQ(testing::readBytes(first).rfind(std::string("TABELA=VORK.") + table + "\r\n", 0),
                  0u);

        StructureBuilder reopened(app_, StructureKind::General);
        reopened.FormCreate();
        EXPECT_GT(reopened.spOpenFileClick(first), 0);
        const StructureEditorState& s = reopened.state();
        EXPECT_EQ(s.cbUpor, "VORK");
        EXPECT_EQ(s.cbTabele, table);
        EXPECT_EQ(s.meKljuc, general_.state().meKljuc);
        EXPECT_EQ(s.cbAuto, general_.state().cbAuto);
        EXPECT_EQ(s.meStruktura, general_.state().meStruktura);
        // A .str file opens with the detail checkbox of the general page cleared.
        EXPECT_FALSE(app_.pages().tabPrSplosne.cbDetail);
        reopened.btPripraviClick();
        const std::string second = dir_.file(std::string("izvoz/") + table + "2.str");
        ASSERT_TRUE(reopened.btShraniClick(second));
        // The files are compared after parsing, since their bytes may differ.
        EXPECT_EQ(parsed(second), parsed(first));
    }
    // A date keeps its empty scale through the round trip.
    const std::string demo = testing::readBytes(dir_.file("izvoz/DEMO_SIFRANT2.str"));
    EXPECT_NE(demo.find("\r\nDATUM,U,DATE,19,,,,\r\n"), std::string::npos) << demo;
    EXPECT_NE(demo.find("\r\nCENA,U,NUMBER,13,2,,,\r\n"), std::string::npos) << demo;
}

TEST_F(Builder, AMasterDetailStructureHasColumnsOnlyAndSetsDetailTabelaWhenOpened) {
    choose(detail_, "VORK", "DEMO_SIFRANT");
    detail_.btPripraviClick();
    // A master/detail structure has no KLJUC or AUTO line, and every column gets U. NUMBER keeps
    // no scale here, and DATE has length 10.
    EXPECT_EQ(detail_.state().meStruktura,
              (std::vector<std::string>{"TABELA=VORK.DEMO_SIFRANT", "STRUKTURA",
                                        "ID,U,INTEGER,10,,,,", "CODE,U,VARCHAR2,10,,,,",
                                        "NAZIV,U,VARCHAR2,60,,,,", "CENA,U,NUMBER,13,,,,",
                                        "DATUM,U,DATE,10,,,,", "OPIS,U,CLOB,4000,,,,"}));
    const std::string mst = dir_.file("DEMO_SIFRANT.mst");
    ASSERT_TRUE(detail_.btShraniClick(mst));
    // This DBF has no POPRAVI field. CLOB becomes C255, DATE becomes D8 and NUMBER 13 becomes C15.
    EXPECT_EQ(dbfFields(dir_.file("DEMO_SIFRANT.DBF")),
              (std::vector<std::string>{"ID=C11", "CODE=C10", "NAZIV=C60", "CENA=C15", "DATUM=D8",
                                        "OPIS=C255"}));

    general_.FormCreate();
    // Opening a .mst returns its six columns and sets the detail checkbox. Opening a .str with no
    // columns returns 0 and clears it again.
    EXPECT_EQ(general_.spOpenFileClick(mst), 6);
    EXPECT_TRUE(app_.pages().tabPrSplosne.cbDetail);
    EXPECT_EQ(grid(general_)[4], "+|+|DATUM|DATE|10||||");
    const std::string str = writeLines("KR.str", {"TABELA=VORK.KR031ORG", "STRUKTURA"});
    EXPECT_EQ(general_.spOpenFileClick(str), 0);
    EXPECT_FALSE(app_.pages().tabPrSplosne.cbDetail);
}

TEST_F(Builder, AStructureThatFailsAColumnCheckShowsNoColumns) {
    const std::string path =
        writeLines("KR.str", {"TABELA=VORK.KR031ORG", "KLJUC=CODE_031 VARCHAR2", "STRUKTURA",
                              "CODE_031,,VARCHAR2,10,,,,", "STARO_031,U,VARCHAR2,10,,,,"});
    general_.FormCreate();
    // -1 marks a failed column check. The message names the file and the line of the missing
    // column.
    EXPECT_EQ(general_.spOpenFileClick(path), -1);
    EXPECT_EQ(port_.messages,
              std::vector<std::string>{"VORK.KR031ORG  polje: STARO_031  NE OBSTAJA! (datoteka " +
                                       path + ", vrstica 5)"});
    // The grid keeps only its headings, while the key read before the failure remains.
    EXPECT_EQ(general_.state().sgCol.size(), 1u);
    EXPECT_EQ(general_.state().meKljuc, std::vector<std::string>{"CODE_031 VARCHAR2"});
    EXPECT_EQ(general_.state().edDatoteka, path);
}

}  // namespace
}  // namespace zut::general
