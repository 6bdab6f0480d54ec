// Fuzzing the DBF engine's reading side: a table and its memo file from outside bytes, read as
// the program reads a transfer's table (the general import, the families, the review and
// `zut-tool dbf dump`): opened, its memo file checked as a whole, every record visited and
// every field read, memo texts and typed values included, and a search over a field.
//
// Input: the DBF file's bytes, then optionally kMemoMark and the DBT file's bytes (no mark: no
// memo file). A damaged file must end in the engine's error (a ZutError); anything else that
// escapes, and every sanitizer finding, is a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/memo_check.h"
#include "dbf/txbase.h"
#include "fuzz_input.h"

namespace {

using zut::dbf::TFieldType;
using zut::dbf::TXBase;
using zut::fuzz::tolerateRefusal;

constexpr std::string_view kMemoMark = "\n--DBT--\n";

// Every field of the current record, as the readers take them.
void readFields(TXBase& table) {
    (void)table.Deleted();
    for (int field = 1; field <= table.FieldCount(); ++field) {
        const std::string name = table.GetFieldName(field);
        tolerateRefusal([&] {
            if (table.GetFieldType(field) == TFieldType::xbfMemo) {
                (void)table.GetMemoField(field);
            } else {
                (void)table.GetFieldByNumber(field);
            }
        });
        tolerateRefusal([&] {
            switch (table.GetFieldTypeChar(field)) {
                case 'N':
                case 'F':
                    (void)table.GetFieldNum(name);
                    (void)table.GetFieldInt(name);
                    break;
                case 'D': (void)table.GetFieldDat(name); break;
                default: (void)table.GetFieldByName(name); break;
            }
        });
    }
}

void readTable(const std::string& path) {
    TXBase table;
    table.SetFilename(path);
    tolerateRefusal([&] { table.Open(); });
    if (!table.Active()) {
        return;
    }
    tolerateRefusal([&] { zut::dbf::checkMemoFile(table); });
    for (int field = 1; field <= table.FieldCount(); ++field) {
        (void)table.GetFieldSize(field);
        (void)table.GetFieldDecimals(field);
        (void)table.GetFieldNumberFromName(table.GetFieldName(field));
    }
    tolerateRefusal([&] {
        for (std::uint32_t record = 1; record <= table.RecordCount(); ++record) {
            table.GotoRecord(record);
            readFields(table);
        }
    });
    tolerateRefusal([&] {
        for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
            (void)table.Recno();
        }
    });
    if (table.FieldCount() > 0) {
        tolerateRefusal([&] {
            table.SetSearchField(table.GetFieldName(1));
            (void)table.Seek("1", true);
        });
    }
    tolerateRefusal([&] {
        std::vector<std::string> fields;
        (void)table.DBFExtractStruct(fields, false);
    });
    tolerateRefusal([&] { table.Close(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = zut::fuzz::asText(data, size);
    const std::size_t mark = input.find(kMemoMark);
    const std::string path = zut::fuzz::writeInput("FUZZ.DBF", input.substr(0, mark));
    const std::string memoPath = zut::dbf::MemoFileName(path);
    if (mark == std::string_view::npos) {
        std::error_code ignored;
        std::filesystem::remove(memoPath, ignored);
    } else {
        zut::fuzz::writeInput("FUZZ.DBT", input.substr(mark + kMemoMark.size()));
    }
    readTable(path);
    return 0;
}
