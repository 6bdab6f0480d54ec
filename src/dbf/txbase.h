// TXBase: one dBASE III table with its optional .DBT memo file, and one record buffer.
//
// The object holds at most one open file. It reads and writes one record at a time; values
// are 8-bit Windows-1250 text, fitted to their field by type, and the engine converts nothing.
// The file name is the program's own path text (UTF-8, '\' or '/' as separators).
//
// Errors have numbers (xbase_exception.h). Numbers 50 and above raise EXBaseException, the
// others are silent and the operation goes on as described at it; in debug mode (DebugErr)
// every error is handed to the error display instead and nothing is raised.
//
// Promises to readers of the file: after every append the header on disk holds the right
// record count; a changed record reaches the file by Post, by any move (while AutoUpDate is
// set) and at close. The file is open "denying other writers": a second TXBase, in this or
// another ZUT process, cannot open or re-create it until this one closes it.
//
// Files are refused on open when they cannot be held safely: more than 128 fields, records
// longer than 4800 bytes, a header shorter than its own 33 bytes, fields that overflow the
// record, or a record count that runs past the end of the file (error 62). A damaged memo
// file raises the same error when a text is read from it (memo_check.h checks a whole table).
//
// Not shared between threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_layout.h"
#include "dbf/table_file.h"
#include "dbf/xbase_exception.h"

namespace zut::dbf {

enum class TFieldType { xbfUnknown, xbfChar, xbfDate, xbfNumber, xbfLogic, xbfMemo };

// How the typed date accessors order and join the parts of a date: the first letter of the
// short date format ('D' day-month-year, 'M' month-day-year, 'Y' year-month-day) and the
// date separator. The program's process format is DD.MM.YYYY.
struct DateFormat {
    char order = 'D';
    char separator = '.';
};

// "D:\IZVOZ\KA000HED" -> "D:\IZVOZ\KA000HED.DBF": trimmed, WORK.DBF when empty, ".DBF"
// appended when the file name (after the last '/' or '\') has no '.' after its first
// character. Only the file name is looked at: "/home/ana.novak/KA000HED" gets ".DBF" too.
std::string StandardDBFName(std::string_view text);

// The memo file of a table: the table's extension (after the last '.' of its file name)
// replaced by ".DBT", or ".DBT" appended when it has none.
std::string MemoFileName(std::string_view tableFileName);

class TXBase {
  public:
    using TXBChangeEvent = std::function<void(TXBase& sender, bool& allowed)>;
    using TXBDeleteEvent = std::function<void(TXBase& sender, bool& allowed)>;
    using TNotifyEvent = std::function<void(TXBase& sender)>;
    // Shows an error text in debug mode (the message box of a front end).
    using ErrorDisplay = std::function<void(const std::string& text)>;

    // A closed object: AutoUpDate on, DebugErr off, no file name, pointer 0, no fields.
    TXBase();
    explicit TXBase(std::shared_ptr<const FileSystem> fileSystem);
    TXBase(const TXBase&) = delete;
    TXBase& operator=(const TXBase&) = delete;
    // Closes an open file; errors while closing are shown in debug mode, never thrown.
    ~TXBase();

    // The file system the object's files live on; the real one unless one was given.
    const std::shared_ptr<const FileSystem>& fileSystem() const { return fileSystem_; }
    // Another file system for the files opened from now on (a test's failing disk). Error 1
    // while open, the file system unchanged.
    void SetFileSystem(std::shared_ptr<const FileSystem> fileSystem);

    // --- File ---------------------------------------------------------------------------
    const std::string& Filename() const { return FFileName; }
    // Error 1 while open (name unchanged); else stores StandardDBFName(name).
    void SetFilename(std::string_view name);
    bool Active() const { return FActive; }
    void SetActive(bool active);
    // Error 0 when already open; error 60 when the file is missing, 61 when it cannot be
    // opened for writing, 62 when it is damaged, 51 when its header cannot be read, 53 when
    // its first record cannot be read. On any raised error the object stays closed.
    void Open();
    // Error 20 when closed. Writes a changed buffer (AutoUpDate), and the header with today's
    // date when the file was written; the file is closed even when a write fails (54 raised).
    void Close();

