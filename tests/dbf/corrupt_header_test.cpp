// Damaged tables. Every way a header, a record area or a memo file can be broken ends either
// in a refusal with the right error number, leaving the table closed and its files free, or
// in a table that opens and reads without touching memory outside its buffers. The sanitizer
// build turns any stray access into a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_layout.h"
#include "dbf/table_file.h"
#include "dbf/txbase.h"
#include "faulty_file_system.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"

namespace zut::dbf {
namespace {

// A table and its memo file as bytes; no memo means no .DBT on disk.
struct TableBytes {
    std::string table;
    std::optional<std::string> memo;
};

constexpr std::size_t kNumRecordsAt = 4;
constexpr std::size_t kHeaderLenAt = 8;
constexpr std::size_t kRecordLenAt = 10;
// Where field number `n` (1-based) is described, and the bytes of a descriptor.
constexpr std::size_t descriptorAt(int n) {
    return kDescriptorSize * static_cast<std::size_t>(n);
}
constexpr std::size_t kTypeAt = 11;
constexpr std::size_t kLengthAt = 16;
constexpr std::size_t kDecimalsAt = 17;

// The plain table of makePlainTable: four fields, three records.
constexpr std::uint16_t kPlainHeaderLen = 32 + 4 * 32 + 1;
constexpr std::uint16_t kPlainRecordLen = 1 + 10 + 8 + 8 + 1;
constexpr const char* kFirstName = "Čaša";
constexpr int kOpensAndReads = -1;

std::string cp1250(std::string_view utf8) {
    return text::toCp1250(utf8).bytes;
}

void setU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    writeU16(bytes.data() + at, value);
}

void setU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    writeU32(bytes.data() + at, value);
}

std::string longMemoText() {
    std::string text;
    for (int line = 1; text.size() < 700; ++line) {
        text +=
            "Vrstica " + std::to_string(line) + ": " + cp1250("čebula, špinača, žafran") + "\r\n";
    }
    return text;
}

// Writes a table with the definition lines and one record per row, and returns its bytes.
// A memo column takes its value as memo text.
TableBytes makeTable(const testing::TempDir& dir, const std::vector<std::string>& fields,
                     const std::vector<std::vector<std::string>>& rows) {
    const std::string path = dir.file("VZOREC.DBF");
    TXBase t;
    EXPECT_TRUE(t.DBFCreate(path, fields));
    t.SetFilename(path);
    t.Open();
    for (const auto& row : rows) {
        t.AppendBlank();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int field = static_cast<int>(i) + 1;
            if (t.GetFieldType(field) == TFieldType::xbfMemo) {
                t.UpdateMemoData(field, row[i]);
            } else {
                t.PutFieldByNumber(field, row[i]);
            }
        }
        t.Post();
    }
    const bool withMemo = t.HasMemoFile();
    t.Close();
    TableBytes bytes{testing::readBytes(path), std::nullopt};
    if (withMemo) {
        bytes.memo = testing::readBytes(dir.file("VZOREC.DBT"));
    }
    std::filesystem::remove(path);
    std::filesystem::remove(dir.file("VZOREC.DBT"));
    return bytes;
}

// NAZIV C10, CENA N8,2, DATUM D, AKTIVEN L and three records.
TableBytes makePlainTable(const testing::TempDir& dir) {
    TableBytes bytes = makeTable(dir, {"NAZIV=C10", "CENA=N8,2", "DATUM=D", "AKTIVEN=L"},
                                 {{cp1250(kFirstName), "12.50", "20240301", "T"},
                                  {cp1250("Žlica"), "-3.25", "19991231", "F"},
                                  {cp1250("Nož"), "0.00", "20000229", "T"}});
    EXPECT_EQ(bytes.table.size(), kPlainHeaderLen + 3u * kPlainRecordLen);
    return bytes;
}

// NAZIV C10, OPIS M and three records whose memo texts take blocks 1, 2-3 and 4.
TableBytes makeMemoTable(const testing::TempDir& dir) {
    return makeTable(dir, {"NAZIV=C10", "OPIS=M"},
                     {{cp1250(kFirstName), "kratek opis"},
                      {cp1250("Žlica"), longMemoText()},
                      {cp1250("Nož"), cp1250("ČŠŽ")}});
}

