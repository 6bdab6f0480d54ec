/*
 * Tests for razcleniStrukturo, which parses the structure lines in app_.meDyn into the run state's
 * table, keys, numbered column and columns, and for loadStructureFile, which fills meDyn from a
 * file. Keys are cleared before every parse, since slots from an earlier parse would otherwise
 * remain. The parse returns the number of column lines, or -1 when a column check fails. Lines
 * that cannot be read raise errors of kind DamagedInput, which name the file, the line and the
 * item expected.
 */
#include "general/structure_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "error/zut_error.h"
#include "structure_fixture.h"

namespace zut::general {
namespace {

using Key = std::pair<std::string, std::string>;

struct ParseCase {
    const char* name;
    std::vector<std::string> lines;
    // The parse's return: the number of columns read, or -1 after a failed check.
    int result;
    // Trailing empty slots are included to show that no further key was taken.
    std::vector<Key> keys;  // the first slots, empty names included
    std::string poljeAuto;
    std::vector<std::string> columns;
    std::vector<std::string> messages;
};

const std::string kTable = "TABELA=VORK.KA000HED";
// The message expected when a key's name slot is left empty.
const std::string kMissingKeyName = "VORK.KA000HED  polje:   NE OBSTAJA!";

class StructureFile : public StructureFixture {
  protected:
    int parse(const std::vector<std::string>& lines) {
        // The lines are set directly, without reading any file, so nothing here depends on
        // encoding.
        app_.meDyn = lines;
        app_.state().clearKeys();
        return razcleniStrukturo(app_);
    }
};

TEST_F(StructureFile, HeaderAndColumnLinesParseAsTheEditorsWriteThem) {
    // A key without a type puts its single word into the type slot and checks an empty name. A
    // missing STRUKTURA line leaves every line in the header, with no columns. An empty first item
    // ends the column list.
    const ParseCase cases[] = {
        {"two keys, types upper-cased",
         {kTable, "KLJUC=SIFRA000 VARCHAR2,DOL__000 number", "STRUKTURA",
          "SIFRA000,,VARCHAR2,10,,,,"},
         1,
         {{"SIFRA000", "VARCHAR2"}, {"DOL__000", "NUMBER"}, {"", ""}},
         "",
         {"SIFRA000"},
         {}},
        {"a trailing comma gives no further key",
         {kTable, "KLJUC=SIFRA000 VARCHAR2,", "STRUKTURA"},
         0,
         {{"SIFRA000", "VARCHAR2"}, {"", ""}},
         "",
         {},
         {}},
        {"a key without a type has no name and fails the check",
         {kTable, "KLJUC=SIFRA000", "STRUKTURA"},
         -1,
         {{"", "SIFRA000"}, {"", ""}},
         "",
         {},
         {kMissingKeyName}},
        {"AUTO names the numbered column",
         {kTable, "AUTO=DOL__000 begin:n:=1;end;", "STRUKTURA"},
         0,
         {},
         "DOL__000",
         {},
         {}},
        {"an empty line after AUTO removes the numbered column",
         {kTable, "AUTO=DOL__000 begin:n:=1;end;", "", "STRUKTURA"},
         0,
         {},
         "",
         {},
         {}},
        {"STRUKTURA inside a comment ends the header",
         {kTable, "# stolpci za vrstico STRUKTURA", "DESC_000,U,VARCHAR2,60,,,,"},
         1,
         {},
         "",
         {"DESC_000"},
         {}},
        {"without STRUKTURA every line is a header line",
         {kTable, "DESC_000,U,VARCHAR2,60,,,,"},
         0,
         {},
         "",
         {},
         {}},
        {"an empty first item ends the column list",
         {kTable, "STRUKTURA", "SIFRA000,,VARCHAR2,10", ",,VARCHAR2,1", "DESC_000,U,VARCHAR2,60"},
         1,
         {},
         "",
         {"SIFRA000"},
         {}},
        {"a column the table lacks fails the check and is still listed",
         {kTable, "STRUKTURA", "NIC_000,,VARCHAR2,1", "DESC_000,U,VARCHAR2,60"},
         -1,
         {},
         "",
         {"NIC_000", "DESC_000"},
         {"VORK.KA000HED  polje: NIC_000  NE OBSTAJA!"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        port_.messages.clear();
        EXPECT_EQ(parse(c.lines), c.result);
        const app::RunState& s = app_.state();
        EXPECT_EQ(s.tabela, "VORK.KA000HED");
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            // The slots are compared by index; the stream output names the index of a mismatch.
            EXPECT_EQ(Key(s.aKljuc[i].imePolja, s.aKljuc[i].tipPolja), c.keys[i]) << i;
        }
        EXPECT_EQ(s.poljeAuto, c.poljeAuto);
        std::vector<std::string> columns;
        for (std::size_t i = 0; i < s.columnCount(); ++i) {
            columns.push_back(s.aKolone[i].imePolja);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(port_.messages, c.messages);
    }
}

TEST_F(StructureFile, ColumnItemsPositionsAndMissingItems) {
    // Master references and decimals are read from their fixed items. Missing trailing items leave
    // their defaults.
    ASSERT_EQ(parse({kTable, "AUTO=DOL__000 begin :n:= 1; end;", "STRUKTURA",
                     "SIFRA000,,varchar2,10,2,,CODE_031,KR031ORG", "DESC_000,U,VARCHAR2,60",
                     "TYPE_000,X,CHAR,1,,,,"}),
              3);
    const app::RunState& s = app_.state();
    // The numbered column's statement is the rest of the AUTO line, upper-cased.
    EXPECT_EQ(s.sekAuto, "BEGIN :N:= 1; END;");
    const auto& a = s.aKolone;
    // Start positions add up the lengths: 1, then 1+10=11, then 11+60=71.
    EXPECT_EQ(std::vector<int>({a[0].pozOd, a[1].pozOd, a[2].pozOd}),
              std::vector<int>({1, 11, 71}));
    EXPECT_EQ(a[0].tipPolja, "VARCHAR2");
    EXPECT_FALSE(a[0].update);
    EXPECT_EQ(a[0].decMest, 2);
    EXPECT_EQ(a[0].mKolona, "CODE_031");
    EXPECT_EQ(a[0].mTabela, "KR031ORG");
    // A line that ends after the length: no decimals, no master reference.
    EXPECT_TRUE(a[1].update);
    EXPECT_EQ(a[1].dolzina, 60);
    EXPECT_EQ(a[1].decMest, 0);
    EXPECT_EQ(a[1].mKolona, "");
    EXPECT_EQ(a[1].mTabela, "");
    EXPECT_FALSE(a[2].update);  // only "U" means update
}

TEST_F(StructureFile, ALengthOrScaleThatIsNoNumberStopsTheParse) {
    // A non-numeric length, an empty length and a non-numeric scale each throw.
    for (const char* line :
         {"SIFRA000,,VARCHAR2,deset,,,,", "SIFRA000,,VARCHAR2,,,,,", "SIFRA000,,NUMBER,10,x,,,"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(parse({kTable, "STRUKTURA", line}), std::runtime_error);
    }
}

// What a person reads about a structure file that cannot be used: the system's own text where
// there is one, then the file, the line, the column and what was expected.
TEST_F(StructureFile, AFileThatCannotBeUsedIsRefusedNamingFileLineColumnAndWhatWasExpected) {
    const struct {
        const char* name;
        std::string bytes;
        // A case that should not throw expects empty text.
        std::string says;  // the error's text after the file's path is put for FILE
        std::vector<std::string> messages;
    } cases[] = {
        {"an empty file",
         "",
         "Strukturna datoteka je prazna; pričakovana je vrstica TABELA=lastnik.tabela, nato "
         "STRUKTURA in vrstice kolon (datoteka FILE)",
         {}},
        {"no TABELA line",
         "KLJUC=SIFRA000 VARCHAR2\r\nSTRUKTURA\r\nDESC_000,U,VARCHAR2,60\r\n",
         "Strukturna datoteka nima vrstice TABELA=lastnik.tabela pred vrstico STRUKTURA "
         "(datoteka FILE)",
         {"VORK.  polje: SIFRA000  NE OBSTAJA! (datoteka FILE, vrstica 1)"}},
        {"a length that is no number",
         "TABELA=VORK.KA000HED\r\nSTRUKTURA\r\nSIFRA000,,VARCHAR2,10\r\nDESC_000,U,VARCHAR2,"
         "abc\r\n",
         "'abc' is not a valid integer value; dolžina kolone (4. postavka vrstice) mora biti celo "
         "število (datoteka FILE, vrstica 4, polje DESC_000)",
         {}},
        {"decimals that are no number",
         "TABELA=VORK.KA000HED\r\nSTRUKTURA\r\nSIFRA000,,NUMBER,10,x\r\n",
         "'x' is not a valid integer value; decimalna mesta (5. postavka vrstice) so prazna ali "
         "celo število (datoteka FILE, vrstica 3, polje SIFRA000)",
         {}},
        {"a column the table lacks",
         "TABELA=VORK.KA000HED\r\nSTRUKTURA\r\nNIC_000,,VARCHAR2,1\r\n",
         "",
         {"VORK.KA000HED  polje: NIC_000  NE OBSTAJA! (datoteka FILE, vrstica 3)"}},
    };
    const std::string path = dir_.file("ka000hed.str");
    // Every FILE in the expected text becomes the path. The search resumes past the inserted path,
    // so FILE inside the path is never replaced again.
    const auto withPath = [&path](std::string text) {
        for (std::size_t at = text.find("FILE"); at != std::string::npos;
             at = text.find("FILE", at + path.size())) {
            text.replace(at, 4, path);
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port_.messages.clear();
        testing::writeBytes(path, c.bytes);
        // The path is passed to the parse, so the messages and errors can name the file and the
        // line.
        loadStructureFile(app_, path);
        app_.state().clearKeys();
        std::string said;
        // said stays empty when nothing is thrown, as in the missing-column case.
        try {
            razcleniStrukturo(app_, path);
        } catch (const ZutError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
            said = e.what();
        }
        EXPECT_EQ(said, withPath(c.says));
        std::vector<std::string> expected;
        for (const std::string& message : c.messages) {
            expected.push_back(withPath(message));
        }
        EXPECT_EQ(port_.messages, expected);
    }
}

// An editor that saves UTF-8 puts a byte-order mark before TABELA; the file still reads as
// written, its Slovenian letters included.
TEST_F(StructureFile, AByteOrderMarkIsSkippedAndTheFileReadAsUtf8) {
    const std::string path = dir_.file("ka000hed.str");
    testing::writeBytes(path,
                        "\xEF\xBB\xBFTABELA=VORK.KA000HED\r\n# šifrant\r\nSTRUKTURA\r\n"
                        "DESC_000,U,VARCHAR2,60\r\n");
    loadStructureFile(app_, path);
    EXPECT_EQ(app_.meDyn, (std::vector<std::string>{"TABELA=VORK.KA000HED", "# šifrant",
                                                    "STRUKTURA", "DESC_000,U,VARCHAR2,60"}));
    app_.state().clearKeys();
    EXPECT_EQ(razcleniStrukturo(app_, path), 1);
    EXPECT_EQ(app_.state().tabela, "VORK.KA000HED");
    // The stream output is evaluated only on failure, when messages is not empty.
    EXPECT_TRUE(port_.messages.empty()) << port_.messages.front();
}

TEST_F(StructureFile, TheMainSchemaTakesTheInstallationsUserName) {
    // The owner VORK in the file is replaced with currUserAsVork.
    app_.state().currUserAsVork = "VORK2";
    parse({"TABELA=VORK.KA000HED", "STRUKTURA"});
    EXPECT_EQ(app_.state().tabela, "VORK2.KA000HED");
    EXPECT_EQ(structureOwner(app_), "VORK2");
}

TEST_F(StructureFile, LoadsAWindows1250FileLineByLine) {
    testing::writeBytes(
        dir_.file("ka000hed.str"),
        "TABELA=VORK.KA000HED\r\n# \x9Aifrant\r\nSTRUKTURA\r\nDESC_000,U,VARCHAR2,60\r\n");
    // The file has no byte-order mark and is read as Windows-1250; the lines come back without CR
    // LF.
    loadStructureFile(app_, dir_.file("ka000hed.str"));
    EXPECT_EQ(app_.meDyn, (std::vector<std::string>{"TABELA=VORK.KA000HED", "# šifrant",
                                                    "STRUKTURA", "DESC_000,U,VARCHAR2,60"}));
    // A file that does not exist throws.
    EXPECT_THROW(loadStructureFile(app_, dir_.file("nic.str")), std::runtime_error);
}

}  // namespace
}  // namespace zut::general
