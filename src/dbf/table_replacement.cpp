#include "dbf/table_replacement.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "dbf/mapped_file_system.h"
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

void renameOver(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error) {
        ErrorPlace place;
        place.file = to;
        throw ZutError::at(
            ErrorKind::InputOutput,
            "Nove datoteke " + from + " ni mogoče postaviti na mesto stare: " + error.message(),
            place);
    }
}

}  // namespace

std::string TableReplacement::newTableName(std::string_view target) {
    const std::string name = StandardDBFName(target);
    const std::string memo = MemoFileName(name);  // the stem, with ".DBT"
    return memo.substr(0, memo.size() - 4) + "~.DBF";
}

TableReplacement::TableReplacement(TXBase& table, std::string_view target)
    : table_(table), targetName_(StandardDBFName(target)), newName_(newTableName(target)) {
    old_.SetFilename(targetName_);
    old_.Open();
    std::vector<std::string> fields;
    old_.DBFExtractStruct(fields, false);
    if (!table_.DBFCreate(newName_, fields)) {
        removeNewFiles();
        closeQuietly(old_);
        ErrorPlace place;
        place.file = newName_;
        throw ZutError::at(ErrorKind::InputOutput,
                           "Nove tabele ob " + targetName_ + " ni mogoče kreirati", place);
    }
    try {
        table_.SetFilename(newName_);
        table_.Open();
    } catch (...) {
        closeQuietly(table_);
        removeNewFiles();
        closeQuietly(old_);
        throw;
    }
}

TableReplacement::~TableReplacement() {
    if (committed_) {
        return;
    }
    closeQuietly(table_);
    removeNewFiles();
    closeQuietly(old_);
    try {
        table_.SetFilename(targetName_);
    } catch (...) {
    }
}

void TableReplacement::commit() {
    const bool memo = table_.HasMemoFile();
    table_.Close();
    old_.Close();
    if (memo) {
        renameOver(MemoFileName(newName_), MemoFileName(targetName_));
    }
    renameOver(newName_, targetName_);
    committed_ = true;
    table_.SetFilename(targetName_);
}

void TableReplacement::removeNewFiles() noexcept {
    std::error_code ignored;
    std::filesystem::remove(nativePath(newName_), ignored);
    std::filesystem::remove(nativePath(MemoFileName(newName_)), ignored);
}

}  // namespace zut::dbf
