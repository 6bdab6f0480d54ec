/*
 * Drives the two structure editor windows, TfmNastavi and TfmNastMast, by focus changes, typed
 * keys and mouse clicks, on the application, message port and temporary folder of EditorFixture.
 * The helpers wrap QTest input and read the grid, headings and memos back as strings, so one
 * expectation compares whole rows. File choosers are replaced with setSaveChooser and
 * setOpenChooser by a lambda that records the dialog it would have shown and returns a fixed
 * answer, so no file dialog opens. Messages the editor shows are collected in port_.messages.
 */
#include "ui/structure_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "editor_fixture.h"

namespace zut::ui {
namespace {

// The message expected when the chosen auto-number column is part of the key.
const std::string kRefused = "Polje za automatsko številčenje ne sme biti v ključu !";

class StructureEditorTest : public EditorFixture {
  protected:
    // Shows the window and makes it the active one, so that the focus moves as a person
    // moves it.
    static void show(StructureEditor& editor) {
        editor.show();
        // Focus changes reach widgets only in the active window. Without activation, hasFocus() in
        // focus() would fail, and the editor's enter and leave handlers would not run.
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    }

    static void focus(QWidget* widget) {
        // TabFocusReason makes the focus change look like a keyboard move. Moving focus away from
        // a box is what runs the editor's leave handling, such as uppercasing the owner or loading
        // the table's columns.
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
    }

    // The person clicks into an editable box and types over its text.
    static void type(QComboBox* box, const QString& text) {
        focus(box);
        // Select-all and Delete clear the box first. keyClicks then sends each character as a key
        // event, so the box sees typing rather than a set text.
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // The person types the owner and the table and goes on to the grid.
    static void chooseByTyping(StructureEditor& editor, const QString& owner,
                               const QString& table) {
        type(editor.cbUpor(), owner);
        type(editor.cbTabele(), table);
        // Moving focus to the grid is the step that leaves the table box and fills the grid.
        focus(editor.sgCol());
    }

    static void click(QTableWidget* grid, int row, int column) {
        // Cells that were never filled have no item, and the helper stops there.
        QTableWidgetItem* item = grid->item(row, column);
        ASSERT_NE(item, nullptr);
        // visualItemRect of a row outside the viewport lies outside it too, and the click would
        // miss, so the row is scrolled into view first.
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(item).center());
    }

    // The person edits a cell of the grid and confirms with Enter.
    static void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
        // editItem opens the cell's editor; processEvents lets it take focus. The ASSERT_NE checks
        // that focus went to an editor and not back to the grid. Return commits the text, and the
        // final check proves the item holds it.
        grid->editItem(grid->item(row, column));
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the closed editor goes away
        ASSERT_EQ(grid->item(row, column)->text(), text);
    }

    // The grid's rows, a row as its cells joined by "|".
    static std::vector<std::string> grid(const QTableWidget* table) {
        std::vector<std::string> rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c) {
                // Cells without an item become empty strings, so every row string has
                // columnCount-1 bars. For example, the nine-column grid gives " |
                // |SIFRA031|NUMBER|10|0|N||".
                cells << (table->item(r, c) == nullptr ? QString() : table->item(r, c)->text());
            }
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        return rows;
    }

    static std::vector<std::string> headings(const QTableWidget* table) {
        std::vector<std::string> texts;
        for (int c = 0; c < table->columnCount(); ++c) {
            texts.push_back(table->horizontalHeaderItem(c)->text().toStdString());
        }
        return texts;
    }

    static std::vector<std::string> lines(const QPlainTextEdit* box) {
        std::vector<std::string> result;
        // Splitting on '\n' keeps a trailing empty element when the text ends with a newline.
        for (const QString& line : box->toPlainText().split(QLatin1Char('\n'))) {
            result.push_back(line.toStdString());
        }
        return result;
    }

