// The DBF review window and its table model: what they show of a DBF file, that edits reach
// the file through the engine, that values the file cannot hold are refused, and that a large
// file is not read whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <fstream>

#include "dbf/txbase.h"
#include "manifest/file_digest.h"
#include "manifest/manifest_file.h"
#include "manifest/package_file_check.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "ui/dbf_review_model.h"
#include "ui/dbf_review_value.h"
#include "ui/dbf_review_window.h"

namespace zut::ui {
namespace {

using dbf::TXBase;

// Turns UTF-8 text into the Windows-1250 bytes the file stores, so expected values compare with
// what the engine reads from disk.
std::string cp1250(const std::string& utf8) {
    return text::toCp1250(utf8).bytes;
}

QString qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Columns of the sample table as the model shows them: 0 is the deletion flag.
constexpr int kPopravi = 1;
// Model column n is field n of the file, the same number the engine's ByNumber calls take, so
// kNaziv is also field 2 in fieldOnDisk.
constexpr int kNaziv = 2;
constexpr int kCena = 3;
constexpr int kOpis = 4;

class DbfReviewTest : public ::testing::Test {
  protected:
    // CENIK.DBF: three records with Slovenian letters; the first has a two-line memo, the
    // second is deleted.
    std::string makeSample() {
        // The memo field OPIS means the engine also writes CENIK.DBT beside the table, which the
        // manifest test hashes.
        const std::string p = dir_.file("CENIK.DBF");
        TXBase t;
        EXPECT_TRUE(t.DBFCreate(p, {"POPRAVI=C1", "NAZIV=C20", "CENA=N8,2", "OPIS=M"}));
        t.SetFilename(p);
        t.Open();
        struct Record {
            const char* naziv;
            const char* cena;
            const char* opis;
            bool deleted;
        };
        for (const Record& r :
             {Record{"Čebula", "12.50", "Prva vrstica\r\nDruga vrstica", false},
              Record{"Šparglji", "3.00", "", true}, Record{"Žajbelj", "0.75", "", false}}) {
            t.Insert();
            // POPRAVI holds "*" in every record.
            t.PutFieldByNumber(1, "*");
            t.PutFieldByNumber(2, cp1250(r.naziv));
            t.PutFieldByNumber(3, r.cena);
            // The memo is written only when there is text, so records 2 and 3 show an empty memo.
            if (*r.opis != '\0') {
                t.UpdateMemoData(4, cp1250(r.opis));
            }
            t.SetDeleted(r.deleted);
            t.Post();
        }
        // Closing frees the file, so the model and window under test can open it.
        t.Close();
        return p;
    }

    // A table of `count` records SIFRA=N8, NAZIV=C30 ("ZAPIS n"), written byte by byte.
    std::string makeLarge(int count) {
        const std::string p = dir_.file("VELIKA.DBF");
        TXBase maker;
        EXPECT_TRUE(maker.DBFCreate(p, {"SIFRA=N8", "NAZIV=C30"}));
        std::string records;
        // Each record is 39 bytes: one flag byte, 8 for SIFRA and 30 for NAZIV.
        records.reserve(static_cast<std::size_t>(count) * 39);
        char line[64];
        for (int i = 1; i <= count; ++i) {
            const std::string name = "ZAPIS " + std::to_string(i);
            // The leading space is the DBF mark of a record that is not deleted. For i = 7 the
            // line is a space, seven spaces and "7", then "ZAPIS 7" padded to 30 characters.
            std::snprintf(line, sizeof line, " %8d%-30s", i, name.c_str());
            records += line;
        }
        // The file is opened for reading and writing so nothing is truncated, and the records are
        // appended after the header the engine wrote.
        std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(0, std::ios::end);
        file.write(records.data(), static_cast<std::streamsize>(records.size()));
        // The count is split into four little-endian bytes; 100000 is 0x000186A0, giving A0 86 01
        // 00.
        const unsigned char n[4] = {static_cast<unsigned char>(count & 0xFF),
                                    static_cast<unsigned char>((count >> 8) & 0xFF),
                                    static_cast<unsigned char>((count >> 16) & 0xFF),
                                    static_cast<unsigned char>((count >> 24) & 0xFF)};
        // Offset 4 of a DBF header holds the record count, so the engine sees every appended
        // record.
        file.seekp(4);
        file.write(reinterpret_cast<const char*>(n), 4);
        return p;
    }

