#include "dbf/table_replacement.h"

#include "dbf/xbase_exception.h"
#include "error/zut_error.h"

namespace zut::dbf {
namespace {

void closeQuietly(TXBase& table) noexcept {
    try {
        if (table.Active()) {
            table.Close();
        }
    } catch (...) {
    }
}

[[noreturn]] void fail(const std::string& message, const std::string& file,
                       const FileOutcome& outcome) {
    ErrorPlace place;
    place.file = file;
    throw ZutError::at(ErrorKind::InputOutput, message + ": " + outcome.reason(), place);
}

// The directory a path text names its file in ('\' and '/' both separate).
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

std::string TableReplacement::newTableName(std::string_view target) {
    const std::string name = StandardDBFName(target);
    const std::string memo = MemoFileName(name);  // the stem, with ".DBT"
    return memo.substr(0, memo.size() - 4) + "~.DBF";
}

TableReplacement::TableReplacement(TXBase& table, std::string_view target)
    : table_(table), targetName_(StandardDBFName(target)), newName_(newTableName(target)) {
    old_.SetFileSystem(table_.fileSystem());
    old_.SetFilename(targetName_);
    old_.Open();
    std::vector<std::string> fields;
    old_.DBFExtractStruct(fields, false);
    createNewTable(fields);
}

TableReplacement::TableReplacement(TXBase& table, std::string_view target,
                                   const std::vector<std::string>& fields)
    : table_(table), targetName_(StandardDBFName(target)), newName_(newTableName(target)) {
    const FileSystem& files = *table_.fileSystem();
    if (files.exists(targetName_)) {
        oldHeld_ = files.openExclusive(targetName_);
        if (!oldHeld_.file && oldHeld_.failure != OpenFailure::Missing) {
            throw EXBaseException(xberr::CannotOpen,
                                  xbaseErrorText(xberr::CannotOpen, oldHeld_.detail, targetName_),
                                  placeInFile(targetName_));
        }
    }
    createNewTable(fields);
}

void TableReplacement::createNewTable(const std::vector<std::string>& fields) {
    if (const FileOutcome created = table_.createTable(newName_, fields); !created) {
        removeNewFiles();
        releaseOld();
        fail("Nove tabele ob " + targetName_ + " ni mogoče kreirati", newName_, created);
    }
    try {
        table_.SetFilename(newName_);
        table_.Open();
        memo_ = table_.HasMemoFile();
    } catch (...) {
        closeQuietly(table_);
        removeNewFiles();
        releaseOld();
        throw;
    }
}

TableReplacement::~TableReplacement() {
    if (committed_) {
        return;
    }
    closeQuietly(table_);
    removeNewFiles();
    releaseOld();
    try {
        table_.SetFilename(targetName_);
    } catch (...) {
    }
}

void TableReplacement::commit() {
    finishWriting();
    putInPlace();
}

void TableReplacement::finishWriting() {
    if (written_) {
        return;
    }
    if (table_.Active()) {
        table_.Close();
    }
    const FileSystem& files = *table_.fileSystem();
    for (const std::string& file : {newName_, MemoFileName(newName_)}) {
        if (file == newName_ || memo_) {
            if (const FileOutcome synced = files.sync(file); !synced) {
                fail("Datoteke " + file + " ni mogoče zapisati na disk", file, synced);
            }
        }
    }
    written_ = true;
}

void TableReplacement::putInPlace() {
    if (!written_) {
        throw ZutError(ErrorKind::Internal, "a table put in place before it was written");
    }
    releaseOld();
    const FileSystem& files = *table_.fileSystem();
    const auto renameOver = [&files](const std::string& from, const std::string& to) {
        if (const FileOutcome renamed = files.rename(from, to); !renamed) {
            fail("Nove datoteke " + from + " ni mogoče postaviti na mesto stare", to, renamed);
        }
    };
    if (memo_) {
        renameOver(MemoFileName(newName_), MemoFileName(targetName_));
    }
    renameOver(newName_, targetName_);
    committed_ = true;
    table_.SetFilename(targetName_);
    const std::string directory = directoryOf(targetName_);
    if (const FileOutcome synced = files.sync(directory); !synced) {
        fail("Mape " + directory + " ni mogoče zapisati na disk", directory, synced);
    }
}

void TableReplacement::releaseOld() noexcept {
    closeQuietly(old_);
    oldHeld_ = OpenedFile{};
}

void TableReplacement::removeNewFiles() noexcept {
    const FileSystem& files = *table_.fileSystem();
    [[maybe_unused]] const FileOutcome table = files.remove(newName_);
    [[maybe_unused]] const FileOutcome memo = files.remove(MemoFileName(newName_));
}

}  // namespace zut::dbf