    static std::vector<std::string> fileLines(const std::string& path) {
        std::vector<std::string> result;
        const std::string bytes = testing::readBytes(path);
        // Splits on CRLF. A last line without CRLF is taken whole, because substr with npos-start
        // reads to the end. A trailing CRLF adds no empty line: for "A\r\nB\r\n", start moves 0,
        // 3, 6, giving {"A", "B"}.
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", start);
            result.push_back(bytes.substr(start, end - start));
            start = end == std::string::npos ? bytes.size() : end + 2;
        }
        return result;
    }

    // A chooser that records what the dialog would offer and answers `answer`.
    StructureEditor::FileChooser chooser(std::optional<std::string> answer) {
        // The answer is captured by value. std::nullopt stands for a cancelled dialog, a path for
        // a chosen file. Every call appends what would have been offered, so tests can count and
        // inspect the calls.
        return [this, answer](const general::StructureFileDialog& offer) {
            offered_.push_back(offer);
            return answer;
        };
    }

    std::vector<general::StructureFileDialog> offered_;
};

TEST_F(StructureEditorTest, ChoosingATableFillsTheGridWithTheConventionsMarks) {
    TfmNastavi nastavi(app_);
    show(nastavi);
    EXPECT_EQ(nastavi.windowTitle(), QStringLiteral("Nastavi strukturo prenosa"));
    EXPECT_EQ(headings(nastavi.sgCol()),
              (std::vector<std::string>{"PR", "UPD", "Kolona", "Tip", "Dol", "Dec", "Null",
                                        "odv-kolona", "odv-tabela"}));
    EXPECT_GE(nastavi.cbUpor()->findText(QStringLiteral("VORK")), 0);

    // Typed in lower case; leaving the box turns it into the listed "VORK", and likewise
    // "KR031ORG" below.
    type(nastavi.cbUpor(), QStringLiteral("vork"));
    focus(nastavi.cbTabele());  // leaving the owner, entering the tables
    EXPECT_EQ(nastavi.cbUpor()->currentText(), QStringLiteral("VORK"));
    EXPECT_GE(nastavi.cbTabele()->findText(QStringLiteral("KR031ORG")), 0);
    type(nastavi.cbTabele(), QStringLiteral("kr031org"));
    focus(nastavi.sgCol());
    EXPECT_EQ(nastavi.cbTabele()->currentText(), QStringLiteral("KR031ORG"));
    // Columns are PR, UPD, Kolona, Tip, Dol, Dec, Null and the two reference columns. SIFRA031,
    // the auto column, and DATUMIPL and USER_IPL start unmarked. STAT_031 has only PR.
    EXPECT_EQ(
        grid(nastavi.sgCol()),
        (std::vector<std::string>{" | |SIFRA031|NUMBER|10|0|N||", "+|+|CODE_031|VARCHAR2|10||N||",
                                  "+|+|DESC_031|VARCHAR2|60||N||", "+| |STAT_031|CHAR|1||Y||",
                                  " | |DATUMIPL|DATE|19||Y||", " | |USER_IPL|VARCHAR2|10||Y||"}));
    EXPECT_EQ(nastavi.meKljuc()->toPlainText(), QStringLiteral("CODE_031 VARCHAR2"));
    EXPECT_EQ(nastavi.cbAuto()->currentText(), QStringLiteral("SIFRA031"));
    // The auto box lists all 6 columns of the table.
    EXPECT_EQ(nastavi.cbAuto()->count(), 6);
    // The sequence block names the chosen table in its getSequence call.
    EXPECT_EQ(lines(nastavi.meSekvenca()),
              (std::vector<std::string>{"begin", ":naslednji:=", "   vork.getSequence('KR031ORG');",
                                        "end;"}));
    EXPECT_TRUE(nastavi.meSekvenca()->isVisible());

    // The master/detail window: its own caption and conventions, five columns, no side panel;
    // here the table is chosen from the list.
    TfmNastMast nastMast(app_);
    show(nastMast);
    EXPECT_EQ(nastMast.windowTitle(), QStringLiteral("Nastavi strukturo prenosa za Master/Detail"));
    EXPECT_EQ(nastMast.sidePanel(), nullptr);
    EXPECT_EQ(headings(nastMast.sgCol()),
              (std::vector<std::string>{"PR", "UPD", "Kolona", "Tip", "Dol"}));
    type(nastMast.cbUpor(), QStringLiteral("VORK"));
    focus(nastMast.cbTabele());
    const int index = nastMast.cbTabele()->findText(QStringLiteral("KR031ORG"));
    ASSERT_GE(index, 0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's pick. The signal
    // is emitted by hand to act as a choice from the list.
    nastMast.cbTabele()->setCurrentIndex(index);
    emit nastMast.cbTabele()->activated(index);
    // Compared with the general window, STAT_031 is marked for UPD here, and DATUMIPL's length
    // reads 10 instead of 19.
    EXPECT_EQ(grid(nastMast.sgCol()),
              (std::vector<std::string>{" | |SIFRA031|NUMBER|10", "+|+|CODE_031|VARCHAR2|10",
                                        "+|+|DESC_031|VARCHAR2|60", "+|+|STAT_031|CHAR|1",
                                        " | |DATUMIPL|DATE|10", " | |USER_IPL|VARCHAR2|10"}));
}

TEST_F(StructureEditorTest, ClickingUpdOnAnUnmarkedRowMarksPrToo) {
    TfmNastavi editor(app_);
    show(editor);
    chooseByTyping(editor, QStringLiteral("VORK"), QStringLiteral("KR031ORG"));
    QTableWidget* sgCol = editor.sgCol();
    ASSERT_EQ(grid(sgCol)[0], " | |SIFRA031|NUMBER|10|0|N||");
    // UPD clicked on an unmarked row sets both marks, and a PR click then clears both again.
    click(sgCol, 0, general::kUPD);
    EXPECT_EQ(grid(sgCol)[0], "+|+|SIFRA031|NUMBER|10|0|N||");
    click(sgCol, 0, general::kPR);
    EXPECT_EQ(grid(sgCol)[0], " | |SIFRA031|NUMBER|10|0|N||");
    click(sgCol, 0, general::kKolona);  // other cells do not toggle
    EXPECT_EQ(grid(sgCol)[0], " | |SIFRA031|NUMBER|10|0|N||");
}

TEST_F(StructureEditorTest, AnAutoColumnFromTheKeyIsRefusedWithTheMessage) {
    TfmNastavi editor(app_);
    show(editor);
    chooseByTyping(editor, QStringLiteral("VORK"), QStringLiteral("KR031ORG"));
    // DESC_031 is not in the key CODE_031, so it is accepted without a message and the sequence
    // memo stays shown.
    type(editor.cbAuto(), QStringLiteral("DESC_031"));
    focus(editor.sgCol());
    EXPECT_TRUE(port_.messages.empty());
    EXPECT_TRUE(editor.meSekvenca()->isVisible());

    type(editor.cbAuto(), QStringLiteral("CODE_031"));
    focus(editor.sgCol());
    // A key column is refused with exactly one message. The auto box is emptied and the sequence
    // memo hidden.
    EXPECT_EQ(port_.messages, std::vector<std::string>{kRefused});
    EXPECT_EQ(editor.cbAuto()->currentText(), QString());
    EXPECT_FALSE(editor.meSekvenca()->isVisible());
}

TEST_F(StructureEditorTest, PripraviThenShraniWritesTheStructureFileAndCreatesTheDbf) {
    TfmNastavi editor(app_);
    show(editor);
    chooseByTyping(editor, QStringLiteral("VORK"), QStringLiteral("KR031ORG"));
    // A master reference typed into the grid reaches the file; its DBF is missing.
    typeIntoCell(editor.sgCol(), 3, general::kOdvKolona, QStringLiteral("CODE_099"));
    typeIntoCell(editor.sgCol(), 3, general::kOdvTabela, QStringLiteral("KR099XYZ"));

    // Pripravi switches to page 1 and writes the structure into meStruktura. Only PR-marked rows
    // other than the auto column appear. The key column gets no U even though its UPD cell is
    // marked. The typed reference columns close STAT_031's line.
    QTest::mouseClick(editor.btPripravi(), Qt::LeftButton);
    EXPECT_EQ(editor.pages()->currentIndex(), 1);
    const std::vector<std::string> expected{
        "TABELA=VORK.KR031ORG",
        "KLJUC=CODE_031 VARCHAR2",
        "AUTO=SIFRA031 begin:naslednji:=   vork.getSequence('KR031ORG');end;",
        "STRUKTURA",
        "CODE_031,,VARCHAR2,10,,,,",
        "DESC_031,U,VARCHAR2,60,,,,",
        "STAT_031,,CHAR,1,,,CODE_099,KR099XYZ"};
    EXPECT_EQ(lines(editor.meStruktura()), expected);
    // The missing DBF of the referenced table yields two messages, one that it cannot be opened
    // and one naming table and field to prepare.
    EXPECT_EQ(port_.messages,
              (std::vector<std::string>{"NE MOREM ODPRETI tabele: KR099XYZ",
                                        "Pripravi tabelo KR099XYZ s poljem CODE_099"}));

    port_.messages.clear();
    std::filesystem::create_directories(dir_.path() / "izvoz");
    const std::string path = dir_.file("izvoz/KR031ORG.str");
    editor.setSaveChooser(chooser(path));
    QTest::mouseClick(editor.btShrani(), Qt::LeftButton);
    ASSERT_EQ(offered_.size(), 1u);
    EXPECT_EQ(offered_[0].filter, "Strukture|*.str");
    EXPECT_EQ(offered_[0].defaultExt, "str");
    // The save dialog starts in the fixture's folder with a trailing slash and proposes the table
    // name without extension.
    EXPECT_EQ(offered_[0].initialDir, dir_.path().string() + "/");
    EXPECT_EQ(offered_[0].fileName, "KR031ORG");
    // Saving warns once with the master/detail tables still to be created, here only KR099XYZ.
    EXPECT_EQ(port_.messages,
              std::vector<std::string>{"OPOZORILO :\r\n\r\nPotrebno je kreirati "
                                       "Master/Detail tabele :\r\n\r\nKR099XYZ\r\n\r\n"});
    // The saved file holds the same lines as meStruktura, with CRLF line ends.
    EXPECT_EQ(fileLines(path), expected);
    // The DBF beside the file starts with POPRAVI=C1, then one field per structure row, each with
    // type letter and length.
    EXPECT_EQ(
        dbfFields(dir_.file("izvoz/KR031ORG.DBF")),
        (std::vector<std::string>{"POPRAVI=C1", "CODE_031=C10", "DESC_031=C60", "STAT_031=C1"}));
    // The chosen file's folder, with a trailing slash, becomes the save folder, and the accepted
    // window closes.
    EXPECT_EQ(app_.state().currSaveDir, dir_.file("izvoz/"));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(StructureEditorTest, ACancelledSaveStillCreatesTheDbf) {
    TfmNastMast editor(app_);
    show(editor);
    chooseByTyping(editor, QStringLiteral("VORK"), QStringLiteral("DEMO_SIFRANT"));
    QTest::mouseClick(editor.btPripravi(), Qt::LeftButton);
    // std::nullopt answers as a cancelled save dialog.
    editor.setSaveChooser(chooser(std::nullopt));
    QTest::mouseClick(editor.btShrani(), Qt::LeftButton);
    ASSERT_EQ(offered_.size(), 1u);
    EXPECT_EQ(offered_[0].filter, "Strukture Master/Detail|*.mst");
    EXPECT_EQ(offered_[0].defaultExt, "mst");
    // The DBF is still written, in the folder the dialog was offered, under the table name; only
    // the .mst file is missing. The window stays open after the cancel.
    EXPECT_EQ(dbfFields(dir_.file("DEMO_SIFRANT.DBF")),
              (std::vector<std::string>{"ID=C11", "CODE=C10", "NAZIV=C60", "CENA=C15", "DATUM=D8",
                                        "OPIS=C255"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("DEMO_SIFRANT.mst")));
    EXPECT_TRUE(editor.isVisible());

    // Izhod1 closes the window and leaves the builder's state marked closed.
    QTest::mouseClick(editor.btIzhod1(), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(editor.builder().state().closed);
}

TEST_F(StructureEditorTest, WithReplicationPripraviSavesAtOnce) {
    // With replication, Pripravi itself asks for the file name and saves. One chooser call
    // suffices, and the window closes without Shrani.
    app_.state().currReplikacija = true;
    TfmNastavi editor(app_);
    show(editor);
    chooseByTyping(editor, QStringLiteral("VORK"), QStringLiteral("KR031ORG"));
    const std::string path = dir_.file("KR031ORG.str");
    editor.setSaveChooser(chooser(path));
    QTest::mouseClick(editor.btPripravi(), Qt::LeftButton);
    EXPECT_EQ(offered_.size(), 1u);
    // Index 4 is the first row after TABELA, KLJUC, AUTO and STRUKTURA. The last row is USER_IPL
    // with U, although that column is unmarked in the grid without replication.
    EXPECT_EQ(fileLines(path)[4], "CODE_031,,VARCHAR2,10,,,,");
    EXPECT_EQ(fileLines(path).back(), "USER_IPL,U,VARCHAR2,10,,,,");
    EXPECT_TRUE(std::filesystem::exists(dir_.file("KR031ORG.DBF")));
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(StructureEditorTest, OpeningAStructureFileFillsTheBoxesAndTheGrid) {
    const std::vector<std::string> structure{
        "TABELA=VORK.KR031ORG",
        "KLJUC=CODE_031 VARCHAR2",
        "AUTO=SIFRA031 begin:naslednji:=   vork.getSequence('KR031ORG');end;",
        "STRUKTURA",
        "CODE_031,,VARCHAR2,10,,,,",
        "DESC_031,U,VARCHAR2,60,,,,"};
    std::filesystem::create_directories(dir_.path() / "strukture");
    const std::string path = writeLines("strukture/KR031ORG.str", structure);
    TfmNastavi editor(app_);
    show(editor);
    // The open chooser returns the written file, as if the person picked it in the dialog.
    editor.setOpenChooser(chooser(path));
    QTest::mouseClick(editor.spOpenFile(), Qt::LeftButton);
    ASSERT_EQ(offered_.size(), 1u);
    EXPECT_EQ(offered_[0].filter, "Strukture|*.str");
    EXPECT_EQ(offered_[0].initialDir, dir_.path().string() + "/");
    EXPECT_TRUE(port_.messages.empty());

    EXPECT_EQ(editor.edDatoteka()->text().toStdString(), path);
    EXPECT_EQ(editor.cbUpor()->currentText(), QStringLiteral("VORK"));
    EXPECT_EQ(editor.cbTabele()->currentText(), QStringLiteral("KR031ORG"));
    EXPECT_EQ(editor.meKljuc()->toPlainText(), QStringLiteral("CODE_031 VARCHAR2"));
    EXPECT_EQ(editor.cbAuto()->currentText(), QStringLiteral("SIFRA031"));
    EXPECT_TRUE(editor.meSekvenca()->isVisible());
    // Only the file's two columns fill the grid. PR is marked for each, UPD where the file has U.
    // Dec, Null and the references stay empty, since the file gives none.
    const std::vector<std::string> rows{"+| |CODE_031|VARCHAR2|10||||",
                                        "+|+|DESC_031|VARCHAR2|60||||"};
    EXPECT_EQ(grid(editor.sgCol()), rows);
    EXPECT_EQ(lines(editor.meStruktura()), structure);
    EXPECT_EQ(app_.state().currSaveDir, dir_.file("strukture/"));
    // Passing through the table box keeps the file's columns.
    focus(editor.cbTabele());
    focus(editor.sgCol());
    EXPECT_EQ(grid(editor.sgCol()), rows);
}

TEST_F(StructureEditorTest, BothWindowsRenderBothPages) {
    const QString dir = QStringLiteral(ZUT_RENDER_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Window {
        bool general;
        const char* name;
    };
    for (const Window& w : {Window{true, "nastavi"}, Window{false, "nastmast"}}) {
        SCOPED_TRACE(w.name);
        // Both windows are held as StructureEditor, so the same steps run on either.
        std::unique_ptr<StructureEditor> editor;
        if (w.general) {
            editor = std::make_unique<TfmNastavi>(app_);
        } else {
            editor = std::make_unique<TfmNastMast>(app_);
        }
        show(*editor);
        chooseByTyping(*editor, QStringLiteral("VORK"), QStringLiteral("KR031ORG"));
        const QString base = dir + QLatin1Char('/') + QString::fromLatin1(w.name);
        // The grab before Pripravi is the creation page; the second grab, after Pripravi has
        // switched to page 1, is the review page. Only the first is checked against the 600 by 400
        // minimum.
        const QPixmap creation = editor->grab();
        EXPECT_TRUE(creation.save(base + QStringLiteral("_kreiranje.png")));
        QTest::mouseClick(editor->btPripravi(), Qt::LeftButton);
        ASSERT_EQ(editor->pages()->currentIndex(), 1);
        const QPixmap review = editor->grab();
        EXPECT_TRUE(review.save(base + QStringLiteral("_pregled.png")));
        EXPECT_GE(creation.width(), 600);
        EXPECT_GE(creation.height(), 400);
    }
}

}  // namespace
}  // namespace zut::ui