    // Reopens the file with the engine and returns field `field` of record `record`.
    static std::string fieldOnDisk(const std::string& p, int record, int field) {
        TXBase t;
        t.SetFilename(p);
        t.Open();
        t.GotoRecord(record);
        return t.GetFieldByNumber(field);
    }

    // Like fieldOnDisk, but reads the record's deletion mark.
    static bool deletedOnDisk(const std::string& p, int record) {
        TXBase t;
        t.SetFilename(p);
        t.Open();
        t.GotoRecord(record);
        return t.Deleted();
    }

    testing::TempDir dir_;
};

TEST_F(DbfReviewTest, ShowsFieldsRecordsMemoAndDeletionFlagOfAFile) {
    const std::string p = makeSample();
    TfmDBF window;
    window.showFile(p);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), qs("Pregled in popravljanje DBF-tabel"));
    EXPECT_TRUE(window.findChild<QLabel*>("lbDatoteka")->text().contains("CENIK.DBF"));
    // Right after opening, the current record is the first.
    EXPECT_EQ(window.findChild<QLabel*>("lbZapis")->text(), qs("Zapis 1 od 3"));

    const DbfTableModel& model = *window.model();
    ASSERT_EQ(model.rowCount(), 3);
    // Five columns: the deletion flag plus the four fields.
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(kNaziv, Qt::Horizontal).toString(), qs("NAZIV\nC 20"));
    EXPECT_EQ(model.headerData(kCena, Qt::Horizontal).toString(), qs("CENA\nN 8,2"));
    // A header is the field name, a line break, then the type and width, with the decimals after a
    // comma for numeric fields.
    EXPECT_EQ(model.headerData(kOpis, Qt::Horizontal).toString(), qs("OPIS\nM 10"));

    EXPECT_EQ(model.index(0, kNaziv).data().toString(), qs("Čebula"));
    EXPECT_EQ(model.index(1, kNaziv).data().toString(), qs("Šparglji"));
    EXPECT_EQ(model.index(0, kCena).data().toString(), qs("12.50"));
    // The grid shows only the memo's first line, followed by " …"; MemoTextRole returns the whole
    // memo with its CR LF.
    EXPECT_EQ(model.index(0, kOpis).data().toString(), qs("Prva vrstica …"));
    EXPECT_EQ(model.index(0, kOpis).data(DbfTableModel::MemoTextRole).toString(),
              qs("Prva vrstica\r\nDruga vrstica"));
    EXPECT_EQ(model.index(2, kOpis).data().toString(), QString());
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The deleted second record is checked and shows "*" as its text.
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, 0).data().toString(), qs("*"));

    // The side panel holds the whole memo of the current record.
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("meMemo")->toPlainText(),
              qs("Prva vrstica\nDruga vrstica"));

    window.findChild<QToolButton*>("btZadnji")->click();
    EXPECT_EQ(window.currentRecord(), 3);
    EXPECT_EQ(window.findChild<QLabel*>("lbZapis")->text(), qs("Zapis 3 od 3"));
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("meMemo")->toPlainText(), QString());
    window.findChild<QToolButton*>("btPrejsnji")->click();
    EXPECT_EQ(window.currentRecord(), 2);
    window.findChild<QToolButton*>("btPrvi")->click();
    EXPECT_EQ(window.currentRecord(), 1);
    // Typing a record number does not move; the move happens when btPojdi is clicked.
    window.findChild<QSpinBox*>("edZapis")->setValue(3);
    window.findChild<QPushButton*>("btPojdi")->click();
    EXPECT_EQ(window.currentRecord(), 3);

    // "Izhod" closes the window and the file with it: the engine can open it for writing again.
    window.findChild<QPushButton*>("btIzhod")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.model()->isOpen());
    // The engine reads the file after the window has released it.
    EXPECT_EQ(fieldOnDisk(p, 1, 2), cp1250("Čebula"));
}

