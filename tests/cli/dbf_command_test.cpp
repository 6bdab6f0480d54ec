// `zut-tool dbf` through runDbfCommand: tables made with create and append come back from
// dump and info exactly, and every refusal is one "zut-tool: " line with exit status 1 that
// leaves the table as it was. One test runs the built program itself.
#include "cli/dbf_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_outcome.h"
#include "dbf/txbase.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"

namespace zut::cli {
namespace {

Outcome runDbf(const std::vector<std::string>& args) {
    // args is captured by reference and used at once, while it still exists.
    return runCommand(
        [&](std::ostream& out, std::ostream& err) { return runDbfCommand(args, out, err); });
}

// Six fields, the last a memo, so creating the table also makes a memo file.
const std::vector<std::string> kDefinitions = {"SIFRA=N10",  "KODA=C10", "NAZIV=C40",
                                               "CENA=N12,2", "DATUM=D",  "OPIS=M"};

// About 2,250 bytes with CR LF line ends: the memo takes five 512-byte blocks.
std::string longMemo() {
    std::string memo;
    for (int line = 1; line <= 48; ++line) {
        memo += "Vrstica " + std::to_string(line) + ": čistilo za šolo in žarnice – ČŠŽ.\r\n";
    }
    return memo;
}

// Writes CR and LF as the two-character escapes \r and \n, the form the plain dump uses, so a memo
// keeps its record on one output line.
std::string escapedLineBreaks(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '\r'   ? std::string("\\r")
                   : c == '\n' ? std::string("\\n")
                               : std::string(1, c);
    }
    return escaped;
}

class DbfCommandTest : public ::testing::Test {
  public:
    std::string table() const { return dir_.file("SIFRANT.DBF"); }
    std::string memoFile() const { return dir_.file("SIFRANT.DBT"); }

  protected:
    void createTable() {
        std::vector<std::string> args = {"create", table()};
        args.insert(args.end(), kDefinitions.begin(), kDefinitions.end());
        // ASSERT in a void helper returns only from the helper; the test goes on after a failure.
        ASSERT_EQ(runDbf(args).status, 0);
    }

