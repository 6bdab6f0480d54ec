// TXBase: the forward search Seek and the field it compares.
#include "dbf/txbase.h"
#include "text/trim.h"

namespace zut::dbf {

void TXBase::SetSearchField(std::string_view fieldName) {
    if (FActive && GetFieldNumberFromName(fieldName) == 0) {
        Error(xberr::SearchFieldNotFound, fieldName);
        return;
    }
    FSearchField = std::string(fieldName);
}

std::int64_t TXBase::Seek(std::string_view key, bool fromstart) {
    if (!ensureOpen()) {
        return -1;
    }
    const int field = GetFieldNumberFromName(FSearchField);
    if (field == 0) {
        Error(xberr::SearchFieldNotFound, FSearchField);
        return -1;
    }
    if (fromstart) {
        GotoRecord(1);
        if (FCurrentRecord == 1 && !Eof() && text::trimRight(fieldBytes(field)) == key) {
            return 1;
        }
    }
    if (!FOnChanging) {
        return seekWithoutEvents(key, field);
    }
    // Every move is asked for; the record that was current at the start is never compared.
    while (!Eof()) {
        const std::uint32_t before = FCurrentRecord;
        GotoNext();
        if (FCurrentRecord == before) {
            return -1;  // the move was refused; asking again would never end
        }
        if (Eof()) {
            break;
        }
        if (text::trimRight(fieldBytes(field)) == key) {
            return FCurrentRecord;
        }
    }
    return -1;
}

// The same search as a loop of GotoNext when no one listens to moves: only the compared
// field's bytes are read from each record, and the record found is read whole once.
std::int64_t TXBase::seekWithoutEvents(std::string_view key, int field) {
    if (FAutoUpdate && FModified) {
        WriteARecord();
    }
    const std::uint32_t count = Header.NumRecords;
    const std::uint64_t offsetInRecord = fieldPosition(field) - 1;
    const std::size_t length = static_cast<std::size_t>(fieldLength(field));
    char value[256];
    for (std::uint64_t record = std::uint64_t{FCurrentRecord} + 1; record <= count; ++record) {
        const auto r = static_cast<std::uint32_t>(record);
        const auto got =
            DBFile->read(recordOffset(r) + offsetInRecord, std::span<char>(value, length));
        if (!got || *got < length) {
            FCurrentRecord = r;
            ReadARecord();  // reports the unreadable record as a move there would
            return -1;
        }
        if (text::trimRight(std::string_view(value, length)) == key) {
            FCurrentRecord = r;
            ReadARecord();
            return r;
        }
    }
    if (FCurrentRecord <= count) {
        FCurrentRecord = count + 1;
        ReadARecord();
    }
    return -1;
}

}  // namespace zut::dbf