TEST_F(DbfReviewTest, EditedValuesAreWrittenToTheFileInWindows1250) {
    const std::string p = makeSample();
    DbfTableModel model;
    model.open(p);
    model.setReadOnly(false);
    // Edits are possible only after setReadOnly(false), and even then the memo column stays
    // read-only.
    ASSERT_TRUE(model.flags(model.index(2, kNaziv)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, kOpis)).testFlag(Qt::ItemIsEditable));

    EXPECT_TRUE(model.setData(model.index(2, kNaziv), qs("Česen in ščav")));
    EXPECT_TRUE(model.setData(model.index(0, kCena), qs("7.25")));
    EXPECT_EQ(model.index(2, kNaziv).data().toString(), qs("Česen in ščav"));
    EXPECT_EQ(model.index(0, kCena).data().toString(), qs("7.25"));
    model.close();

    EXPECT_EQ(fieldOnDisk(p, 3, 2), cp1250("Česen in ščav"));
    // N 8,2 is right-aligned to width 8, so "7.25" is stored with four leading spaces.
    EXPECT_EQ(fieldOnDisk(p, 1, 3), "    7.25");
    // The untouched deleted record keeps its value.
    EXPECT_EQ(fieldOnDisk(p, 2, 2), cp1250("Šparglji"));
}

TEST_F(DbfReviewTest, ReadOnlyModelWritesNothing) {
    const std::string p = makeSample();
    const std::string before = testing::readBytes(p);
    DbfTableModel model;
    model.open(p);
    // A freshly opened model is read-only.
    ASSERT_TRUE(model.readOnly());
    QSignalSpy refused(&model, &DbfTableModel::refused);
    EXPECT_FALSE(model.flags(model.index(0, kNaziv)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, kNaziv), qs("Drugo")));
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // Both the cell edit and the flag toggle emit refused.
    EXPECT_EQ(refused.count(), 2);
    model.close();
    // The bytes are identical, so the refusals wrote nothing to the file.
    EXPECT_EQ(testing::readBytes(p), before);
}

TEST_F(DbfReviewTest, TogglingTheDeletionFlagWritesIt) {
    const std::string p = makeSample();
    TfmDBF window;
    window.showFile(p);
    window.setReadOnly(false);
    DbfTableModel& model = *window.model();
    ASSERT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));

    // Marks record 1 deleted and brings record 2 back.
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    window.findChild<QPushButton*>("btIzhod")->click();

    EXPECT_TRUE(deletedOnDisk(p, 1));
    EXPECT_FALSE(deletedOnDisk(p, 2));
    EXPECT_FALSE(deletedOnDisk(p, 3));
    // Setting the deletion mark leaves the record's fields as they were.
    EXPECT_EQ(fieldOnDisk(p, 1, 2), cp1250("Čebula"));
}

// A package corrected in the window stays one its import accepts; a file changed by anything
// else afterwards is still refused, and a window that only looked changes nothing.
TEST_F(DbfReviewTest, ACorrectionOfAPackagesFileIsRecordedInItsManifest) {
    const std::string p = makeSample();
    // Builds a manifest entry from a file's current bytes; the flag is true for the table and
    // false for its memo file.
    const auto entryOf = [this](const std::string& name, bool table) {
        manifest::FileDigest digest(table);
        const std::string bytes = testing::readBytes(dir_.file(name));
        digest.update(bytes.data(), bytes.size());
        return digest.finish(name);
    };
    manifest::PackageManifest package;
    package.id = "P1";
    package.files = {entryOf("CENIK.DBF", true), entryOf("CENIK.DBT", false)};
    manifest::writeManifest(dir_.path(), manifest::Manifest{{package}});
    // Kept so the test can show that a window which only looked leaves the manifest byte for byte
    // the same.
    const std::string written = testing::readBytes(manifest::manifestPath(dir_.path()));

    TfmDBF window;
    window.showFile(p);
    window.findChild<QPushButton*>("btIzhod")->click();
    EXPECT_EQ(testing::readBytes(manifest::manifestPath(dir_.path())), written)
        << "looking is no correction";

    window.showFile(p);
    window.setReadOnly(false);
    ASSERT_TRUE(window.model()->setData(window.model()->index(0, kNaziv), qs("Popravljeno")));
    window.findChild<QPushButton*>("btIzhod")->click();

    // The package keeps its id, and its corrected text names the table that was edited.
    const manifest::PackageManifest after =
        manifest::readManifest(dir_.path())->packages.front();
    EXPECT_EQ(after.id, "P1");
    EXPECT_NE(after.corrected.find("CENIK.DBF"), std::string::npos) << after.corrected;
    // After the correction, every listed file matches its entry again, the memo file included.
    for (const manifest::ManifestFile& file : after.files) {
        EXPECT_EQ(manifest::fileDifference(dir_.file(file.name), file), std::nullopt) << file.name;
    }
    // The table's recorded hash is new, so the manifest really was rewritten.
    EXPECT_NE(manifest::fileIn(after, "CENIK.DBF")->sha256, package.files[0].sha256);

    // One byte appended outside the window makes the file differ from the manifest again.
    testing::writeBytes(p, testing::readBytes(p) + "x");
    EXPECT_NE(manifest::fileDifference(p, *manifest::fileIn(after, "CENIK.DBF")), std::nullopt);
}