    void append(std::vector<std::string> assignments) {
        // Taken by value, so the action and the file can be put in front.
        assignments.insert(assignments.begin(), {"append", table()});
        const Outcome outcome = runDbf(assignments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    // Writes the mark through TXBase directly, since the command line has no delete; records count
    // from 1.
    void markDeleted(std::uint32_t record) {
        dbf::TXBase t;
        t.SetFilename(table());
        t.Open();
        t.GotoRecord(record);
        t.SetDeleted(true);
        t.Post();
        t.Close();
    }

    testing::TempDir dir_;
};

TEST_F(DbfCommandTest, AppendedSlovenianTextAndLongMemoDumpBackExactly) {
    createTable();
    const std::string memo = longMemo();
    append({"SIFRA=1", "KODA=ČIST01", "NAZIV=Čistilni material čšž ČŠŽ", "CENA=12.50",
            "DATUM=20250314", "OPIS=" + memo});
    // Field names match whatever their case: sifra and Koda are accepted.
    append({"sifra=2", "Koda=ŽAR", "NAZIV=Žarnica, 60 W", "CENA=3.99", "DATUM=20250101"});
    // The deleted record dumps with a "* " prefix, the live one with two spaces.
    markDeleted(2);

    const Outcome dump = runDbf({"dump", table()});

    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "");
    EXPECT_EQ(dump.out,
              "  SIFRA | KODA | NAZIV | CENA | DATUM | OPIS\n"
              "  1 | ČIST01 | Čistilni material čšž ČŠŽ | 12.50 | 20250314 | " +
                  escapedLineBreaks(memo) +
                  "\n"
                  "* 2 | ŽAR | Žarnica, 60 W | 3.99 | 20250101 | \n");

    // On disk the text is Windows-1250, and the memo runs over several blocks.
    dbf::TXBase t;
    t.SetFilename(table());
    t.Open();
    EXPECT_EQ(t.GetFieldByName("NAZIV"), text::toCp1250("Čistilni material čšž ČŠŽ").bytes);
    const std::string memoBytes = text::toCp1250(memo).bytes;
    EXPECT_GT(memoBytes.size(), 4 * dbf::kMemoBlockSize);
    EXPECT_EQ(t.GetMemoField(6), memoBytes);
    // Block 0 holds the memo file's header and the memo starts at block 1, taking (size + 2 + 511)
    // / 512 blocks: for 2,250 bytes that is 2,763 / 512 = 5, so the next free block is 6.
    EXPECT_EQ(t.GetDBTHeader().NextBlock, 1 + (memoBytes.size() + 2 + 511) / 512);
    t.Close();
}

TEST_F(DbfCommandTest, CsvDumpQuotesCommasQuotesAndLineBreaksAndMarksDeletedRecords) {
    createTable();
    // The CSV dump doubles the quotes inside a value and wraps the value in quotes when it holds a
    // comma, a quote or a line break; CR LF stays as it is inside the quotes.
    append({"NAZIV=Olje, \"ekstra\" deviško", "OPIS=prva\r\ndruga"});
    append({"NAZIV=Sol", "CENA=0.75"});
    // The DELETED column holds * for this record and is empty for the other.
    markDeleted(1);

    const Outcome dump = runDbf({"dump", table(), "--csv"});

    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out,
              "DELETED,SIFRA,KODA,NAZIV,CENA,DATUM,OPIS\n"
              "*,,,\"Olje, \"\"ekstra\"\" deviško\",,,\"prva\r\ndruga\"\n"
              ",,,Sol,0.75,,\n");
}

// A damaged memo file is reported, naming the file, the record and the field, with nothing
// printed and status 1; it once dumped as empty texts with status 0.
TEST_F(DbfCommandTest, DumpReportsADamagedMemoFileInsteadOfEmptyTexts) {
    struct Damage {
        const char* name;
        void (*damage)(DbfCommandTest& test);
        const char* what;
    };
    const Damage damages[] = {
        {"memo file cut to its header",
         [](DbfCommandTest& test) { std::filesystem::resize_file(test.memoFile(), 512); },
         "record 2, field OPIS: memo block 1 lies past the end of "},
        {"version byte cleared",
         [](DbfCommandTest& test) {
             std::string bytes = testing::readBytes(test.table());
             // The changed version byte makes the table claim no memo file while record 2 still
             // points into one.
             bytes[0] = 0x03;
             testing::writeBytes(test.table(), bytes);
         },
         "record 2, field OPIS: points to memo block 1, but the table has no memo file"},
    };
    for (const Damage& d : damages) {
        createTable();
        // Record 1 has no memo and record 2 has one, so the error must name record 2.
        append({"NAZIV=brez opisa"});
        append({"NAZIV=z opisom", "OPIS=dolg opis"});
        d.damage(*this);

        const Outcome dump = runDbf({"dump", table()});

        EXPECT_EQ(dump.status, 1) << d.name;
        EXPECT_EQ(dump.out, "") << d.name;
        EXPECT_NE(dump.err.find(d.what), std::string::npos) << d.name << ": " << dump.err;
        // The message also names the table file after "on File ".
        EXPECT_NE(dump.err.find("on File " + table()), std::string::npos) << dump.err;
        // Both files go, so the next round's createTable starts fresh; create refuses a table that
        // exists.
        std::filesystem::remove(table());
        std::filesystem::remove(memoFile());
    }
}

// A run killed while writing a table can leave records the header does not count, half a
// record, or a header counting records that never reached the file; check tells each one, and
// passes a table that reads back whole, with or without its end-of-file byte.
TEST_F(DbfCommandTest, CheckComparesTheHeaderCountWithTheRecordsInTheFile) {
    struct Case {
        const char* name;
        long long bytesAdded;  // to the end of the table file: records 91 bytes each
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"as written", 0, 0, "the header counts 2 records, the file holds 2\n"},
        {"a record not counted", 91, 1, "the header counts 2 records, the file holds 3"},
        {"half a record", 45, 1,
         "the header counts 2 records, the file holds 2 and 45 byte(s) more"},
        {"a counted record missing", -91, 1, "the header counts 2 records, the file ends after 1"},
    };
    for (const Case& c : cases) {
        createTable();
        append({"NAZIV=prvi", "OPIS=opis prvega"});
        append({"NAZIV=drugi"});
        // Without the end-of-file byte the engine writes, so that the sizes are exact.
        const std::string bytes = testing::readBytes(table());
        // Header and records only: the end-of-file byte, if the engine wrote one, is left out of
        // the size.
        const std::uintmax_t records = bytes.size() - (bytes.back() == 0x1A ? 1 : 0);
        std::filesystem::resize_file(table(), records + c.bytesAdded);

        const Outcome check = runDbf({"check", table()});

        EXPECT_EQ(check.status, c.status) << c.name << ": " << check.err;
        // On success the report goes to standard output, on failure to the error stream.
        const std::string& text = c.status == 0 ? check.out : check.err;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
        std::filesystem::remove(table());
        std::filesystem::remove(memoFile());
    }
    // The end-of-file byte after the last record is no record.
    createTable();
    append({"NAZIV=prvi"});
    std::string bytes = testing::readBytes(table());
    // Adds the end-of-file byte if the engine did not write it, so that check is seen to pass with
    // it present.
    if (bytes.back() != 0x1A) {
        bytes += '\x1A';
        testing::writeBytes(table(), bytes);
    }
    EXPECT_EQ(runDbf({"check", table()}).status, 0);
}

