/*
 * Indexes the search field of a master DBF once, at construction. Each look-up is then a hash
 * find, a jump to the found record, and one query that binds that record's code and reads SIFRA.
 */
#include "general/master_lookup.h"

#include "general/dbf_field_names.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::general {

MasterLookup::MasterLookup(dbf::TXBase& table, db::TOracleDataSet& query, std::string column,
                           std::string mKolona)
    : table_(&table),
      query_(&query),
      column_(std::move(column)),
      mKolona_(std::move(mKolona)),
      codeField_(table.GetFieldNumberFromName(dbfFieldName(mKolona_))) {
    // When column_ has no field, the index stays empty and every non-blank value fails.
    const int field = table.GetFieldNumberFromName(dbfFieldName(column_));
    if (field == 0) {
        return;  // no such field: every value fails, as a search would
    }
    firstRecord_.reserve(table.RecordCount());
    for (table.GotoBOF(); !table.Eof(); table.GotoNext()) {
        // try_emplace keeps the first record of a repeated value, so later duplicates never
        // replace it; the keys are field texts converted from CP1250.
        firstRecord_.try_emplace(text::fromCp1250(table.GetFieldByNumber(field)), table.Recno());
    }
}

LookupResult MasterLookup::poisciSifro(const std::string& value) {
    // A value made only of leading blanks counts as blank and is not a failure.
    if (text::trimLeft(value).empty()) {
        return {};
    }
    const auto found = firstRecord_.find(value);
    if (found == firstRecord_.end()) {
        return {"", true};
    }
    table_->GotoRecord(found->second);
    query_->Close();
    // A master DBF without the code field gives an empty code, as reading it by name would.
    query_->SetVariable("KODA", codeField_ == 0
                                    ? std::string()
                                    : text::fromCp1250(table_->GetFieldByNumber(codeField_)));
    query_->Open();
    LookupResult result;
    if (!query_->Eof()) {
        result.sifra = query_->FieldByName("SIFRA").AsString();
    }
    query_->Close();
    // Both a code the target lacks and a found row with an empty SIFRA count as failure.
    result.failed = result.sifra.empty();
    return result;
}

}  // namespace zut::general