    // --- Properties ---------------------------------------------------------------------
    bool AutoUpDate() const { return FAutoUpdate; }
    void SetAutoUpDate(bool value) { FAutoUpdate = value; }
    bool DebugErr() const { return FDebugErr; }
    void SetDebugErr(bool value) { FDebugErr = value; }
    // Where debug-mode errors go; without one they go to standard error.
    void SetErrorDisplay(ErrorDisplay display) { errorDisplay_ = std::move(display); }
    void SetDateFormat(DateFormat format) { dateFormat_ = format; }
    std::uint32_t Recno() const { return FCurrentRecord; }
    std::uint32_t RecordCount() const { return Header.NumRecords; }
    int FieldCount() const { return NumFields; }
    std::uint16_t RecordLength() const { return Header.RecordLen; }
    bool Bof() const { return FCurrentRecord < 2; }
    bool Eof() const { return FCurrentRecord > Header.NumRecords; }
    bool LastRec() const { return FCurrentRecord == Header.NumRecords; }
    bool Modified() const { return FModified; }
    bool Deleted() const;
    void SetDeleted(bool deleted);
    const THeader& GetHeader() const { return Header; }
    const TDBTHeader& GetDBTHeader() const { return DBTHeader; }
    bool HasMemoFile() const { return MemoFile != nullptr; }
    void SetOnChanging(TXBChangeEvent handler) { FOnChanging = std::move(handler); }
    void SetOnDeleting(TXBDeleteEvent handler) { FOnDeleting = std::move(handler); }
    void SetOnAppended(TNotifyEvent handler) { FOnAppended = std::move(handler); }

    // --- Moving (error 50 when closed) ---------------------------------------------------
    // Writes a changed buffer first (AutoUpDate), asks OnChanging, then moves and reads.
    void GotoRecord(std::int64_t Recnum);
    void GotoBOF();
    void GotoEOF();   // to the last record, not past it
    void GotoNext();  // stays at RecordCount() + 1 at the end, silently
    void GotoPrev();  // record 1 -> pointer 0 (blank buffer); stays at 0
    void RefreshRecord();

    // --- Appending and writing ------------------------------------------------------------
    // A record of spaces at the end, made current and written with the header (the header on
    // disk counts it at once). A changed buffer is written first (AutoUpDate). Error 55 when
    // the write fails, with the count put back.
    void AppendBlank();
    void Insert() { AppendBlank(); }
    void PostChanges();
    void Post() { PostChanges(); }

    // --- Fields ---------------------------------------------------------------------------
    // 1-based number of a field, 0 when not found. A name whose first byte is 'a' or above is
    // upper-cased first; a name is cut at a space from its second character on.
    int GetFieldNumberFromName(std::string_view name);
    std::string FieldByName(std::string_view name) { return GetFieldByName(name); }
    std::string GetFieldStr(std::string_view name) { return GetFieldByName(name); }
    std::string GetFieldByName(std::string_view name);  // "" and error 13 when not found
    std::string GetFieldByNumber(int FieldNum);         // "" and error 12 for a bad number
    std::string GetFieldName(int FieldNo);
    TFieldType GetFieldType(int FieldNo);
    char GetFieldTypeChar(int FieldNo);
    int GetFieldSize(int FieldNo);
    int GetFieldDecimals(int FieldNo);
    void PutFieldByName(std::string_view FieldName, std::string_view Data);
    void PutFieldByName(std::string_view FieldName, int Data);
    void PutFieldByNumber(int FieldNo, std::string_view Text);

    // --- Searching --------------------------------------------------------------------------
    // The field Seek compares. Error 57 (raised) when the table is open and has no such field.
    void SetSearchField(std::string_view fieldName);
    const std::string& SearchField() const { return FSearchField; }
    // Forward search for the first record after the current one whose SearchField value
    // (trailing blanks removed) equals key exactly. Returns its number, or -1 with the pointer
    // at the end. With fromstart, goes to record 1 first and compares it too.
    std::int64_t Seek(std::string_view key, bool fromstart);

    // --- Structure and maintenance --------------------------------------------------------
    // A new empty table from definition lines (at most 128; later lines are ignored). A table
    // with a memo field gets version 0x83 and an empty .DBT beside it. False when a file
    // cannot be written; error 56 (raised) when the record would pass 4800 bytes.
    bool DBFCreate(std::string_view DBFName, const std::vector<std::string>& DBFFields);
    // DBFCreate, with the system's reason when it fails.
    FileOutcome createTable(std::string_view DBFName, const std::vector<std::string>& DBFFields);
    bool DBFExtractStruct(std::vector<std::string>& DBFFields, bool VFIX);
    bool DBFCopyStruct(std::string_view DBFName);
    // Empties the open table: no records (the file cut after CPTREC record places, 0 when
    // negative), and its memo file back to its header alone with NextBlock 1. Error 54 when
    // the table cannot be written, 58 when its memo file cannot.
    bool DBFZap(std::int64_t CPTREC);
    std::uint32_t DBFPack(int BIDON = 0);
    // Copies the header and the records (live ones only unless CopyDELETED, at most CPTREC
    // when above 0) to a new file whose header counts the records copied; the memo file too.
    bool DBFCopyFile(std::string_view DBFName, std::int64_t CPTREC, bool CopyDELETED);
    std::size_t DBFReadRecordToBuffer(std::span<char> BUFFER);
    static void DBFSetDateAMJ(std::span<std::uint8_t, 3> ZAMJ3);

