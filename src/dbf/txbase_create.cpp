// TXBase: creating tables from definition lines and listing a table's structure as lines.
#include <algorithm>
#include <cstdio>

#include "dbf/field_definition.h"
#include "dbf/txbase.h"

namespace zut::dbf {

// True only when createTable succeeds; the system's reason for a failure is dropped.
bool TXBase::DBFCreate(std::string_view DBFName, const std::vector<std::string>& DBFFields) {
    return static_cast<bool>(createTable(DBFName, DBFFields));
}

// Parses up to kMaxFields lines and builds the whole header in memory before any file exists, then
// writes it at offset 0. Failures return the system's reason. A memo file that cannot be created
// fails after the table file was written, and that file stays on disk.
FileOutcome TXBase::createTable(std::string_view DBFName,
                                const std::vector<std::string>& DBFFields) {
    const std::size_t count = std::min<std::size_t>(DBFFields.size(), kMaxFields);
    std::vector<FieldDefinition> fields;
    fields.reserve(count);
    // One byte before the fields for the record's deletion flag: fields C10 and N8 give 1 + 10 + 8
    // = 19.
    int recordLength = 1;
    bool hasMemo = false;
    for (std::size_t i = 0; i < count; ++i) {
        fields.push_back(parseDefinitionLine(DBFFields[i], static_cast<int>(i)));
        recordLength += fields.back().length;
        hasMemo = hasMemo || fields.back().type == 'M';
    }
    const std::string name = StandardDBFName(DBFName);
    // Checked before any file is created, so a definition that is too long leaves nothing on disk.
    if (recordLength > kMaxRecordLength) {
        Error(xberr::CreateTooLong, std::to_string(recordLength), name);
        return FileOutcome::failed("record too long");
    }

    THeader header;
    // A memo field is only useful with its memo file, which readers look for by this version.
    header.VersionNumber = hasMemo ? kVersionWithMemo : kVersionPlain;
    header.LastUpdated = todayYmd();
    // One descriptor per field, plus one byte for the terminator that the last byte receives
    // below.
    header.HeaderLen = static_cast<std::uint16_t>(kHeaderSize + kDescriptorSize * count + 1);
    header.RecordLen = static_cast<std::uint16_t>(recordLength);
    // Zero-filled, so a name shorter than its 11 bytes ends with a zero byte, which is how its
    // length is found when read.
    std::string bytes(header.HeaderLen, '\0');
    const auto headerBytes = header.encode();
    std::copy(headerBytes.begin(), headerBytes.end(), bytes.begin());
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char* d = bytes.data() + kHeaderSize + kDescriptorSize * i;
        std::copy(fields[i].name.begin(), fields[i].name.end(), d);
        d[11] = fields[i].type;
        writeU32(d + 12, offset);
        d[16] = static_cast<char>(fields[i].length);
        d[17] = static_cast<char>(fields[i].decimals);
        std::fill(d + 24, d + 31, static_cast<char>(0xFF));
        offset += static_cast<std::uint32_t>(fields[i].length);
    }
    bytes.back() = kHeaderTerminator;

    OpenedFile table = fileSystem_->createExclusive(name);
    if (!table.file) {
        return FileOutcome::failed(table.detail);
    }
    if (FileOutcome written = table.file->write(0, bytes); !written) {
        return written;
    }
    // The memo file starts as its header alone with NextBlock 1, the state DBFZap also returns it
    // to. Its write outcome is the result.
    if (hasMemo) {
        OpenedFile memo = fileSystem_->createExclusive(MemoFileName(name));
        if (!memo.file) {
            return FileOutcome::failed(memo.detail);
        }
        TDBTHeader memoHeader;
        memoHeader.NextBlock = 1;
        memoHeader.BlockSize = kMemoBlockSize;
        return memo.file->write(0, memoHeader.encode());
    }
    return FileOutcome::done();
}

// False when closed; otherwise DBFFields is replaced by one line per field. SIFRA, type C, length
// 10 gives "SIFRA=C10,0", and with VFIX "SIFRA     =C010,000". A name with no zero in its 11
// bytes, or starting with one, is taken as 10 bytes.
bool TXBase::DBFExtractStruct(std::vector<std::string>& DBFFields, bool VFIX) {
    if (!FActive) {
        return false;
    }
    DBFFields.clear();
    for (int i = 1; i <= NumFields; ++i) {
        const FieldDescriptor& d = descriptor(i);
        const auto zero = std::find(d.begin(), d.begin() + 11, '\0');
        const std::size_t nameLength = (zero == d.begin() || zero == d.begin() + 11)
                                           ? 10
                                           : static_cast<std::size_t>(zero - d.begin());
        std::string name(d.data(), nameLength);
        const int length = static_cast<unsigned char>(d[16]);
        const int decimals = static_cast<unsigned char>(d[17]);
        char numbers[32];
        if (VFIX) {
            name.resize(std::max<std::size_t>(name.size(), 10), ' ');
            std::snprintf(numbers, sizeof numbers, "%03d,%03d", length, decimals);
        } else {
            std::snprintf(numbers, sizeof numbers, "%d,%d", length, decimals);
        }
        DBFFields.push_back(name + "=" + d[11] + numbers);
    }
    return true;
}

// An empty table with the open table's fields, written without padding; false when closed or when
// the creation fails.
bool TXBase::DBFCopyStruct(std::string_view DBFName) {
    std::vector<std::string> fields;
    return DBFExtractStruct(fields, false) && DBFCreate(DBFName, fields);
}

}  // namespace zut::dbf
