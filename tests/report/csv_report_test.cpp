// The CSV form of the report reads back field by field, and the reader refuses damage.
#include "report/csv_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "error/zut_error.h"
#include "report/csv_reader.h"
#include "report_fixture.h"
#include "support/temp_dir.h"

namespace zut::report {
namespace {

using Record = std::vector<std::string>;

// What each record must hold, built from the model column by column.
std::vector<Record> expectedRecords(const RunReport& report) {
    // The first record is the header copied from kCsvColumns; runs are numbered from 1 in the
    // order of report.runs.
    std::vector<Record> records{Record(kCsvColumns.begin(), kCsvColumns.end())};
    // Indexed by the integer value of EntryKind, so these words must follow the order of that
    // enum's values.
    const char* const kinds[] = {"novo", "popravek", "vrednost", "napaka", "opomba"};
    for (std::size_t i = 0; i < report.runs.size(); ++i) {
        const RunSection& run = report.runs[i];
        // Six columns shared by every record of a run; the sample's first run gives 1, LJ, CILJ,
        // its kind, D for check-only and its manifest id.
        const Record runColumns{std::to_string(i + 1),     run.installation, run.alias, run.kind,
                                run.checkOnly ? "D" : "N", run.manifestId};
        for (const TableCounts& c : run.counts) {
            // Each table count becomes one stevci record, placed before the run's entries; of the
            // eight entry columns it fills only the table, and read, new, changed and refused come
            // last.
            Record record{"stevci"};
            record.insert(record.end(), runColumns.begin(), runColumns.end());
            record.insert(record.end(), {"", c.table, "", "", "", "", "", "",
                                         std::to_string(c.read), std::to_string(c.newRows),
                                         std::to_string(c.changedRows), std::to_string(c.refused)});
            records.push_back(record);
        }
        for (const ReportEntry& e : run.entries) {
            // Each entry fills the eight entry columns and leaves the four count columns empty, so
            // both record types have 1 + 6 + 8 + 4 = 19 fields.
            Record record{"vrstica"};
            record.insert(record.end(), runColumns.begin(), runColumns.end());
            record.insert(record.end(), {kinds[static_cast<int>(e.kind)], e.table, e.key, e.field,
                                         e.oldValue, e.newValue, e.reason, e.text, "", "", "", ""});
            records.push_back(record);
        }
    }
    return records;
}

TEST(CsvReport, WrittenFileReadsBackFieldByFieldWithBomAndCrLf) {
    testing::TempDir dir;
    const RunReport report = testing::sampleReport();
    const std::string path = dir.file("porocilo.csv");
    writeCsvReport(report, path);

    const std::string bytes = testing::readBytes(path);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    for (std::size_t at = bytes.find('\n'); at != std::string::npos;
         at = bytes.find('\n', at + 1)) {
        // Keeps bytes[at - 1] inside the string if the file starts with an LF.
        ASSERT_GT(at, 0U);
        EXPECT_EQ(bytes[at - 1], '\r') << "a line end without CR at byte " << at;
    }
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    const std::vector<Record> expected = expectedRecords(report);
    // readCsv gets the BOM as well, so it has to skip it, as the reader test below also requires.
    const std::vector<Record> read = readCsv(bytes, path);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i], expected[i]) << "record " << i;
    }
    // Nothing of the temporary file is left beside the report.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A field is quoted when it holds ';', a quote, CR or LF, or starts or ends with a blank or tab;
// inner spaces and non-ASCII letters stay bare, and inner quotes are doubled.
TEST(CsvReport, QuotesExactlyTheFieldsASpreadsheetWouldMisread) {
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"", ""},
        {"Kardiologija", "Kardiologija"},
        {"Žolč in šči", "Žolč in šči"},
        {"a;b", "\"a;b\""},
        {"rekel je \"da\"", "\"rekel je \"\"da\"\"\""},
        {"prva\r\ndruga", "\"prva\r\ndruga\""},
        {"prva\ndruga", "\"prva\ndruga\""},
        {"   NAZIV  staro:a", "\"   NAZIV  staro:a\""},
        {"konec ", "\"konec \""},
        {"\tzavihek", "\"\tzavihek\""},
        {"sredi presledek", "sredi presledek"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvField(c.value), c.written) << c.value;
        // Each written form must read back as a one-field record holding the original value.
        EXPECT_EQ(readCsv(c.written + "\r\n"), std::vector<Record>{{c.value}}) << c.value;
    }
}

TEST(CsvReader, ReadsRecordsAndRefusesDamageNamingTheLine) {
    // The BOM is skipped, a quoted field keeps its CRLF, a trailing ';' yields an empty last
    // field, and a bare LF also ends a record.
    EXPECT_EQ(readCsv("\xEF\xBB\xBF"
                      "a;b\r\n\"x\r\ny\";\r\n;\n"),
              (std::vector<Record>{{"a", "b"}, {"x\r\ny", ""}, {"", ""}}));
    // A last record without a line end is still kept, and empty input gives no records at all.
    EXPECT_EQ(readCsv("a;b"), (std::vector<Record>{{"a", "b"}}));
    EXPECT_TRUE(readCsv("").empty());

    const struct {
        const char* what;
        std::string text;
        std::int64_t line;
    } damaged[] = {
        {"a quote never closed", "a;b\r\nc;\"d\r\ne;f\r\n", 2},
        {"text after a closing quote", "a\r\n\"b\"c;d\r\n", 2},
        {"a quote inside an unquoted field", "ab\"c\r\n", 1},
        {"a lone CR", "a\rb\r\n", 1},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        try {
            readCsv(c.text, "porocilo.csv");
            ADD_FAILURE() << "accepted";
        } catch (const ZutError& e) {
            // Each refusal must be a ZutError of kind DamagedInput whose place and message both
            // carry the file name given to readCsv.
            EXPECT_EQ(e.kind(), ErrorKind::DamagedInput);
            EXPECT_EQ(e.place().file, "porocilo.csv");
            EXPECT_EQ(e.place().line, c.line);
            EXPECT_NE(std::string(e.what()).find("porocilo.csv"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zut::report
