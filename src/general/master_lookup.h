// poisciSifro: a column that holds a master row's id travels with the source installation's
// id; the master table's DBF (exported at the source) maps that id to the row's code, and the
// target database maps the code to its own id. The DBF is indexed once per run, so a row costs
// one hash look-up and one query, whatever the size of the master table.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "db/oracle_dataset.h"
#include "dbf/txbase.h"

namespace zut::general {

struct LookupResult {
    std::string sifra;  // the target's id as text; empty when there is none
    bool failed = false;
};

class MasterLookup {
  public:
    // `table` is open on the master DBF with `column` as its search field; `query` is set to
    // select the id as SIFRA for the code bound to KODA. Both must outlive the object.
    MasterLookup(dbf::TXBase& table, db::TOracleDataSet& query, std::string column,
                 std::string mKolona);

    // `value`: the row's DBF text of the column as UTF-8 (trailing blanks removed, as fields
    // read).
    // Blank: empty result, no failure. An id the master DBF lacks, or a code the target
    // lacks: failure.
    LookupResult poisciSifro(const std::string& value);

    const std::string& column() const { return column_; }

  private:
    dbf::TXBase* table_;
    db::TOracleDataSet* query_;
    std::string column_;
    std::string mKolona_;
    int codeField_ = 0;  // the master DBF's field of mKolona_, found once; 0 when it has none
    // The first record of each value of the search field, as a search from the first record
    // would find it.
    std::unordered_map<std::string, std::uint32_t> firstRecord_;
};

}  // namespace zut::general