TEST_F(DbfReviewTest, AValueWindows1250CannotHoldIsRefusedAndTheFileKept) {
    const std::string p = makeSample();
    const std::string before = testing::readBytes(p);
    DbfTableModel model;
    model.open(p);
    model.setReadOnly(false);
    QSignalSpy refused(&model, &DbfTableModel::refused);

    // 中 has no Windows-1250 byte, so the value is refused; the refused signal's message names the
    // field, the code point and the encoding.
    EXPECT_FALSE(model.setData(model.index(0, kNaziv), qs("Čebula 中")));
    ASSERT_EQ(refused.count(), 1);
    const QString message = refused.at(0).at(0).toString();
    EXPECT_TRUE(message.contains("NAZIV")) << message.toStdString();
    EXPECT_TRUE(message.contains("U+4E2D")) << message.toStdString();
    EXPECT_TRUE(message.contains("Windows-1250")) << message.toStdString();
    // The cell keeps its old value.
    EXPECT_EQ(model.index(0, kNaziv).data().toString(), qs("Čebula"));
    model.close();
    EXPECT_EQ(testing::readBytes(p), before);
}

TEST_F(DbfReviewTest, AValueTypedIntoTheGridThatTheFieldCannotHoldShowsOneMessage) {
    const std::string p = makeSample();
    const std::string before = testing::readBytes(p);
    TfmDBF window;
    window.showFile(p);
    window.setReadOnly(false);
    QStringList shown;
    // A modal message box would block the test, so every 10 ms this timer closes any box that is
    // up and records its text.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->close();
        }
    });
    closer.start(10);

    auto* grid = window.findChild<QTableView*>("dbgDBF");
    const QModelIndex cell = window.model()->index(0, kNaziv);
    grid->setCurrentIndex(cell);
    // Opens the grid's line editor on the cell; findChild reaches it as a child of the view.
    grid->edit(cell);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(qs("Čebula 中"));
    // Return commits the editor, which sends the value to the model, which refuses it.
    QTest::keyClick(editor, Qt::Key_Return);
    // The wait lets the timer catch the box; exactly one box must have been shown.
    QTest::qWait(200);
    closer.stop();

    ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
    EXPECT_TRUE(shown[0].contains("U+4E2D")) << shown[0].toStdString();
    EXPECT_EQ(cell.data().toString(), qs("Čebula"));
    window.close();
    EXPECT_EQ(testing::readBytes(p), before);
}