// Puts the bytes on disk as NAME.DBF and NAME.DBT (removing a .DBT the bytes do not have)
// and returns the table's path.
std::string writeTable(const testing::TempDir& dir, const std::string& name,
                       const TableBytes& bytes) {
    const std::string path = dir.file(name + ".DBF");
    testing::writeBytes(path, bytes.table);
    if (bytes.memo) {
        testing::writeBytes(dir.file(name + ".DBT"), *bytes.memo);
    } else {
        std::filesystem::remove(dir.file(name + ".DBT"));
    }
    return path;
}

bool freeForWriting(const std::string& path) {
    return FileSystem::real()->openExclusive(path).file != nullptr;
}

// Reads every field of every record the table counts (memo text too), then puts a number
// into every numeric field. A record area that fails to read may raise error 53, a damaged
// memo text error 62 (memo_check_test.cpp says which damage); nothing else may be raised.
void readEverything(TXBase& t) {
    for (std::uint32_t r = 1; r <= t.RecordCount(); ++r) {
        try {
            t.GotoRecord(r);
        } catch (const EXBaseException& e) {
            EXPECT_EQ(e.number(), xberr::RecordRead) << e.what();
        }
        for (int f = 1; f <= t.FieldCount(); ++f) {
            EXPECT_LE(t.GetFieldByNumber(f).size(), static_cast<std::size_t>(t.GetFieldSize(f)));
            EXPECT_LE(t.GetFieldName(f).size(), 10u);
            if (t.GetFieldType(f) == TFieldType::xbfMemo) {
                try {
                    (void)t.GetMemoField(f);
                } catch (const EXBaseException& e) {
                    EXPECT_EQ(e.number(), xberr::Damaged) << e.what();
                }
            }
        }
    }
    for (int f = 1; f <= t.FieldCount(); ++f) {
        if (t.GetFieldTypeChar(f) == 'N') {
            t.PutFieldByNumber(f, "12.50");
        }
    }
}

// --- Damage ----------------------------------------------------------------------------

struct DamageCase {
    const char* name;
    bool memoTable;
    void (*damage)(TableBytes&);
    int refusedWith;  // the error number, or kOpensAndReads
    int fieldCount;   // when it opens: the fields it must see
};

void oneHundredAndTwentyNineFields(TableBytes& b) {
    // Every descriptor a copy of AKTIVEN (L, one byte), and no records.
    const std::string oneByteField = b.table.substr(descriptorAt(4), kDescriptorSize);
    std::string table = b.table.substr(0, kHeaderSize);
    for (int i = 0; i < kMaxFields + 1; ++i) {
        table += oneByteField;
    }
    table += kHeaderTerminator;
    setU32(table, kNumRecordsAt, 0);
    setU16(table, kHeaderLenAt, static_cast<std::uint16_t>(table.size()));
    setU16(table, kRecordLenAt, kMaxFields + 2);
    b.table = table;
}

void paddingAfterTheTerminator(TableBytes& b) {
    // As writers do that reserve room after the descriptors: the records start later.
    const std::uint16_t headerLen = readU16(&b.table[kHeaderLenAt]);
    b.table.insert(headerLen, 64, '\0');
    setU16(b.table, kHeaderLenAt, static_cast<std::uint16_t>(headerLen + 64));
}

void memoFieldOfRecordOne(TableBytes& b, std::string_view value) {
    const std::size_t at = readU16(&b.table[kHeaderLenAt]) + 1 + 10;  // after the flag and NAZIV
    b.table.replace(at, 10, value);
}