TEST_F(DbfCommandTest, InfoShowsTheHeaderAndOneLinePerField) {
    createTable();
    append({"SIFRA=7", "OPIS=kratek opis"});
    dbf::TXBase t;
    t.SetFilename(table());
    t.Open();
    const auto updated = t.GetHeader().LastUpdated;
    t.Close();
    char date[16];
    // The test formats the year as 2000 plus the first byte of LastUpdated.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + updated[0], updated[1], updated[2]);

    const Outcome info = runDbf({"info", table()});

    EXPECT_EQ(info.status, 0);
    // Header length 225 = 32 + 6 × 32 + 1 for six fields; record length 91 = 1 + 10 + 10 + 40 + 12
    // + 8 + 10. One short memo takes block 1, so the next block is 2; D shows length 8 and M
    // length 10.
    EXPECT_EQ(info.out, "File:          " + table() +
                            "\n"
                            "Version:       0x83\n"
                            "Last update:   " +
                            date +
                            "\n"
                            "Records:       1\n"
                            "Header length: 225\n"
                            "Record length: 91\n"
                            "Memo file:     yes, next block 2\n"
                            "Fields:        6\n"
                            "    # Name       Type Length Decimals\n"
                            "    1 SIFRA      N        10        0\n"
                            "    2 KODA       C        10        0\n"
                            "    3 NAZIV      C        40        0\n"
                            "    4 CENA       N        12        2\n"
                            "    5 DATUM      D         8        0\n"
                            "    6 OPIS       M        10        0\n");
}

TEST_F(DbfCommandTest, CreatePrintsTheFieldsAndForceReplacesAnExistingTable) {
    std::vector<std::string> args = {"create", table()};
    args.insert(args.end(), kDefinitions.begin(), kDefinitions.end());
    const Outcome created = runDbf(args);
    EXPECT_EQ(created.status, 0);
    // The printed definitions are filled out: D becomes D8,0 and M becomes M10,0.
    EXPECT_EQ(created.out, "Created " + table() + " with memo file " + memoFile() +
                               "\n"
                               "SIFRA=N10,0\nKODA=C10,0\nNAZIV=C40,0\nCENA=N12,2\nDATUM=D8,0\n"
                               "OPIS=M10,0\n");
    append({"NAZIV=staro"});

    // With no memo field the new table has no memo file, so none is named; the old record is gone.
    const Outcome replaced = runDbf({"create", table(), "--force", "IME=C20"});

    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "Created " + table() + "\nIME=C20,0\n");
    dbf::TXBase t;
    t.SetFilename(table());
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0u);
    EXPECT_EQ(t.FieldCount(), 1);
    t.Close();
}

// A refused command line. In args, TABLE stands for the test's table and MISSING for a file
// that does not exist.
struct Refusal {
    std::string name;
    std::vector<std::string> args;
    std::string message;  // a part of the message
    // Whether the message carries the usage line as its second line.
    bool usageHint;
};