TEST(FieldValueCheck, RefusesWhatTheFieldCannotHoldAndConvertsTheRest) {
    // Name, type, width and decimals, matching the "N 8,2" form the headers use.
    const FieldLayout naziv{"NAZIV", 'C', 5, 0};
    const FieldLayout cena{"CENA", 'N', 8, 2};
    const FieldLayout kolicina{"KOLICINA", 'N', 5, 0};
    const FieldLayout datum{"DATUM", 'D', 8, 0};
    struct Case {
        const FieldLayout* field;
        const char* value;
        const char* bytes;    // nullptr: refused
        const char* because;  // part of the refusal
    };
    // A hex escape swallows the hex digits that follow it, so the bytes are split into two
    // literals. NAZIV is five wide: "Žabec" fits and "Žabica" is refused. CENA needs exactly two
    // decimals and a dot. KOLICINA takes whole numbers only. DATUM needs a real YYYYMMDD date: the
    // leap day 20240229 is accepted and month 13 is not.
    const Case cases[] = {
        {&naziv, "Žaba",
         "\x8E"
         "aba",
         nullptr},
        {&naziv, "", "", nullptr},
        {&naziv, "€ČĆĐŠ", "\x80\xC8\xC6\xD0\x8A", nullptr},  // five characters, five bytes
        {&naziv, "Žabec",
         "\x8E"
         "abec",
         nullptr},
        {&naziv, "Žabica", nullptr, "največ 5 znakov"},
        {&naziv, "ab☃", nullptr, "U+2603"},
        {&cena, "-12.50", "-12.50", nullptr},
        {&cena, "12.5", nullptr, "123.45"},
        {&cena, "12,50", nullptr, "decimalno piko"},
        {&cena, "abc.de", nullptr, "CENA (N 8,2)"},
        {&kolicina, "42", "42", nullptr},
        {&kolicina, "4.2", nullptr, "celo število"},
        {&datum, "20240229", "20240229", nullptr},
        {&datum, "20241301", nullptr, "LLLLMMDD"},
        {&datum, "1.2.2024", nullptr, "LLLLMMDD"},
    };
    for (const Case& c : cases) {
        // An accepted value carries its file bytes; a refused one carries a refusal text
        // containing the expected part.
        const EncodedValue got = encodeFieldValue(*c.field, c.value);
        if (c.bytes != nullptr) {
            EXPECT_TRUE(got.accepted()) << c.value << ": " << got.refusal;
            EXPECT_EQ(got.bytes, c.bytes) << c.value;
        } else {
            EXPECT_FALSE(got.accepted()) << c.value;
            EXPECT_NE(got.refusal.find(c.because), std::string::npos)
                << c.value << ": " << got.refusal;
        }
    }
}

TEST_F(DbfReviewTest, ALargeFileOpensWithoutReadingEveryRecord) {
    // 100000 records of 39 bytes make about 3.9 MB of records.
    const std::string p = makeLarge(100000);
    TfmDBF window;
    QElapsedTimer clock;
    clock.start();
    window.showFile(p);
    QApplication::processEvents();
    const qint64 elapsed = clock.elapsed();

    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.model()->rowCount(), 100000);
    // Fewer than 1000 records read out of 100000 shows rows are read when needed, not all at open.
    EXPECT_LT(window.model()->recordsRead(), 1000u);
    EXPECT_LT(elapsed, 3000) << "opening took " << elapsed << " ms";

    window.findChild<QToolButton*>("btZadnji")->click();
    QApplication::processEvents();
    EXPECT_EQ(window.currentRecord(), 100000);
    // Row 99999 is record 100000. SIFRA is stored as "  100000" and shown trimmed, as "   12.50"
    // is shown as "12.50".
    EXPECT_EQ(window.model()->index(99999, 2).data().toString(), qs("ZAPIS 100000"));
    EXPECT_EQ(window.model()->index(99999, 1).data().toString(), qs("100000"));
    // Jumping to the end still reads fewer than 2000 records.
    EXPECT_LT(window.model()->recordsRead(), 2000u);
    window.close();
}

TEST_F(DbfReviewTest, AFileThatCannotBeOpenedShowsTheEngineErrorAndNoWindow) {
    TfmDBF window;
    QString shown;
    QTimer closer;
    // The message box is modal; answer it as soon as it is up.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    closer.start(10);
    // NI.DBF is never created, so opening it fails; the window shows the engine's error text and
    // stays hidden.
    window.showFile(dir_.file("NI.DBF"));
    closer.stop();

    EXPECT_TRUE(shown.contains("DBF FILE NOT EXISTING")) << shown.toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.model()->isOpen());
}

TEST_F(DbfReviewTest, RendersTheWindowWithASmallFile) {
    const std::string p = makeSample();
    TfmDBF window;
    window.showFile(p);
    window.setReadOnly(false);
    window.resize(900, 400);
    QApplication::processEvents();
    // Writes a screenshot into ZUT_RENDER_DIR, creating the directory if needed; the test checks
    // only that the image is saved and not empty.
    ASSERT_TRUE(QDir().mkpath(ZUT_RENDER_DIR));
    const QString png = QStringLiteral(ZUT_RENDER_DIR "/tfmdbf.png");
    ASSERT_TRUE(window.grab().save(png));
    EXPECT_GT(QFileInfo(png).size(), 0);
    window.close();
}

}  // namespace
}  // namespace zut::ui
