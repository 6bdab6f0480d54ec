// TXBase: emptying, packing and copying a table, and the raw record and date helpers.
#include <algorithm>
#include <cstring>

#include "dbf/txbase.h"

namespace zut::dbf {

bool TXBase::DBFZap(std::int64_t CPTREC) {
    if (!ensureOpen()) {
        return false;
    }
    Header.NumRecords = 0;
    Header.LastUpdated = todayYmd();
    if (const FileOutcome written = writeHeader(); !written) {
        Error(xberr::RecordWrite, 0, written);
        return false;
    }
    // The changes of the current record belonged to a record that no longer exists.
    FModified = false;
    // The file keeps the header plus room for CPTREC records, and a negative CPTREC counts as
    // zero. For example, with HeaderLen 130, RecordLen 50 and CPTREC 3, keep is 130 + 3 * 50 = 280
    // bytes. A file that is already that short or shorter is left as it is. The header is written
    // before the cut, so if the truncate fails, the count on disk still reads zero.
    const std::uint64_t keep =
        Header.HeaderLen +
        static_cast<std::uint64_t>(std::max<std::int64_t>(CPTREC, 0)) * Header.RecordLen;
    if (keep < DBFile->size()) {
        if (const FileOutcome cut = DBFile->truncate(keep); !cut) {
            Error(xberr::RecordWrite, 0, cut);
            return false;
        }
    }
    // The memo reset runs only after the table is emptied, so no memo field that still points into
    // the memo file survives it.
    if (MemoFile && !resetMemoFile()) {
        Error(xberr::MemoWrite, "0", MemoFileName(FFileName));
        return false;
    }
    // As after opening again: pointer 1 on an empty table.
    FCurrentRecord = 1;
    ReadARecord();
    FDBFUpdated = true;
    return true;
}

// The header keeps every field but NextBlock, and the file is cut to its first block, which holds
// only that header. DBTHeader in memory changes only after both the write and the truncate
// succeed, so on failure it keeps the old NextBlock.
bool TXBase::resetMemoFile() {
    // No record points into the memo file any more: every text in it is dead weight that
    // would otherwise travel with the next, perhaps one-row, export.
    TDBTHeader empty = DBTHeader;
    empty.NextBlock = 1;
    if (!MemoFile->write(0, empty.encode()) || !MemoFile->truncate(kMemoBlockSize)) {
        return false;
    }
    DBTHeader = empty;
    return true;
}

// Returns how many records were read, not how many were kept. A live record is rewritten only once
// a deleted one has been seen, because before that each record already sits at its own slot. For
// example, with 1 live, 2 deleted and 3 live, record 3 goes to slot 2, so live is 2 and read is 3.
std::uint32_t TXBase::DBFPack(int /*BIDON*/) {
    if (!ensureOpen()) {
        return 0;
    }
    // Pending edits go to disk first, because the loop reads every record from the file, not from
    // RecordBuffer.
    if (FAutoUpdate && FModified) {
        WriteARecord();
    }
    std::vector<char> record(Header.RecordLen);
    std::uint32_t read = 0;
    std::uint32_t live = 0;
    bool skipped = false;
    bool readFailed = false;
    for (std::uint32_t r = 1; r <= Header.NumRecords; ++r) {
        const auto got = DBFile->read(recordOffset(r), record);
        if (!got || *got < record.size()) {
            readFailed = true;
            break;
        }
        ++read;
        if (record[0] == '*') {
            skipped = true;
            continue;
        }
        ++live;
        if (skipped) {
            if (const FileOutcome written = DBFile->write(recordOffset(live), record); !written) {
                Error(xberr::RecordWrite, live, written);
                return read;
            }
        }
    }
    if (skipped) {
        FDBFUpdated = true;
    }
    // Record numbers have shifted, so the cursor is left on no record and the buffer is blanked.
    // This happens even when a read failed.
    FCurrentRecord = 0;
    std::fill(RecordBuffer.begin(), RecordBuffer.end(), ' ');
    FModified = false;
    // After a short read, the records already moved stay moved, but the header keeps its old
    // count.
    if (readFailed) {
        Error(xberr::RecordWrite, read);
        return read;
    }
    Header.NumRecords = live;
    Header.LastUpdated = todayYmd();
    if (const FileOutcome written = writeHeader(); !written) {
        Error(xberr::RecordWrite, 0, written);
    }
    return read;
}

// Copies the header bytes unchanged, then up to limit records, packed one after another. A CPTREC
// of zero or less means all records. For example, with 10 records, CPTREC 3 and record 2 deleted
// without CopyDELETED, records 1, 3 and 4 are copied and the count becomes 3.
bool TXBase::DBFCopyFile(std::string_view DBFName, std::int64_t CPTREC, bool CopyDELETED) {
    if (!ensureOpen()) {
        return false;
    }
    if (FAutoUpdate && FModified) {
        WriteARecord();
    }
    const std::uint32_t count = Header.NumRecords;
    const std::uint64_t limit =
        CPTREC > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(CPTREC), count) : count;
    const std::string name = StandardDBFName(DBFName);
    OpenedFile target = fileSystem_->createExclusive(name);
    if (!target.file) {
        return false;
    }
    std::vector<char> header(Header.HeaderLen);
    const auto gotHeader = DBFile->read(0, header);
    if (!gotHeader || *gotHeader < header.size() || !target.file->write(0, header)) {
        return false;
    }
    std::vector<char> record(Header.RecordLen);
    std::uint32_t copied = 0;
    for (std::uint32_t r = 1; r <= count && copied < limit; ++r) {
        const auto got = DBFile->read(recordOffset(r), record);
        if (!got || *got < record.size()) {
            return false;
        }
        if (!CopyDELETED && record[0] == '*') {
            continue;
        }
        ++copied;
        if (!target.file->write(Header.HeaderLen + std::uint64_t{Header.RecordLen} * (copied - 1),
                                record)) {
            return false;
        }
    }
    // The copy's header counts what the copy holds, so that readers stop at its end.
    char counted[4];
    // Header bytes 4 to 7 hold the record count as four bytes.
    writeU32(counted, copied);
    if (!target.file->write(4, counted)) {
        return false;
    }
    // The memo file is copied whole, block by block, so the block numbers held in the copied memo
    // fields still point at their texts.
    if (MemoFile) {
        OpenedFile memo = fileSystem_->createExclusive(MemoFileName(name));
        if (!memo.file) {
            return false;
        }
        std::vector<char> block(kMemoBlockSize);
        for (std::uint64_t offset = 0; offset < MemoFile->size(); offset += kMemoBlockSize) {
            const auto got = MemoFile->read(offset, block);
            if (!got || !memo.file->write(offset, std::span<const char>(block.data(), *got))) {
                return false;
            }
        }
    }
    return true;
}

// Copies no more than the smallest of the four sizes and adds no terminator. The return value
// tells the caller how many bytes are valid.
std::size_t TXBase::DBFReadRecordToBuffer(std::span<char> BUFFER) {
    const std::size_t n =
        std::min({BUFFER.size(), std::size_t{Header.RecordLen},
                  static_cast<std::size_t>(kMaxRecordLength), RecordBuffer.size()});
    std::memcpy(BUFFER.data(), RecordBuffer.data(), n);
    return n;
}

// These are the same three bytes that todayYmd gives for the header's LastUpdated.
void TXBase::DBFSetDateAMJ(std::span<std::uint8_t, 3> ZAMJ3) {
    const auto today = todayYmd();
    std::copy(today.begin(), today.end(), ZAMJ3.begin());
}

}  // namespace zut::dbf
