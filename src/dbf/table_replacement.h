// Writing a table anew without risking the one it replaces. The new table is written into
// files beside the old ones (NAME~.DBF and, with memo fields, NAME~.DBT) and put in the old
// table's place only when the writer commits; a writer that fails or gives up leaves the old
// table and its memo file exactly as they were, and removes the new files. While the
// replacement lives the old table is held open as its only writer, so a table that another
// program or window is writing is refused rather than overwritten.
//
// Every step goes through the table object's file system. Commit first writes the new files
// through to the disk (fsync), then renames the memo file and the table, then syncs the
// directory: after a power cut the directory holds the old table or the whole new one. Each
// rename replaces its file at once, so a reader sees the old table or the new one, never a
// half-written file (a crash between the two renames leaves the new memo file beside the old
// table).
//
// A run that replaces several tables finishes writing all of them before it puts any in place
// (finishWriting, then putInPlace for each): a disk that fills or fails does so while every
// old table is still whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbf/txbase.h"
#include "manifest/package_manifest.h"

namespace zut::dbf {

class TableReplacement {
  public:
    // Opens the table `target` (StandardDBFName applies) with the engine's errors when it
    // cannot (60 missing, 61 in use by another writer, 62 damaged), creates the new files
    // with its fields and opens `table` on them, empty. `table` must be closed; it and the
    // replacement's caller keep it until the replacement ends. EXBaseException from the
    // engine, or ZutError (InputOutput) when the new files cannot be created; the old table
    // is then untouched.
    TableReplacement(TXBase& table, std::string_view target);

    // The same with the new table's fields given as definition lines (NAME=C10). The old
    // table need not exist and is not read; when it exists it is held as its only writer
    // (EXBaseException 61 when another writer has it).
    TableReplacement(TXBase& table, std::string_view target,
                     const std::vector<std::string>& fields);

    TableReplacement(const TableReplacement&) = delete;
    TableReplacement& operator=(const TableReplacement&) = delete;
    // Without a commit: `table` is closed, the new files are removed, the old table stays.
    ~TableReplacement();

    // finishWriting, then putInPlace.
    void commit();

    // Closes `table` (its header written), takes the new files' digests and writes them
    // through to the disk. ZutError (InputOutput) naming the file and the system's reason when that fails; the old
    // table is still whole and the replacement may still be given up.
    void finishWriting();

    // Puts the new files in the old ones' place and syncs their directory; `table` keeps the
    // target's name. REQUIRES: finishWriting. ZutError (InputOutput) naming the file and the
    // system's reason when a rename or the sync fails.
    void putInPlace();

    // The name of the table replaced, as the engine writes it (with ".DBF").
    const std::string& target() const { return targetName_; }
    // The directory the target lies in, ending with a separator ("." when the name has none).
    std::string directory() const;

    // What finishWriting wrote, as a package's manifest names it: the table (under the
    // target's file name, without its directory) with its record count, size and SHA-256
    // digest, then its memo file (records -1) when it has one. Empty before finishWriting.
    const std::vector<manifest::ManifestFile>& written() const { return written_; }

    // The name of the new table written beside `target` before the commit.
    static std::string newTableName(std::string_view target);

  private:
    void createNewTable(const std::vector<std::string>& fields);
    void releaseOld() noexcept;
    void removeNewFiles() noexcept;
    // The size and digest of the new file `file`, named `name`; a `table`'s record count
    // from its header.
    manifest::ManifestFile digest(const std::string& file, const std::string& name,
                                  bool table) const;

    TXBase& table_;
    TXBase old_;
    OpenedFile oldHeld_;  // the old table held without reading it (fields given)
    std::string targetName_;
    std::string newName_;
    std::vector<manifest::ManifestFile> written_;
    bool memo_ = false;
    bool finished_ = false;
    bool committed_ = false;
};

}  // namespace zut::dbf
