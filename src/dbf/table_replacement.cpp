/*
 * Writes a table into side files named by newTableName and swaps them in on commit. A constructor
 * either opens the old table in old_ and copies its field structure, or only holds it in oldHeld_;
 * createNewTable then opens the caller's table on the new, empty file. finishWriting closes that
 * table, digests the new table and its memo file (the memo on a second thread) and fsyncs both.
 * putInPlace releases the old table, renames the memo file and then the table, and syncs the
 * directory. Until committed_ is set, the destructor closes the table, removes the new files and
 * releases the old one.
 */
#include "dbf/table_replacement.h"

#include <algorithm>
#include <future>

#include "dbf/xbase_exception.h"
#include "error/zut_error.h"
#include "manifest/file_digest.h"
#include "manifest/manifest_file.h"

namespace zut::dbf {
namespace {

// Swallows every exception, so that cleanup paths and the destructor can close a table in whatever
// state it is.
void closeQuietly(TXBase& table) noexcept {
    try {
        if (table.Active()) {
            table.Close();
        }
    } catch (...) {
    }
}

// Turns a failed FileOutcome into a ZutError of kind InputOutput whose text ends with the system's
// reason and whose place names the file.
[[noreturn]] void fail(const std::string& message, const std::string& file,
                       const FileOutcome& outcome) {
    ErrorPlace place;
    place.file = file;
    throw ZutError::at(ErrorKind::InputOutput, message + ": " + outcome.reason(), place);
}

// Large pieces, so that a file of many records is read in few steps, and small enough to stay
// in the processor's cache between the copy and the digest.
constexpr std::size_t kDigestPiece = 1u << 20;

}  // namespace

manifest::ManifestFile TableReplacement::digest(const std::string& file, const std::string& name,
                                                bool table) const {
    // finishWriting closes table_ before it digests, so the writer's hold on the new file is
    // already gone when it is opened again here.
    const OpenedFile opened = table_.fileSystem()->openExclusive(file);
    if (!opened.file) {
        fail("Datoteke " + file + " ni mogoče brati", file, FileOutcome::failed(opened.detail));
    }
    manifest::FileDigest digest(table);
    // At most kDigestPiece and no larger than the file: a 300-byte table gets a 300-byte buffer,
    // and an empty file gets none, so the loop never runs.
    std::vector<char> piece(std::min<std::uint64_t>(kDigestPiece, opened.file->size()));
    // digest.bytes() doubles as the read offset, so each pass reads on from where the digest has
    // got to. A read of zero bytes before the size is reached counts as failed, which also keeps
    // the loop from spinning.
    while (static_cast<std::uint64_t>(digest.bytes()) < opened.file->size()) {
        const std::optional<std::size_t> got = opened.file->read(digest.bytes(), piece);
        if (!got || *got == 0) {
            fail("Datoteke " + file + " ni mogoče brati", file,
                 FileOutcome::failed("branje ni uspelo"));
        }
        digest.update(piece.data(), *got);
    }
    return digest.finish(name);
}

std::string TableReplacement::directory() const {
    return manifest::directoryOfFile(targetName_);
}

// Example: "ka000hed" becomes "ka000hed.DBF", its memo name "ka000hed.DBT"; dropping the last four
// characters leaves "ka000hed", giving "ka000hed~.DBF". Going through MemoFileName strips whatever
// extension the target has.
std::string TableReplacement::newTableName(std::string_view target) {
    const std::string name = StandardDBFName(target);
    const std::string memo = MemoFileName(name);  // the stem, with ".DBT"
    return memo.substr(0, memo.size() - 4) + "~.DBF";
}

TableReplacement::TableReplacement(TXBase& table, std::string_view target)
    : table_(table), targetName_(StandardDBFName(target)), newName_(newTableName(target)) {
    // old_ shares table_'s file system and stays open, as the table's only writer, until
    // releaseOld. The field lines DBFExtractStruct reads from it become the new table's
    // definition.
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
    // A target that does not exist is simply not held. One that disappears between exists and
    // openExclusive comes back as Missing, which is accepted too and leaves oldHeld_ empty.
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
    // On failure the partial new files are removed and the old table released before the throw;
    // the old table's files are never written.
    if (const FileOutcome created = table_.createTable(newName_, fields); !created) {
        removeNewFiles();
        releaseOld();
        fail("Nove tabele ob " + targetName_ + " ni mogoče kreirati", newName_, created);
    }
    try {
        table_.SetFilename(newName_);
        table_.Open();
        // Decides whether a .DBT is digested, synced and renamed later on.
        memo_ = table_.HasMemoFile();
    } catch (...) {
        closeQuietly(table_);
        removeNewFiles();
        releaseOld();
        throw;
    }
}

// After a commit the files are the target's and nothing is undone. Otherwise table_ is given the
// target's name again so that it no longer names the removed file; a failure there is ignored,
// since a destructor must not throw.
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
    // A second call, such as commit after an explicit finishWriting, does nothing, so the digests
    // and syncs run once.
    if (finished_) {
        return;
    }
    if (table_.Active()) {
        table_.Close();
    }
    // The record count and the memo file's next free block are written last, at the top of
    // their files, so a digest of the whole file can only be taken now. The file was just
    // written and is read back from the page cache, before the sync.
    // The memo file, mostly the larger, is digested on a second processor meanwhile.
    std::future<manifest::ManifestFile> memoDigest;
    if (memo_) {
        // If the table's digest below throws, the destructor of the std::async future still waits
        // for this task before the exception leaves, so `this` outlives it.
        memoDigest = std::async(std::launch::async, [this] {
            return digest(MemoFileName(newName_), manifest::fileNameOf(MemoFileName(targetName_)),
                          false);
        });
    }
    // Cleared so that a retry after a failed attempt does not add the same files twice.
    written_.clear();
    written_.push_back(digest(newName_, manifest::fileNameOf(targetName_), true));
    if (memoDigest.valid()) {
        written_.push_back(memoDigest.get());
    }
    const FileSystem& files = *table_.fileSystem();
    for (const std::string& file : {newName_, MemoFileName(newName_)}) {
        // The memo name is in the list always but synced only when the new table has a memo file.
        if (file == newName_ || memo_) {
            if (const FileOutcome synced = files.sync(file); !synced) {
                fail("Datoteke " + file + " ni mogoče zapisati na disk", file, synced);
            }
        }
    }
    finished_ = true;
}

