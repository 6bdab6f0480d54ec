// The three statements of the general import, built once per run from the loaded structure:
// the insert, the update and the existence query, with their variables declared.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/loaded_structure.h"
#include "db/oracle_dataset.h"
#include "db/oracle_query.h"

namespace zut::general {

// A key of the structure with the column it names.
struct KeyEntry {
    std::string imePolja;
    std::string kljucTip;  // the type written after the name in the KLJUC line
    const app::tipKolone* column = nullptr;
};

struct ImportStatementPlan {
    std::vector<const app::tipKolone*> columns;  // the columns taking part, auto column too
    std::vector<KeyEntry> keys;
    std::string poljeAuto;
    std::string memoColumn;    // the MEMO column filled through a locator, or empty
    bool memoUpdated = false;  // the update sets the MEMO column too
    // Variables the update declares; only these can be bound to it.
    std::set<std::string> updateVariables;
    std::vector<std::string> wrongTypes;  // type words deklarirajTip did not know
};

// Whether a key's type in the KLJUC line makes its variable a string (else an integer).
bool keyBoundAsString(const std::string& kljucTip);

// Builds and declares quInsert, quUpdate and the existence query from the plan's columns and
// keys; fills memoColumn, updateVariables and wrongTypes. std::runtime_error when the
// structure has more than one MEMO column (one locator per statement carries the text).
void buildImportStatements(ImportStatementPlan& plan, const std::string& tabela,
                           db::TOracleQuery& insert, db::TOracleQuery& update,
                           db::TOracleDataSet& existence);

}  // namespace zut::general
