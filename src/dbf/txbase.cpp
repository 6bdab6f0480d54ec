// TXBase: the life of the object and its file: naming, opening, closing, moving the record
// pointer, reading and writing whole records, appending, and the reporting of errors.
#include "dbf/txbase.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::dbf {

namespace {

// The '.' that begins the extension of the path's file name (the part after its last '/' or
// '\'), npos when it has none. A dot in a directory name (/home/ana.novak/KA000HED) belongs to
// no extension, and neither does the leading dot of a name.
std::size_t extensionDot(std::string_view path) {
    const auto lastSeparator = path.find_last_of("/\\");
    const auto nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
    const auto dot = path.rfind('.');
    // Example: for "/home/ana.novak/KA000HED" the last dot lies before nameStart, giving npos; for
    // ".profile" the dot is at nameStart, which is not after it, giving npos as well.
    return dot != std::string_view::npos && dot > nameStart ? dot : std::string_view::npos;
}

}  // namespace

// Examples: "  kupci " gives "kupci.DBF", an empty or blank text gives "WORK.DBF", and "kupci.dat"
// keeps its own extension, in its own case.
std::string StandardDBFName(std::string_view text) {
    std::string name(zut::text::trim(text));
    if (name.empty()) {
        name = "WORK.DBF";
    }
    if (extensionDot(name) == std::string::npos) {
        name += ".DBF";
    }
    return name;
}

// "data/KUPCI.DBF" gives "data/KUPCI.DBT"; a name without an extension just gets ".DBT" added.
std::string MemoFileName(std::string_view tableFileName) {
    std::string stem(tableFileName);
    if (const auto dot = extensionDot(tableFileName); dot != std::string_view::npos) {
        stem.resize(dot);
    }
    return stem + ".DBT";
}

TXBase::TXBase() : TXBase(FileSystem::real()) {}

TXBase::TXBase(std::shared_ptr<const FileSystem> fileSystem) : fileSystem_(std::move(fileSystem)) {}

// Closing here writes any pending record and the header. A destructor cannot throw, so a failure
// goes to the error display, or to stderr when none is set.
TXBase::~TXBase() {
    if (!FActive) {
        return;
    }
    try {
        Close();
    } catch (const std::exception& e) {
        if (errorDisplay_) {
            errorDisplay_(e.what());
        } else {
            std::cerr << e.what() << '\n';
        }
    }
}

// In debug mode every error is shown and nothing is thrown. Otherwise numbers of 50 and above
// throw, and lower numbers are neither shown nor thrown: the call just returns. Callers therefore
// check their own state after Error returns.
void TXBase::Error(int number, std::string_view argument, std::string_view fileName,
                   ErrorPlace place) {
    const std::string text = xbaseErrorText(number, argument, fileName);
    if (FDebugErr) {
        if (errorDisplay_) {
            errorDisplay_(text);
        } else {
            std::cerr << text << '\n';
        }
        return;
    }
    if (number >= 50) {
        throw EXBaseException(number, text, std::move(place));
    }
}

// A file error with a system reason, outside debug mode, always throws, with the reason appended
// and the record number in its place. Without a reason it falls back to the plain Error above,
// under the same rules.
void TXBase::Error(int number, std::int64_t argument, const FileOutcome& failure,
                   const std::string& file) {
    const std::string& name = file.empty() ? FFileName : file;
    const std::string text = xbaseErrorText(number, std::to_string(argument), name);
    if (FDebugErr || failure.reason().empty()) {
        Error(number, std::to_string(argument), name);
        return;
    }
    ErrorPlace place;
    place.file = name;
    if (number != xberr::MemoWrite) {  // its argument is a memo block
        place.record = argument;
    }
    throw EXBaseException(number, text + " (" + failure.reason() + ")", std::move(place));
}

bool TXBase::ensureOpen() {
    if (FActive) {
        return true;
    }
    Error(xberr::NotOpen);
    return false;
}

