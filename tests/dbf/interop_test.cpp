// Tables travel between ZUT and other programs. What the engine writes must read right in
// another dBASE III reader (python3-dbfread), also while the engine still has the table open;
// and what other writers make (python3-dbf, shapelib's dbfcreate and dbfadd) must open and
// read right in the engine. Text on disk is Windows-1250 throughout.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/txbase.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::dbf {
namespace {

// An absolute path, so the checks and scripts run the same interpreter whatever PATH says.
constexpr const char* kPython = "/usr/bin/python3";

// ZUT_TEST_SOURCE_DIR is a build definition, so the helper scripts are found in the source tree
// rather than the build directory.
std::string interopScript(const char* name) {
    return std::string(ZUT_TEST_SOURCE_DIR) + "/dbf/interop/" + name;
}

// Marks the test failed for any character that has no Windows-1250 byte, but still returns the
// bytes it did convert.
std::string cp1250(std::string_view utf8) {
    const text::Cp1250Text converted = text::toCp1250(utf8);
    EXPECT_TRUE(converted.complete()) << utf8;
    return converted.bytes;
}

using testing::ProgramRun;

// Runs a program with its arguments passed as they are; its error output goes to ours.
ProgramRun run(const std::vector<std::string>& argv) {
    return testing::runProgram(argv);
}

// A module counts as present only when a bare import of it exits with 0.
bool pythonHasModule(const char* module) {
    return run({kPython, "-c", std::string("import ") + module}).exitCode == 0;
}

// command -v fails for a name not on PATH, and && makes both tools required.
bool shapelibToolsInstalled() {
    return run({"sh", "-c", "command -v dbfcreate && command -v dbfadd"}).exitCode == 0;
}

// getline yields no part after a trailing separator, so one is added: "a\tb\t" gives {"a", "b",
// ""}. An empty line gives no parts at all.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // Keeps a trailing empty value, such as a blank memo at the end of a row, so row widths stay
    // equal.
    if (!line.empty() && line.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// A table as python3-dbfread sees it (see read_with_dbfread.py for the form of each value).
struct DbfreadView {
    // Record count as the header states it, not a count of the rows read.
    std::string headerCount;
    std::string version;
    std::vector<std::string> fields;  // "NAME TYPE LENGTH DECIMALS"
    // Each row holds the field values in field order, as text.
    std::vector<std::vector<std::string>> live;
    std::vector<std::vector<std::string>> deleted;
};

// A failed run only marks the test failed, and the view comes back partly filled or empty.
DbfreadView readWithDbfread(const std::string& path) {
    const ProgramRun read = run({kPython, interopScript("read_with_dbfread.py"), path});
    EXPECT_EQ(read.exitCode, 0) << "dbfread could not read " << path;
    DbfreadView view;
    // The output's final newline yields an empty line, and its empty parts are skipped below.
    for (const std::string& line : split(read.output, '\n')) {
        std::vector<std::string> parts = split(line, '\t');
        if (parts.empty()) {
            continue;
        }
        // The first tab-separated part names the kind. Header and field lines must carry exactly 2
        // and 4 values, and a line of any other kind is ignored.
        const std::string kind = parts.front();
        parts.erase(parts.begin());
        if (kind == "header" && parts.size() == 2) {
            view.headerCount = parts[0];
            view.version = parts[1];
        } else if (kind == "field" && parts.size() == 4) {
            view.fields.push_back(parts[0] + " " + parts[1] + " " + parts[2] + " " + parts[3]);
        } else if (kind == "live") {
            view.live.push_back(parts);
        } else if (kind == "deleted") {
            view.deleted.push_back(parts);
        }
    }
    return view;
}

// Text as the reader script prints it.
std::string escapedLikeTheReader(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Memo text of several lines that takes three 512-byte blocks in Windows-1250.
std::string longMemoText() {
    // 30 lines of Slovenian letters that are one byte each in Windows-1250. The assertion in the
    // first test checks that the converted text is longer than two memo blocks.
    std::string text;
    for (int line = 1; line <= 30; ++line) {
        text += "Vrstica " + std::to_string(line) + ": čebula, špinača, žafran; ČŠŽ\r\n";
    }
    return text;
}

// One record, in UTF-8; empty texts stay blank on disk.
struct Row {
    bool deleted;
    std::string naziv;
    std::string cena;
    std::string datum;
    std::string aktiven;
    std::string opis;

    // The values come in the table's field order. Only the memo is escaped, because only it holds
    // line breaks.
    std::vector<std::string> asTheReaderPrintsIt() const {
        return {naziv, cena, datum, aktiven, escapedLikeTheReader(opis)};
    }
};

// Built once and shared by all tests. The second row is deleted, and the third leaves everything
// but NAZIV empty to check blank fields.
const std::vector<Row>& rows() {
    static const std::vector<Row> kRows = {
        {false, "Čebula in česen", "12.50", "20240301", "T", longMemoText()},
        {true, "ŠKAF žlica", "-3.25", "19991231", "F", "kratek opis: čšž ČŠŽ"},
        {false, "žepni nož", "", "", "", ""},
        {false, "ČŠŽ čšž", "1234567.89", "20000229", "T", "ŽŠČ"},
    };
    return kRows;
}

class Interop : public ::testing::Test {
  protected:
    testing::TempDir dir_;
};

TEST_F(Interop, TableWrittenByTheEngineReadsRightInDbfread) {
    if (!pythonHasModule("dbfread")) {
        GTEST_SKIP() << kPython << " has no dbfread module (Debian package python3-dbfread)";
    }
    // The length is measured after conversion, since the UTF-8 text is longer and would overstate
    // the number of blocks.
    ASSERT_GT(cp1250(longMemoText()).size(), 2 * kMemoBlockSize);
    const std::string path = dir_.file("CENIK.DBF");
    TXBase t;
    ASSERT_TRUE(t.DBFCreate(path, {"NAZIV=C30", "CENA=N12,2", "DATUM=D", "AKTIVEN=L", "OPIS=M"}));
    t.SetFilename(path);
    t.Open();
    for (const Row& row : rows()) {
        t.AppendBlank();
        t.PutFieldByName("NAZIV", cp1250(row.naziv));
        t.PutFieldByName("CENA", row.cena);
        t.PutFieldByName("DATUM", row.datum);
        t.PutFieldByName("AKTIVEN", row.aktiven);
        // An empty memo is never written, so the memo field stays blank on disk.
        if (!row.opis.empty()) {
            t.UpdateMemoData(t.GetFieldNumberFromName("OPIS"), cp1250(row.opis));
        }
        // A deleted record is still posted and counted, so the header must say 4 while dbfread
        // lists it apart from the live rows.
        t.SetDeleted(row.deleted);
        t.Post();
    }
    t.Close();

    const DbfreadView view = readWithDbfread(path);
    EXPECT_EQ(view.headerCount, "4");
    // The version byte must be the memo variant, since the table has an M field.
    EXPECT_EQ(view.version, std::to_string(kVersionWithMemo));
    EXPECT_EQ(view.fields, (std::vector<std::string>{"NAZIV C 30 0", "CENA N 12 2", "DATUM D 8 0",
                                                     "AKTIVEN L 1 0", "OPIS M 10 0"}));
    std::vector<std::vector<std::string>> live;
    std::vector<std::vector<std::string>> deleted;
    // Expected rows are split by their deleted flag the same way dbfread splits them.
    for (const Row& row : rows()) {
        (row.deleted ? deleted : live).push_back(row.asTheReaderPrintsIt());
    }
    EXPECT_EQ(view.live, live);
    EXPECT_EQ(view.deleted, deleted);
}

// The on-disk header must count a new record as soon as AppendBlank returns, before Post, so
// another reader never sees fewer records than the file holds.
TEST_F(Interop, HeaderOnDiskCountsEveryAppendWhileTheTableIsOpen) {
    if (!pythonHasModule("dbfread")) {
        GTEST_SKIP() << kPython << " has no dbfread module (Debian package python3-dbfread)";
    }
    const std::string path = dir_.file("ODPRTA.DBF");
    TXBase t;
    ASSERT_TRUE(t.DBFCreate(path, {"NAZIV=C20", "OPIS=M"}));
    t.SetFilename(path);
    t.Open();
    for (int count = 1; count <= 3; ++count) {
        t.AppendBlank();
        // Read by another program before the new record is even filled in.
        const DbfreadView view = readWithDbfread(path);
        EXPECT_EQ(view.headerCount, std::to_string(count));
        // The still-blank record already reads as a live row.
        EXPECT_EQ(view.live.size(), static_cast<std::size_t>(count));
        t.PutFieldByName("NAZIV", cp1250("Žebelj " + std::to_string(count)));
        // Field 2 is OPIS, the memo.
        t.UpdateMemoData(2, cp1250("opis čšž " + std::to_string(count)));
        t.Post();
    }
    const DbfreadView view = readWithDbfread(path);
    ASSERT_EQ(view.live.size(), 3u);
    // Only two values, one per field, with the memo read back as its text.
    EXPECT_EQ(view.live[2], (std::vector<std::string>{"Žebelj 3", "opis čšž 3"}));
    t.Close();
}

// What the engine must see of a field another writer described.
struct FieldSeen {
    std::string name;
    char type;
    int size;
    int decimals;
};

// ASSERT stops the check on a count mismatch before fields is indexed. Field numbers start at 1,
// while the vector starts at 0.
void expectFields(TXBase& t, const std::vector<FieldSeen>& fields) {
    ASSERT_EQ(t.FieldCount(), static_cast<int>(fields.size()));
    for (int f = 1; f <= t.FieldCount(); ++f) {
        const FieldSeen& expected = fields[static_cast<std::size_t>(f) - 1];
        EXPECT_EQ(t.GetFieldName(f), expected.name);
        EXPECT_EQ(t.GetFieldTypeChar(f), expected.type) << expected.name;
        EXPECT_EQ(t.GetFieldSize(f), expected.size) << expected.name;
        EXPECT_EQ(t.GetFieldDecimals(f), expected.decimals) << expected.name;
    }
}

std::string trimmed(const std::string& value) {
    return std::string(text::trim(value));
}

// python-dbf's own field-spec syntax, describing the same five fields the engine tests use.
constexpr const char* kPythonDbfFields = "NAZIV C(40); CENA N(12,2); DATUM D; AKTIVEN L; OPIS M";

// Writes rows() with python3-dbf as PYTHON.DBF and returns its path.
std::string writeWithPythonDbf(const testing::TempDir& dir) {
    const std::string path = dir.file("PYTHON.DBF");
    std::vector<std::string> argv = {kPython, interopScript("write_with_dbf.py"), path,
                                     kPythonDbfFields};
    // Each row is one argument: its status word, then the values in field order, separated by
    // tabs, in UTF-8.
    for (const Row& row : rows()) {
        argv.push_back(std::string(row.deleted ? "deleted" : "live") + "\t" + row.naziv + "\t" +
                       row.cena + "\t" + row.datum + "\t" + row.aktiven + "\t" + row.opis);
    }
    EXPECT_EQ(run(argv).exitCode, 0) << "python-dbf could not write " << path;
    return path;
}

TEST_F(Interop, TableWrittenByPythonDbfReadsRightInTheEngine) {
    if (!pythonHasModule("dbf")) {
        GTEST_SKIP() << kPython << " has no dbf module (Debian package python3-dbf)";
    }
    const std::string path = writeWithPythonDbf(dir_);
    TXBase t;
    t.SetFilename(path);
    ASSERT_NO_THROW(t.Open());
    EXPECT_TRUE(t.HasMemoFile());
    expectFields(t, {{"NAZIV", 'C', 40, 0},
                     {"CENA", 'N', 12, 2},
                     {"DATUM", 'D', 8, 0},
                     {"AKTIVEN", 'L', 1, 0},
                     {"OPIS", 'M', 10, 0}});
    // The deleted row is counted too, so all four records are addressed by number.
    ASSERT_EQ(t.RecordCount(), rows().size());
    for (std::size_t r = 0; r < rows().size(); ++r) {
        const Row& row = rows()[r];
        t.GotoRecord(static_cast<std::int64_t>(r) + 1);
        SCOPED_TRACE(row.naziv);
        EXPECT_EQ(t.Deleted(), row.deleted);
        EXPECT_EQ(text::fromCp1250(t.GetFieldByName("NAZIV")), row.naziv);
        // Numbers are padded to the field width, hence the trim before comparing with "12.50".
        EXPECT_EQ(trimmed(t.GetFieldByName("CENA")), row.cena);
        // The third row's empty date must come back as an empty string, not as spaces.
        EXPECT_EQ(t.GetFieldByName("DATUM"), row.datum);
        // python-dbf writes a logical it was given no value for as '?'.
        EXPECT_EQ(t.GetFieldByName("AKTIVEN"), row.aktiven.empty() ? "?" : row.aktiven);
        // Field 5 is OPIS. The multi-block memo must come back whole, line breaks included.
        EXPECT_EQ(text::fromCp1250(t.GetMemoField(5)), row.opis);
    }
    t.Close();
}

TEST_F(Interop, RecordAppendedToAPythonDbfTableReadsRightEverywhere) {
    if (!pythonHasModule("dbf") || !pythonHasModule("dbfread")) {
        GTEST_SKIP() << kPython
                     << " lacks the dbf or dbfread module (python3-dbf, python3-dbfread)";
    }
    const std::string path = writeWithPythonDbf(dir_);
    // Reuses the long memo so the engine appends several blocks after the memos python-dbf wrote.
    const Row added = {false, "Dodan v ZUT: š", "7.00", "20250101", "F", longMemoText()};
    TXBase t;
    t.SetFilename(path);
    t.Open();
    t.AppendBlank();
    t.PutFieldByName("NAZIV", cp1250(added.naziv));
    t.PutFieldByName("CENA", added.cena);
    t.PutFieldByName("DATUM", added.datum);
    t.PutFieldByName("AKTIVEN", added.aktiven);
    t.UpdateMemoData(5, cp1250(added.opis));
    t.Close();

    const DbfreadView view = readWithDbfread(path);
    // Four rows from python-dbf, the deleted one included, plus the one appended here.
    EXPECT_EQ(view.headerCount, std::to_string(rows().size() + 1));
    std::vector<std::vector<std::string>> live;
    for (const Row& row : rows()) {
        if (!row.deleted) {
            live.push_back(row.asTheReaderPrintsIt());
        }
    }
    live.push_back(added.asTheReaderPrintsIt());
    ASSERT_EQ(view.live.size(), live.size());
    // The python-dbf record given no values reads as empty: dbfread takes its '?' logical for
    // no value.
    EXPECT_EQ(view.live, live);

    // Reopening reads the memos from disk. The last record and the first record must each give
    // their own text, so the appended memo did not land on blocks already in use.
    t.Open();
    t.GotoEOF();
    EXPECT_EQ(text::fromCp1250(t.GetMemoField(5)), added.opis);
    t.GotoBOF();
    EXPECT_EQ(text::fromCp1250(t.GetMemoField(5)), rows()[0].opis);
    t.Close();
}

TEST_F(Interop, TableWrittenByShapelibToolsReadsRightInTheEngine) {
    if (!shapelibToolsInstalled()) {
        GTEST_SKIP()
            << "shapelib's dbfcreate and dbfadd are not installed (Debian package shapelib)";
    }
    const std::string path = dir_.file("SHAPELIB.DBF");
    // For dbfcreate, -s takes a name and width, and -n takes a name, width and decimals.
    ASSERT_EQ(run({"dbfcreate", path, "-s", "NAZIV", "20", "-n", "CENA", "10", "2", "-n",
                   "KOLICINA", "5", "0"})
                  .exitCode,
              0);
    struct ShapelibRow {
        std::string naziv, cena, kolicina;   // as given to dbfadd (UTF-8 here)
        std::string cenaSeen, kolicinaSeen;  // as the engine reads them, trimmed
    };
    // shapelib writes a number it was given no value for as asterisks, dBASE's "no number".
    const ShapelibRow shapelibRows[] = {
        {"Čebula šž", "12.5", "3", "12.50", "3"},
        {"ŽITO", "-3.25", "", "-3.25", "*****"},
        {"", "", "7", "**********", "7"},
    };
    // Values are given in field order, with NAZIV converted so the file holds Windows-1250 bytes.
    for (const ShapelibRow& row : shapelibRows) {
        ASSERT_EQ(run({"dbfadd", path, cp1250(row.naziv), row.cena, row.kolicina}).exitCode, 0);
    }

    TXBase t;
    t.SetFilename(path);
    ASSERT_NO_THROW(t.Open());
    // The table has no M field, so there is no memo file.
    EXPECT_FALSE(t.HasMemoFile());
    expectFields(t, {{"NAZIV", 'C', 20, 0}, {"CENA", 'N', 10, 2}, {"KOLICINA", 'N', 5, 0}});
    // All three dbfadd records must be there, none deleted.
    ASSERT_EQ(t.RecordCount(), std::size(shapelibRows));
    for (const ShapelibRow& row : shapelibRows) {
        SCOPED_TRACE(row.naziv);
        EXPECT_FALSE(t.Deleted());
        EXPECT_EQ(text::fromCp1250(t.GetFieldByName("NAZIV")), row.naziv);
        EXPECT_EQ(trimmed(t.GetFieldByName("CENA")), row.cenaSeen);
        EXPECT_EQ(trimmed(t.GetFieldByName("KOLICINA")), row.kolicinaSeen);
        // A field of asterisks must read as the integer 0.
        if (row.kolicina.empty()) {
            EXPECT_EQ(t.GetFieldInt("KOLICINA"), 0);
        }
        // The loop relies on Open leaving the table on the first record. Stepping past the last
        // record must set Eof, which is checked after the loop.
        t.GotoNext();
    }
    EXPECT_TRUE(t.Eof());
    t.Close();
}

}  // namespace
}  // namespace zut::dbf