// TextTooLong counts characters, not bytes: the 11 letters are 22 bytes in UTF-8 but still 11
// characters, one more than KODA's 10. NumberTooLong gives 11 digits to the 10-wide SIFRA.
const std::vector<Refusal> kRefusals = {
    {"NoAction", {}, "dbf needs an action", true},
    {"UnknownAction", {"frobnicate", "TABLE"}, "unknown dbf action frobnicate", true},
    {"NoFile", {"dump"}, "dbf dump needs a FILE", true},
    {"UnknownOption", {"dump", "TABLE", "--xml"}, "dbf dump has no option --xml", true},
    {"ExtraArgument", {"info", "TABLE", "more"}, "takes no argument more", true},
    {"MissingFile", {"info", "MISSING"}, "ERROR:60 * - DBF FILE NOT EXISTING", false},
    {"AppendWithoutValues", {"append", "TABLE"}, "dbf append needs more than a FILE", true},
    {"NotAnAssignment", {"append", "TABLE", "NAZIV"}, "NAME=VALUE, not NAZIV", true},
    {"UnknownField", {"append", "TABLE", "NAZIV=x", "CENAX=1"}, "has no field CENAX", false},
    {"FieldGivenTwice", {"append", "TABLE", "NAZIV=a", "naziv=b"}, "NAZIV is given twice", false},
    {"CyrillicLetter",
     {"append", "TABLE", "SIFRA=1", "NAZIV=Жарница"},
     "field NAZIV: U+0416, U+0430, U+0440, U+043D, U+0438, U+0446 cannot be written",
     false},
    {"EmojiInMemo", {"append", "TABLE", "OPIS=lepo 😀"}, "field OPIS: U+1F600 cannot", false},
    {"MemoEndMark", {"append", "TABLE", "OPIS=a\x1A"}, "cannot hold U+001A", false},
    {"TextTooLong",
     {"append", "TABLE", "KODA=ČŠŽčšžČŠŽčš"},
     "field KODA: the value has 11 characters, the field holds 10; it would be cut",
     false},
    {"NumberTooLong",
     {"append", "TABLE", "SIFRA=12345678901"},
     "field SIFRA: the number has 11 characters, the field holds 10; right-aligned it would "
     "lose its leading digits",
     false},
    {"CreateOverExistingTable",
     {"create", "TABLE", "IME=C20"},
     "SIFRANT.DBF already exists; --force replaces it",
     false},
    {"CreateWithoutDefinitions", {"create", "MISSING"}, "dbf create needs more than a FILE", true},
    {"CreateWithFieldTwice",
     {"create", "MISSING", "A=C1", "a=N5"},
     "field A is defined twice",
     false},
};

// Googletest prints a parameter through PrintTo, so a failure shows the case's name rather than
// its raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class DbfCommandRefusalTest : public DbfCommandTest,
                              public ::testing::WithParamInterface<Refusal> {};

TEST_P(DbfCommandRefusalTest, FailsWithOneMessageLineAndLeavesTheTableAlone) {
    createTable();
    // The memo file's size before the run, compared at the end to show the refusal did not write
    // to it.
    const auto memoSize = std::filesystem::file_size(memoFile());
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        // Puts the real paths in place of the TABLE and MISSING placeholders.
        arg = arg == "TABLE" ? table() : arg == "MISSING" ? dir_.file("NIMA.DBF") : arg;
    }

    const Outcome outcome = runDbf(args);

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("zut-tool: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
    const std::string hint = "\nusage: zut-tool dbf ";
    EXPECT_EQ(outcome.err.find(hint) != std::string::npos, GetParam().usageHint) << outcome.err;
    // One line, or two with the usage hint: the count of line ends must be 1 or 2.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'),
              GetParam().usageHint ? 2 : 1)
        << outcome.err;
    // Even a refused create must not leave NIMA.DBF behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("NIMA.DBF")));
    dbf::TXBase t;
    t.SetFilename(table());
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0u);
    EXPECT_EQ(t.FieldCount(), 6);
    t.Close();
    EXPECT_EQ(std::filesystem::file_size(memoFile()), memoSize);
}

// Each case's name becomes its test name; googletest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Cases, DbfCommandRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return info.param.name; });

TEST(DbfCommandHelpTest, HelpListsTheActions) {
    // Help from the top level and help after an action both go to standard output with status 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"dump", "--help"}}) {
        const Outcome help = runDbf(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        for (const char* action : {"info FILE", "dump FILE [--csv]", "create FILE DEFINITION...",
                                   "append FILE NAME=VALUE..."}) {
            EXPECT_NE(help.out.find(action), std::string::npos) << action;
        }
    }
}

// Runs the built zut-tool; what it printed on standard output and standard error together.
Outcome runProgram(const std::vector<std::string>& arguments) {
    // ZUT_BIN_DIR is pasted in front of "/zut-tool" by string literal concatenation.
    std::vector<std::string> argv{ZUT_BIN_DIR "/zut-tool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const testing::ProgramRun run = testing::runProgram(argv, true);
    // The program's two streams come back together in output, so err stays empty.
    return {run.exitCode, run.output, {}};
}

TEST(ZutToolProgramTest, PrintsHelpAndExitsWithOneOnABadAction) {
    const Outcome help = runProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: zut-tool SUBCOMMAND"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("dbf"), std::string::npos) << help.out;

    const Outcome bad = runProgram({"dbf", "frobnicate"});
    EXPECT_EQ(bad.status, 1);
    // The refusal appears in out because both streams were read together.
    EXPECT_TRUE(bad.out.starts_with("zut-tool: unknown dbf action frobnicate")) << bad.out;

    // An unknown subcommand also ends with status 1.
    EXPECT_EQ(runProgram({"nosuchsubcommand"}).status, 1);
}

}  // namespace
}  // namespace zut::cli
