/*
 * Checks fileDifference, which compares a file on disk with its manifest entry of name, record
 * count, byte count and SHA-256 digest. It gives nullopt when they agree, or else a text naming
 * what differs. Each case writes its bytes into a fresh temporary directory, or writes nothing, so
 * no case sees another case's file.
 */
#include "manifest/package_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "manifest/sha256.h"
#include "support/temp_dir.h"

namespace zut::manifest {
namespace {

// A DBF header's first bytes (3 records) and some record bytes.
std::string dbfBytes() {
    std::string bytes = std::string("\x03\x7e\x0c\x0d\x03\x00\x00\x00", 8) + "0123456789";
    return bytes;
}

TEST(PackageFileCheck, AFileMissingCutShortOrChangedIsNamedWithWhatDiffers) {
    const std::string original = dbfBytes();
    const ManifestFile entry{"A.DBF", 3, static_cast<std::int64_t>(original.size()),
                             sha256Hex(original)};
    std::string oneByte = original;
    // Index 12 lies in the record bytes, so the size and the count stay the same and only the
    // digest differs.
    oneByte[12] = 'x';
    std::string moreRecords = original;
    // The test treats index 4 as the header's record count. Raising it keeps the 18-byte length,
    // and the count is named even though the digest differs too.
    moreRecords[4] = '\x04';
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nullopt: no file
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"as written", original, std::nullopt},
        {"missing", std::nullopt, "manjka"},
        {"cut short", original.substr(0, 10), "je prekratka: 10 bajtov namesto 18"},
        {"longer", original + "x", "je spremenjena: 19 bajtov namesto 18"},
        {"one byte changed", oneByte, "je spremenjena: izvleček SHA-256 se razlikuje"},
        {"another record count", moreRecords, "je spremenjena: 4 zapisov namesto 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const std::string path = dir.file("A.DBF");
        if (c.bytes) {
            testing::writeBytes(path, *c.bytes);
        }
        EXPECT_EQ(fileDifference(path, entry), c.expected);
    }
}

TEST(PackageFileCheck, AMemoFileHasNoRecordCountToCompare) {
    testing::TempDir dir;
    const std::string memo = std::string("\x09\x00\x00\x00\x05\x00\x00\x00", 8) + "memo";
    testing::writeBytes(dir.file("A.DBT"), memo);
    // A records value of -1 marks an entry with no count, so the memo header's bytes are not read
    // as one and only the size and digest are compared.
    EXPECT_EQ(fileDifference(dir.file("A.DBT"),
                             {"A.DBT", -1, static_cast<std::int64_t>(memo.size()), sha256Hex(memo)}),
              std::nullopt);
}

}  // namespace
}  // namespace zut::manifest