    // --- Memo -------------------------------------------------------------------------------
    // The memo text starting at block `block` (0: none). Error 16 when the table has no memo
    // file or it cannot be read. Error 62 (damaged) when the block lies past the end of the
    // memo file, or when the text runs into the file's end without its end mark (the file was
    // cut short): a damaged memo file never reads as an empty or cut text.
    std::string GetMemoData(std::uint32_t block);
    // Stores Text in the memo file at NextBlock, puts the block number into the field, and
    // advances NextBlock by the blocks the text takes, writing the memo header back.
    void UpdateMemoData(int FieldNo, std::string_view Text);
    // The memo text of a memo field of the current record ("" when the field is blank or 0).
    // Error 62 (damaged), naming the record and the field, when the field holds no block
    // number, its block lies past the memo file's end, its text runs into the file's end
    // without an end mark, or the table has no memo file to point into (its version byte is
    // not 0x83 or 0x84). checkMemoFile (memo_check.h) checks every record at once.
    std::string GetMemoField(int FieldNo);

    // --- Typed accessors ------------------------------------------------------------------
    int GetFieldInt(std::string_view name);
    double GetFieldNum(std::string_view name);
    std::string GetFieldDat(std::string_view name);
    void UpdFieldStr(std::string_view name, std::string_view value);
    void UpdFieldInt(std::string_view name, int value);
    void UpdFieldNum(std::string_view name, double value);
    void UpdFieldNum2D(std::string_view name, double value);
    void UpdFieldNum5D(std::string_view name, double value);
    void UpdFieldDat(std::string_view name, std::string_view dateText);

    static std::string PadLeft(std::string_view Text, std::size_t n);
    static std::string PadRight(std::string_view Text, std::size_t n);

  private:
    friend void checkMemoFile(TXBase& table);

    // Reports error `number` (see the file comment for what happens).
    void Error(int number, std::string_view argument = {}) { Error(number, argument, FFileName); }
    void Error(int number, std::int64_t argument) { Error(number, std::to_string(argument)); }
    void Error(int number, std::string_view argument, std::string_view fileName,
               ErrorPlace place = {});
    // Reports a write to the table file (or to `file`) that failed, with the system's reason
    // after the text.
    void Error(int number, std::int64_t argument, const FileOutcome& failure,
               const std::string& file = {});
    bool ensureOpen();  // error 50 when closed; false when it did not raise (debug mode)

    void ReadARecord();
    void WriteARecord();
    FileOutcome writeHeader();
    bool FillHeaderInfo(TableFile& file);
    bool damaged(const std::string& why);  // error 62; false when it did not raise
    bool openMemoFile();
    bool resetMemoFile();  // header with NextBlock 1, file cut to that one block
    // A memo text and what is wrong with it, in words that name the record, the field and the
    // memo file ("" when nothing); see GetMemoField.
    struct MemoText {
        std::string text;
        std::string damage;
    };
    MemoText readMemo(std::uint32_t block);
    MemoText readMemoField(int FieldNo);
    ErrorPlace memoFieldPlace(int FieldNo);  // the table, the current record, field and value
    void releaseFiles();
    void resetBuffer();

    bool validField(int FieldNo) const { return FieldNo >= 1 && FieldNo <= NumFields; }
    const FieldDescriptor& descriptor(int FieldNo) const { return FieldStruct[FieldNo - 1]; }
    std::uint32_t fieldPosition(int FieldNo) const { return readU32(&descriptor(FieldNo)[12]); }
    int fieldLength(int FieldNo) const {
        return static_cast<unsigned char>(descriptor(FieldNo)[16]);
    }
    static std::uint8_t storedNameLength(const FieldDescriptor& d);
    std::string_view fieldBytes(int FieldNo) const;
    std::uint64_t recordOffset(std::uint32_t record) const {
        return Header.HeaderLen + static_cast<std::uint64_t>(Header.RecordLen) * (record - 1);
    }
    std::int64_t seekWithoutEvents(std::string_view key, int field);

    std::shared_ptr<const FileSystem> fileSystem_;
    ErrorDisplay errorDisplay_;
    DateFormat dateFormat_;

    std::string FFileName;
    std::uint32_t FCurrentRecord = 0;
    int NumFields = 0;
    bool FActive = false;
    bool FModified = false;
    bool FAutoUpdate = true;
    bool FDebugErr = false;
    THeader Header;
    std::unique_ptr<TableFile> DBFile;
    std::vector<FieldDescriptor> FieldStruct;
    std::vector<std::uint8_t> nameLengths_;  // of each stored name, for finding fields fast
    std::vector<char> RecordBuffer;
    TXBChangeEvent FOnChanging;
    TXBDeleteEvent FOnDeleting;
    TNotifyEvent FOnAppended;
    std::unique_ptr<TableFile> MemoFile;
    TDBTHeader DBTHeader;
    bool FDBFUpdated = false;
    std::string FSearchField;
};

}  // namespace zut::dbf