void TableReplacement::putInPlace() {
    if (!finished_) {
        throw ZutError(ErrorKind::Internal, "a table put in place before it was written");
    }
    // Released before the renames, so that neither old_ nor oldHeld_ still refers to the files
    // being replaced.
    releaseOld();
    const FileSystem& files = *table_.fileSystem();
    const auto renameOver = [&files](const std::string& from, const std::string& to) {
        if (const FileOutcome renamed = files.rename(from, to); !renamed) {
            fail("Nove datoteke " + from + " ni mogoče postaviti na mesto stare", to, renamed);
        }
    };
    // The memo file goes first, so that the new table never stands under the target's name without
    // its memo file.
    if (memo_) {
        renameOver(MemoFileName(newName_), MemoFileName(targetName_));
    }
    renameOver(newName_, targetName_);
    // Set right after the table's rename: from here on the destructor leaves the files alone, even
    // when the directory sync below fails, since the new table is already in place.
    committed_ = true;
    table_.SetFilename(targetName_);
    const std::string directory = manifest::directoryOfFile(targetName_);
    if (const FileOutcome synced = files.sync(directory); !synced) {
        fail("Mape " + directory + " ni mogoče zapisati na disk", directory, synced);
    }
}

void TableReplacement::releaseOld() noexcept {
    closeQuietly(old_);
    oldHeld_ = OpenedFile{};
}

// Failures are ignored, and remove reports done for a file that is absent, so this may run whether
// or not the new files were ever created.
void TableReplacement::removeNewFiles() noexcept {
    const FileSystem& files = *table_.fileSystem();
    [[maybe_unused]] const FileOutcome table = files.remove(newName_);
    [[maybe_unused]] const FileOutcome memo = files.remove(MemoFileName(newName_));
}

}  // namespace zut::dbf
