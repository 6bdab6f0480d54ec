// Writing a table anew without risking the one it replaces. The new table is written into
// files beside the old ones (NAME~.DBF and, with memo fields, NAME~.DBT, same fields as the
// old table) and put in the old table's place only when the writer commits; a writer that
// fails or gives up leaves the old table and its memo file exactly as they were, and removes
// the new files. While the replacement lives the old table is held open as its only writer, so
// a table that another program or window is writing is refused rather than overwritten.
//
// Commit renames the memo file first and the table second; each rename replaces its file at
// once, so a reader sees the old table or the new one, never a half-written file (a crash
// between the two renames leaves the new memo file beside the old table).
#pragma once

#include <string>
#include <string_view>

#include "dbf/txbase.h"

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
    TableReplacement(const TableReplacement&) = delete;
    TableReplacement& operator=(const TableReplacement&) = delete;
    // Without a commit: `table` is closed, the new files are removed, the old table stays.
    ~TableReplacement();

    // Closes `table` (its header written) and the old table and puts the new files in the old
    // ones' place; `table` keeps the target's name. ZutError (InputOutput) naming the file when
    // a rename fails.
    void commit();

    // The name of the table replaced, as the engine writes it (with ".DBF").
    const std::string& target() const { return targetName_; }

    // The name of the new table written beside `target` before the commit.
    static std::string newTableName(std::string_view target);

  private:
    void removeNewFiles() noexcept;

    TXBase& table_;
    TXBase old_;
    std::string targetName_;
    std::string newName_;
    bool committed_ = false;
};

}  // namespace zut::dbf
