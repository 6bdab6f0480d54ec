// The preparation every fixed family shares: each DBF file of the family made anew in the save
// directory from its table's columns, rows copied from a query into it with the row mark "*",
// and an account of what did not arrive whole. A value is written as the database gives it;
// characters that Windows-1250 cannot hold and values longer than their field are listed in
// the file's findings file (NAME_odrezano.txt) and told, never lost without a word.
//
// The files are written as replacements beside the package's files (dbf/table_replacement.h),
// which stay as they were until the run ends well: finish() writes every new file through to
// the disk and only then puts them in place, one after the other. A run that fails on the way
// (a full disk, a failed write, a refused query) leaves every file of the last package whole
// and removes the new ones.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "db/oracle_dataset.h"
#include "dbf/table_replacement.h"
#include "families/family_refresh.h"
#include "transfer/package_record.h"

namespace zut::families {

class FamilyPreparation {
  public:
    // `idle` enables the page's start button again; it runs on every way out.
    FamilyPreparation(app::ZutApp& app, std::function<void()> idle);
    ~FamilyPreparation();
    FamilyPreparation(const FamilyPreparation&) = delete;
    FamilyPreparation& operator=(const FamilyPreparation&) = delete;

    // Opens, for every file, a new empty file beside the save directory's file of its name,
    // with the columns of the table VORK.<name>. False when a file of the package is held by
    // another writer ("NE MOREM ODPRETI tabele: " + name told, the run counted as not started).
    // ZutError (InputOutput) naming the file when a new file cannot be made.
    bool createFiles(const std::vector<FamilyFile>& files);

    // The same for files that exist in the save directory (the templates a family keeps
    // there): each new file takes the fields of the file it replaces. False, with the same
    // message, when one cannot be opened (missing, held by another writer, damaged); every
    // file then stays as it was.
    bool replaceFiles(const std::vector<FamilyFile>& files);

    // How a family writes some of its values.
    struct RowForm {
        std::string mark = "*";                  // POPRAVI
        std::vector<std::string> zeroWhenEmpty;  // integers written "0" when the column is empty
        std::vector<std::string> withoutDots;    // dates written with every "." removed
    };

    // Appends a row to the file of `table`: POPRAVI "*" and each field of `fields` from the
    // query's column of the same name on its current row. A memo field takes the whole text,
    // trailing blanks included, into the memo file.
    void writeRow(dbf::TXBase& table, const db::TOracleDataSet& query,
                  const std::vector<std::string>& fields);
    void writeRow(dbf::TXBase& table, const db::TOracleDataSet& query,
                  const std::vector<std::string>& fields, const RowForm& form);

    // Appends a row to the file of `table`: POPRAVI `mark` and each field of `fields` with
    // the text at the same place in `values` (trailing blanks do not count).
    void writeValues(dbf::TXBase& table, const std::vector<std::string>& fields,
                     const std::vector<std::string>& values, const std::string& mark);

    // The filter the package's rows were chosen with, as the page shows it: named in the
    // package's manifest.
    void recordFilter(std::string filter) { filter_ = std::move(filter); }

    // Writes every new file through to the disk, then puts each in its old file's place and
    // records them as one package in the save directory's manifest, then writes or removes
    // their findings files; what did not arrive whole is told (without
    // waiting in an unattended run). ZutError (InputOutput) naming the file and the system's
    // reason when a file cannot be written or put in place.
    void finish();

  private:
    struct FileState;
    FileState& stateOf(dbf::TXBase& table);
    // Opens the replacement that `open` makes for the file `shownName`; false when the file of
    // the package cannot be opened (told, every replacement so far given up).
    bool replace(dbf::TXBase& table, const std::string& shownName,
                 const std::function<std::unique_ptr<dbf::TableReplacement>()>& open);
    // The fields' numbers, lengths and kinds in the file, found again when the list changes.
    static void layOut(FileState& state, const std::vector<std::string>& fields);
    // Appends the row: the mark, then each value checked against Windows-1250 and its
    // field's length.
    static void append(FileState& state, const std::vector<std::string>& values,
                       const std::string& mark);
    void closeAndIdle() noexcept;

    app::ZutApp& app_;
    std::function<void()> idle_;
    std::vector<std::unique_ptr<FileState>> files_;
    transfer::PackageRecord package_;
    std::string filter_;
};

// The condition of a list of patterns for a code column: "Z%,P1%,G34" gives
// (sifra000 like 'Z%' or sifra000 like 'P1%' or sifra000 like 'G34'). Items are trimmed; a
// quote in an item is doubled, so that an item never breaks out of its quotes.
std::string likeCondition(const std::string& column, const std::string& filter);

// The ids of a list "40,41, 42": each item must be a whole number (ZutError, Usage, naming
// the item otherwise), so that the list can stand in an SQL text as it is. Empty for "%" or
// an empty filter, which mean every row.
std::vector<std::string> idList(const std::string& filter);

}  // namespace zut::families