// While open, the name is kept and SetFileNameWhileOpen is reported; otherwise the name is stored
// in its standard form.
void TXBase::SetFilename(std::string_view name) {
    if (FActive) {
        Error(xberr::SetFileNameWhileOpen);
        return;
    }
    FFileName = StandardDBFName(name);
}

// Changing the file system while open reports the same error as renaming.
void TXBase::SetFileSystem(std::shared_ptr<const FileSystem> fileSystem) {
    if (FActive) {
        Error(xberr::SetFileNameWhileOpen);
        return;
    }
    fileSystem_ = std::move(fileSystem);
}

void TXBase::SetActive(bool active) {
    if (active) {
        Open();
    } else {
        Close();
    }
}

// Dropping the file objects closes them; with the mapped file system that also releases the
// writer's lock and cuts away the reserve taken at growth.
void TXBase::releaseFiles() {
    DBFile.reset();
    MemoFile.reset();
    FActive = false;
    FModified = false;
}

void TXBase::resetBuffer() {
    // At least one byte, so that RecordBuffer[0], the deletion flag, can be read even after a
    // refused open has reset the header.
    RecordBuffer.assign(std::max<std::size_t>(Header.RecordLen, 1), ' ');
}

void TXBase::Open() {
    if (FActive) {
        Error(xberr::AlreadyOpen);
        return;
    }
    // Checked first so that a missing file is reported as NotExisting; a file that vanishes before
    // openExclusive gives Missing, which maps to the same error.
    if (!fileSystem_->exists(FFileName)) {
        Error(xberr::NotExisting);
        return;
    }
    OpenedFile opened = fileSystem_->openExclusive(FFileName);
    if (!opened.file) {
        Error(opened.failure == OpenFailure::Missing ? xberr::NotExisting : xberr::CannotOpen,
              opened.detail);
        return;
    }
    DBFile = std::move(opened.file);
    // Opening is all or nothing: whatever fails leaves the object closed, with nothing of the
    // refused file's header left behind to read fields through.
    const auto refuse = [this] {
        releaseFiles();
        Header = THeader{};
        DBTHeader = TDBTHeader{};
        FieldStruct.clear();
        nameLengths_.clear();
        NumFields = 0;
        FCurrentRecord = 0;
        resetBuffer();
    };
    try {
        if (!FillHeaderInfo(*DBFile)) {
            refuse();
            return;
        }
        FActive = true;
        FDBFUpdated = false;
        resetBuffer();
        FCurrentRecord = 1;
        ReadARecord();
        // Only these two version bytes open a memo file; a table with any other version byte is
        // read without one.
        if (Header.VersionNumber == kVersionWithMemo || Header.VersionNumber == kVersionWithMemo4) {
            if (!openMemoFile()) {
                refuse();
                return;
            }
        }
    } catch (...) {
        refuse();
        throw;
    }
}

bool TXBase::damaged(const std::string& why) {
    Error(xberr::Damaged, why);
    return false;
}