const DamageCase kDamageCases[] = {
    {"EmptyFile", false, [](TableBytes& b) { b.table.clear(); }, xberr::HeaderRead, 0},
    {"FileShorterThan32Bytes", false, [](TableBytes& b) { b.table.resize(20); }, xberr::HeaderRead,
     0},
    {"FileEndsInsideTheDescriptors", false, [](TableBytes& b) { b.table.resize(100); },
     xberr::Damaged, 0},
    {"HeaderLengthBelow33", false, [](TableBytes& b) { setU16(b.table, kHeaderLenAt, 32); },
     xberr::Damaged, 0},
    {"HeaderLengthZero", false, [](TableBytes& b) { setU16(b.table, kHeaderLenAt, 0); },
     xberr::Damaged, 0},
    {"HeaderLengthBeyondTheFile", false,
     [](TableBytes& b) { setU16(b.table, kHeaderLenAt, 0xFFFF); }, xberr::Damaged, 0},
    {"HeaderLengthReachingIntoTheRecords", false,
     [](TableBytes& b) { setU16(b.table, kHeaderLenAt, kPlainHeaderLen + kPlainRecordLen); },
     xberr::Damaged, 0},
    {"RecordLengthZero", false, [](TableBytes& b) { setU16(b.table, kRecordLenAt, 0); },
     xberr::Damaged, 0},
    {"RecordLengthAboveTheBuffer", false,
     [](TableBytes& b) { setU16(b.table, kRecordLenAt, kMaxRecordLength + 1); }, xberr::Damaged, 0},
    {"RecordLengthLargest", false, [](TableBytes& b) { setU16(b.table, kRecordLenAt, 0xFFFF); },
     xberr::Damaged, 0},
    {"MoreThan128Fields", false, oneHundredAndTwentyNineFields, xberr::Damaged, 0},
    {"FieldLongerThanTheRecord", false,
     [](TableBytes& b) { b.table[descriptorAt(1) + kLengthAt] = static_cast<char>(200); },
     xberr::Damaged, 0},
    {"RecordLengthOneByteShortOfTheFields", false,
     [](TableBytes& b) { setU16(b.table, kRecordLenAt, kPlainRecordLen - 1); }, xberr::Damaged, 0},
    {"RecordCountOneBeyondTheEnd", false, [](TableBytes& b) { setU32(b.table, kNumRecordsAt, 4); },
     xberr::Damaged, 0},
    {"RecordCountLargest", false, [](TableBytes& b) { setU32(b.table, kNumRecordsAt, 0xFFFFFFFF); },
     xberr::Damaged, 0},
    {"LastRecordCutShort", false, [](TableBytes& b) { b.table.resize(b.table.size() - 5); },
     xberr::Damaged, 0},
    {"MemoTableWithoutItsMemoFile", true, [](TableBytes& b) { b.memo.reset(); }, xberr::NotExisting,
     0},
    {"MemoVersionOnATableWithoutMemoFile", false,
     [](TableBytes& b) { b.table[0] = static_cast<char>(kVersionWithMemo); }, xberr::NotExisting,
     0},

    {"MissingHeaderTerminator", false, [](TableBytes& b) { b.table[kPlainHeaderLen - 1] = ' '; },
     kOpensAndReads, 4},
    {"TerminatorInPlaceOfTheThirdDescriptor", false,
     [](TableBytes& b) { b.table[descriptorAt(3)] = kHeaderTerminator; }, kOpensAndReads, 2},
    {"PaddingAfterTheTerminator", false, paddingAfterTheTerminator, kOpensAndReads, 4},
    {"EndOfFileMarkerAfterTheRecords", false, [](TableBytes& b) { b.table += '\x1A'; },
     kOpensAndReads, 4},
    {"DecimalsAsManyAsTheLength", false,
     [](TableBytes& b) { b.table[descriptorAt(2) + kDecimalsAt] = 8; }, kOpensAndReads, 4},
    {"DecimalsFarBeyondTheLength", false,
     [](TableBytes& b) { b.table[descriptorAt(2) + kDecimalsAt] = static_cast<char>(255); },
     kOpensAndReads, 4},
    {"NumberFieldOfLengthZero", false,
     [](TableBytes& b) { b.table[descriptorAt(2) + kLengthAt] = 0; }, kOpensAndReads, 4},
    {"UnknownFieldType", false, [](TableBytes& b) { b.table[descriptorAt(3) + kTypeAt] = 'X'; },
     kOpensAndReads, 4},
    {"MemoFileShorterThanItsHeader", true, [](TableBytes& b) { b.memo->resize(100); },
     kOpensAndReads, 2},
    {"EmptyMemoFile", true, [](TableBytes& b) { b.memo->clear(); }, kOpensAndReads, 2},
    {"MemoFieldPointsPastTheMemoFile", true,
     [](TableBytes& b) { memoFieldOfRecordOne(b, "    999999"); }, kOpensAndReads, 2},
    {"MemoFieldIsNoNumber", true, [](TableBytes& b) { memoFieldOfRecordOne(b, "x1\x1A-+99999"); },
     kOpensAndReads, 2},
    {"LastMemoTextWithoutItsEnd", true, [](TableBytes& b) { b.memo->resize(b.memo->size() - 2); },
     kOpensAndReads, 2},
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedTable : public ::testing::TestWithParam<DamageCase> {
  protected:
    testing::TempDir dir_;
};

TEST_P(DamagedTable, IsRefusedWithItsErrorOrReadsSafely) {
    const DamageCase& c = GetParam();
    TableBytes bytes = c.memoTable ? makeMemoTable(dir_) : makePlainTable(dir_);
    c.damage(bytes);
    const std::string path = writeTable(dir_, "POSKODBA", bytes);

    TXBase t;
    t.SetFilename(path);
    if (c.refusedWith != kOpensAndReads) {
        try {
            t.Open();
            ADD_FAILURE() << "the damaged table opened";
        } catch (const EXBaseException& e) {
            EXPECT_EQ(e.number(), c.refusedWith) << e.what();
        }
        EXPECT_FALSE(t.Active());
    } else {
        ASSERT_NO_THROW(t.Open());
        ASSERT_TRUE(t.Active());
        EXPECT_EQ(t.FieldCount(), c.fieldCount);
        EXPECT_EQ(text::fromCp1250(t.GetFieldByName("NAZIV")), kFirstName);
        readEverything(t);
        t.Close();
    }
    EXPECT_TRUE(freeForWriting(path));
    if (bytes.memo) {
        EXPECT_TRUE(freeForWriting(MemoFileName(path)));
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedTable, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Memo files whose header or last text is not as it should be --------------------------

// No file may grow past 16 MB: a write beyond that fails as on a full disk, instead of
// filling the disk when a damaged header sends the engine far out.
const Faults kSmallDisk{.sizeLimit = 16 << 20};

struct MemoDamageCase {
    const char* name;
    void (*damage)(std::string& memo);
    // What the last of the three texts must read as once a new text was written after it.
    std::string lastText;
    // Whether the file's end cuts the last text before any end mark, so that it is refused as
    // damaged until a new text is written: the writer first puts the missing end mark after
    // the file's last byte, and the text then reads as what is left of it.
    bool cutAtFirst = false;
};

const std::string kLastText = "\xC8\x8A\x8E";  // ČŠŽ, as makeMemoTable stores it

void lastTextFillsItsBlockWithoutAnEnd(std::string& memo) {
    // The last text (block 4) made 512 bytes long with no end mark, ending at the file's end.
    memo.resize(4 * kMemoBlockSize);
    memo += std::string(kMemoBlockSize, 'y');
}

const MemoDamageCase kMemoDamageCases[] = {
    {"NextBlockZero", [](std::string& m) { setU32(m, 0, 0); }, kLastText},
    {"NextBlockAtTheFirstText", [](std::string& m) { setU32(m, 0, 1); }, kLastText},
    {"NextBlockInsideALongText", [](std::string& m) { setU32(m, 0, 3); }, kLastText},
    {"NextBlockBeyondTheEnd", [](std::string& m) { setU32(m, 0, 9); }, kLastText},
    {"NextBlockFarBeyondTheEnd", [](std::string& m) { setU32(m, 0, 0x7FFFFFFF); }, kLastText},
    {"FirstTextWithOneEndByte", [](std::string& m) { m[kMemoBlockSize + 12] = '\0'; }, kLastText},
    {"LastTextWithOneEndByte", [](std::string& m) { m.pop_back(); }, kLastText},
    {"LastTextWithoutItsEnd", [](std::string& m) { m.resize(m.size() - 2); }, kLastText, true},
    {"LastTextFillsItsBlockWithoutAnEnd", lastTextFillsItsBlockWithoutAnEnd,
     std::string(kMemoBlockSize, 'y'), true},
};

void PrintTo(const MemoDamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedMemoFile : public ::testing::TestWithParam<MemoDamageCase> {
  protected:
    testing::TempDir dir_;
};

void expectMemoTexts(TXBase& t, const std::vector<std::optional<std::string>>& expected) {
    for (std::size_t r = 0; r < expected.size(); ++r) {
        t.GotoRecord(static_cast<std::int64_t>(r) + 1);
        if (expected[r]) {
            EXPECT_EQ(t.GetMemoField(2), *expected[r]) << "record " << r + 1;
        } else {
            try {
                (void)t.GetMemoField(2);
                ADD_FAILURE() << "record " << r + 1 << ": a cut text read as text";
            } catch (const EXBaseException& e) {
                EXPECT_EQ(e.number(), xberr::Damaged) << e.what();
            }
        }
    }
}

TEST_P(DamagedMemoFile, NewTextNeverOverwritesOldText) {
    const MemoDamageCase& c = GetParam();
    TableBytes bytes = makeMemoTable(dir_);
    c.damage(*bytes.memo);
    const std::string path = writeTable(dir_, "POSKODBA", bytes);
    const std::string added = cp1250("Dodano: ") + std::string(600, 'z');
    std::vector<std::optional<std::string>> expected = {"kratek opis", longMemoText(), c.lastText};

    TXBase t(std::make_shared<FaultyFileSystem>(kSmallDisk));
    t.SetFilename(path);
    t.Open();
    expectMemoTexts(t, {expected[0], expected[1],
                        c.cutAtFirst ? std::nullopt : std::optional<std::string>(c.lastText)});
    t.AppendBlank();
    t.UpdateMemoData(2, added);
    t.Post();
    expected.push_back(added);
    expectMemoTexts(t, expected);
    t.Close();

    t.Open();
    expectMemoTexts(t, expected);
    // The memo header on disk points past every text now, so the next text goes after them.
    t.UpdateMemoData(2, "naknadno");
    t.Post();
    expected.back() = "naknadno";
    expectMemoTexts(t, expected);
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedMemoFile, ::testing::ValuesIn(kMemoDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A refused table ------------------------------------------------------------------

TEST(RefusedTable, KeepsNoFieldsOfTheRefusedFile) {
    testing::TempDir dir;
    TableBytes damaged = makePlainTable(dir);
    setU32(damaged.table, kNumRecordsAt, 4);
    const std::string damagedPath = writeTable(dir, "POSKODBA", damaged);
    const std::string smallPath = dir.file("MALA.DBF");
    ASSERT_TRUE(TXBase().DBFCreate(smallPath, {"X=C1"}));
    // The record buffer left by an earlier table is 2 bytes, or none at all; in debug mode the
    // refusal is only shown and the caller goes on to read fields.
    for (const bool hadSmallTableOpen : {false, true}) {
        for (const bool debug : {false, true}) {
            SCOPED_TRACE(std::string(hadSmallTableOpen ? "after a small table" : "new object") +
                         (debug ? ", debug mode" : ""));
            TXBase t;
            t.SetDebugErr(debug);
            t.SetErrorDisplay([](const std::string&) {});
            if (hadSmallTableOpen) {
                t.SetFilename(smallPath);
                t.Open();
                t.Close();
            }
            t.SetFilename(damagedPath);
            try {
                t.Open();
            } catch (const EXBaseException& e) {
                EXPECT_EQ(e.number(), xberr::Damaged);
            }
            EXPECT_FALSE(t.Active());
            EXPECT_EQ(t.FieldCount(), 0);
            EXPECT_EQ(t.RecordCount(), 0u);
            EXPECT_EQ(t.GetFieldByName("AKTIVEN"), "");
        }
    }
}

// --- Random damage -----------------------------------------------------------------------

// One random change: a byte of the first 100, a header number, a descriptor's type, length
// or decimals, the file's length, or a byte of the memo file's header or first text.
void damageAtRandom(TableBytes& b, std::mt19937& rng) {
    const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    std::string& t = b.table;
    const std::uint16_t lengths[] = {0,
                                     1,
                                     kHeaderSize - 1,
                                     kHeaderSize,
                                     kHeaderSize + 1,
                                     kPlainHeaderLen - 1,
                                     kPlainHeaderLen + 1,
                                     kPlainRecordLen - 1,
                                     kPlainRecordLen + 1,
                                     kMaxRecordLength,
                                     kMaxRecordLength + 1,
                                     0xFFFF};
    switch (pick(6)) {
        case 0:
            if (!t.empty()) {
                t[pick(std::min<std::size_t>(t.size(), 100))] = static_cast<char>(rng());
            }
            break;
        case 1:
            if (t.size() >= kHeaderSize) {
                setU16(t, pick(2) == 0 ? kHeaderLenAt : kRecordLenAt,
                       pick(2) == 0 ? lengths[pick(std::size(lengths))]
                                    : static_cast<std::uint16_t>(rng()));
            }
            break;
        case 2:
            if (t.size() >= kHeaderSize) {
                const std::uint32_t counts[] = {
                    0, 1, 2, 3, 4, 9, 0x7FFFFFFF, 0xFFFFFFFF, static_cast<std::uint32_t>(rng())};
                setU32(t, kNumRecordsAt, counts[pick(std::size(counts))]);
            }
            break;
        case 3: {
            const std::size_t parts[] = {kTypeAt, kLengthAt, kDecimalsAt};
            const std::size_t at =
                descriptorAt(1 + static_cast<int>(pick(4))) + parts[pick(std::size(parts))];
            if (at < t.size()) {
                t[at] = static_cast<char>(rng());
            }
            break;
        }
        case 4: t.resize(pick(t.size() + 1)); break;
        default:
            if (b.memo && b.memo->size() > kMemoBlockSize) {
                std::string& m = *b.memo;
                m[pick(2) == 0 ? pick(8) : kMemoBlockSize + pick(m.size() - kMemoBlockSize)] =
                    static_cast<char>(rng());
            }
            break;
    }
}

TEST(RandomlyDamagedTable, IsRefusedOrReadsAndWritesSafely) {
    testing::TempDir dir;
    const TableBytes originals[] = {makePlainTable(dir), makeMemoTable(dir)};
    const auto disk = std::make_shared<FaultyFileSystem>(kSmallDisk);
    std::mt19937 rng(20240301);
    int opened = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        TableBytes bytes = originals[i % 2];
        for (int changes = 1 + static_cast<int>(rng() % 4); changes > 0; --changes) {
            damageAtRandom(bytes, rng);
        }
        const std::string path = writeTable(dir, "NAKLJUCNO", bytes);
        TXBase t(disk);
        t.SetFilename(path);
        // Every other pair of rounds in debug mode, where errors are shown and the engine
        // goes on past them.
        t.SetDebugErr((i / 2) % 2 == 1);
        t.SetErrorDisplay([](const std::string&) {});
        try {
            t.Open();
        } catch (const EXBaseException& e) {
            const int n = e.number();
            EXPECT_TRUE(n == xberr::HeaderRead || n == xberr::RecordRead || n == xberr::Damaged ||
                        n == xberr::NotExisting)
                << "round " << i << ": " << e.what();
        }
        if (!t.Active()) {
            ++refused;
        } else {
            ++opened;
            readEverything(t);
            t.AppendBlank();
            for (int f = 1; f <= t.FieldCount(); ++f) {
                try {
                    if (t.GetFieldType(f) == TFieldType::xbfMemo) {
                        t.UpdateMemoData(f, "nova opomba");
                    } else {
                        t.PutFieldByNumber(f, "1.5");
                    }
                } catch (const EXBaseException& e) {
                    // A memo header that points far out meets the small disk's limit.
                    EXPECT_EQ(e.number(), xberr::MemoWrite) << "round " << i << ": " << e.what();
                }
            }
            EXPECT_NO_THROW(t.Close()) << "round " << i;
        }
        ASSERT_FALSE(::testing::Test::HasFailure()) << "round " << i;
    }
    // The damage neither always misses nor always breaks the table beyond opening.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace zut::dbf