bool TXBase::FillHeaderInfo(TableFile& file) {
    std::array<char, kHeaderSize> head{};
    const auto got = file.read(0, head);
    if (!got || *got < kHeaderSize) {
        // The argument is the number of bytes that were expected.
        Error(xberr::HeaderRead, 32);
        return false;
    }
    Header = THeader::decode(head);
    // The header block plus at least the one terminator byte.
    if (Header.HeaderLen < kHeaderSize + 1) {
        return damaged("header length " + std::to_string(Header.HeaderLen) + " is below 33 bytes");
    }
    if (Header.RecordLen == 0 || Header.RecordLen > kMaxRecordLength) {
        return damaged("record length " + std::to_string(Header.RecordLen) +
                       " is not between 1 and " + std::to_string(kMaxRecordLength));
    }
    // The integer division drops the terminator and any padding shorter than a descriptor, so they
    // count for no field.
    const int declared =
        (Header.HeaderLen - static_cast<int>(kHeaderSize)) / static_cast<int>(kDescriptorSize);
    FieldStruct.clear();
    std::uint32_t position = 2;  // position 1 is the deletion flag
    for (int i = 1; i <= declared; ++i) {
        FieldDescriptor d{};
        const auto read = file.read(kDescriptorSize * i, d);
        if (!read) {
            // A failed or short read is reported and the missing bytes are zeroed, so the loop
            // goes on with what it has.
            Error(xberr::FieldRead, i);
            d.fill(0);
        } else if (*read < kDescriptorSize) {
            Error(xberr::FieldReadSize, i);
            std::fill(d.begin() + static_cast<std::ptrdiff_t>(*read), d.end(), 0);
        }
        // Some writers pad the header after the terminator; what follows it is no field.
        if (d[0] == kHeaderTerminator) {
            break;
        }
        if (static_cast<int>(FieldStruct.size()) == kMaxFields) {
            return damaged("more than " + std::to_string(kMaxFields) + " fields");
        }
        // The stored offset is replaced with the field's position computed from the lengths in
        // byte 16. Example: fields 10 and 5 bytes long get positions 2 and 12, leaving position at
        // 17.
        writeU32(&d[12], position);
        position += static_cast<unsigned char>(d[16]);
        // The 11 name bytes are upper-cased in a-z.
        std::transform(d.begin(), d.begin() + 11, d.begin(),
                       [](char c) { return text::upperAscii(c); });
        FieldStruct.push_back(d);
    }
    NumFields = static_cast<int>(FieldStruct.size());
    nameLengths_.clear();
    for (const FieldDescriptor& d : FieldStruct) {
        nameLengths_.push_back(storedNameLength(d));
    }
    // position - 1 is the bytes the fields use, the flag included: 16 in the example above, which
    // must not exceed RecordLen.
    if (position - 1 > Header.RecordLen) {
        return damaged("the fields take " + std::to_string(position - 1) + " bytes, the record " +
                       std::to_string(Header.RecordLen));
    }
    const std::uint64_t needed =
        Header.HeaderLen + static_cast<std::uint64_t>(Header.RecordLen) * Header.NumRecords;
    if (needed > file.size()) {
        return damaged("the header counts " + std::to_string(Header.NumRecords) +
                       " records, the file ends after " +
                       std::to_string(file.size() < Header.HeaderLen
                                          ? 0
                                          : (file.size() - Header.HeaderLen) / Header.RecordLen));
    }
    return true;
}

void TXBase::Close() {
    if (!FActive) {
        Error(xberr::CloseWhenClosed);
        return;
    }
    // The file is released whatever fails; the first failure is raised afterwards.
    std::exception_ptr failure;
    try {
        // Each step can throw; the exception is kept so that releaseFiles still runs and the
        // object ends closed.
        if (FAutoUpdate && FModified) {
            WriteARecord();
        }
        if (FDBFUpdated) {
            // FDBFUpdated is set only by a record write or an append, so the date and header are
            // written only when something changed.
            Header.LastUpdated = todayYmd();
            if (const FileOutcome written = writeHeader(); !written) {
                Error(xberr::RecordWrite, 0, written);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    releaseFiles();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

FileOutcome TXBase::writeHeader() {
    const auto bytes = Header.encode();
    return DBFile->write(0, bytes);
}

void TXBase::ReadARecord() {
    const std::uint32_t count = Header.NumRecords;
    FModified = false;
    // Record 0 and record count + 1 stand for before the first and past the last record: the
    // buffer is blanked and no error is reported. Any other number out of range is reported and
    // the pointer set to count + 1. Example: with 0 records, record 1 is count + 1 and blanks the
    // buffer silently.
    if (FCurrentRecord >= 1 && FCurrentRecord <= count) {
        const auto got = DBFile->read(recordOffset(FCurrentRecord), RecordBuffer);
        if (!got || *got < Header.RecordLen) {
            std::fill(RecordBuffer.begin(), RecordBuffer.end(), ' ');
            Error(xberr::RecordRead, FCurrentRecord);
        }
        return;
    }
    std::fill(RecordBuffer.begin(), RecordBuffer.end(), ' ');
    if (FCurrentRecord != 0 && FCurrentRecord != count + 1) {
        Error(xberr::ReadOutOfRange, FCurrentRecord);
        FCurrentRecord = count + 1;
    }
}

void TXBase::WriteARecord() {
    FModified = false;
    // Only an existing record can be overwritten; appending goes through AppendBlank.
    if (FCurrentRecord >= 1 && FCurrentRecord <= Header.NumRecords) {
        if (const FileOutcome written = DBFile->write(recordOffset(FCurrentRecord), RecordBuffer);
            !written) {
            Error(xberr::RecordWrite, FCurrentRecord, written);
            return;
        }
        FDBFUpdated = true;
        return;
    }
    Error(xberr::WriteOutOfRange, FCurrentRecord);
}

void TXBase::GotoRecord(std::int64_t Recnum) {
    if (!ensureOpen()) {
        return;
    }
    if (FAutoUpdate && FModified) {
        WriteARecord();
    }
    bool allowed = true;
    if (FOnChanging) {
        FOnChanging(*this, allowed);
    }
    // OnChanging can refuse the move; the pointer and buffer then stay, though a pending change
    // has already been written above.
    if (!allowed) {
        return;
    }
    // A number outside the pointer's range is simply out of range for ReadARecord.
    FCurrentRecord =
        (Recnum < 0 || Recnum > UINT32_MAX) ? UINT32_MAX : static_cast<std::uint32_t>(Recnum);
    ReadARecord();
}

void TXBase::GotoBOF() {
    GotoRecord(1);
}

void TXBase::GotoEOF() {
    // Goes to the last record, not past it.
    GotoRecord(Header.NumRecords);
}

void TXBase::GotoNext() {
    const std::int64_t end = static_cast<std::int64_t>(Header.NumRecords) + 1;
    // From the last record it goes to count + 1, and never beyond.
    GotoRecord(std::min<std::int64_t>(static_cast<std::int64_t>(FCurrentRecord) + 1, end));
}

void TXBase::GotoPrev() {
    // From record 1 it goes to 0, before the first record, with a blank buffer; from 0 it stays
    // there.
    GotoRecord(FCurrentRecord == 0 ? 0 : FCurrentRecord - 1);
}

void TXBase::RefreshRecord() {
    if (!ensureOpen()) {
        return;
    }
    ReadARecord();
}

void TXBase::AppendBlank() {
    if (!ensureOpen()) {
        return;
    }
    // Appending moves away from the current record; its changes must not be lost.
    if (FAutoUpdate && FModified) {
        WriteARecord();
    }
    // The blank record is written before the header that counts it, so the file's count never runs
    // ahead of its records; on failure the count in memory is put back.
    const std::uint32_t count = Header.NumRecords + 1;
    Header.NumRecords = count;
    FCurrentRecord = count;
    std::fill(RecordBuffer.begin(), RecordBuffer.end(), ' ');
    // Marked changed so that the new record is written on the next move or close when auto-update
    // is on.
    FModified = true;
    FileOutcome written = DBFile->write(recordOffset(count), RecordBuffer);
    if (written) {
        written = writeHeader();
    }
    if (!written) {
        Header.NumRecords = count - 1;
        Error(xberr::AppendWrite, count, written);
        return;
    }
    FDBFUpdated = true;
    if (FOnAppended) {
        FOnAppended(*this);
    }
}

void TXBase::PostChanges() {
    if (!ensureOpen()) {
        return;
    }
    if (FModified) {
        WriteARecord();
    }
}

bool TXBase::Deleted() const {
    // False when closed, without reporting an error.
    return FActive && RecordBuffer[0] == '*';
}

void TXBase::SetDeleted(bool deleted) {
    if (!FActive) {
        return;
    }
    bool allowed = true;
    if (FOnDeleting) {
        FOnDeleting(*this, allowed);
    }
    if (!allowed) {
        return;
    }
    // Only the buffer changes; the flag reaches the file when the record is written.
    RecordBuffer[0] = deleted ? '*' : ' ';
    FModified = true;
}

}  // namespace zut::dbf
