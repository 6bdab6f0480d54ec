// Whether a DBF still fits the structure that is to import it. A DBF made for an older
// structure (a column renamed or dropped, a length cut, a field of another type) would import
// NULLs, cut or shifted values without a word; the import checks its DBF before the first row
// and refuses one that does not fit, naming the file, the field, what it found and what the
// column needs.
#pragma once

#include <string>
#include <vector>

#include "app/loaded_structure.h"
#include "dbf/txbase.h"

namespace zut::general {

// A structure column and the DBF field the import found for it (0: none).
struct ColumnField {
    const app::tipKolone* column = nullptr;
    int field = 0;
};

// What a column needs of its field: one of the type letters, and at least the length.
struct FieldNeed {
    std::string letters;  // e.g. "CN": a character or a numeric field
    int length = 0;
};

// The field a column needs. The letter and length follow the field the export's DBF creation
// makes for the column (prirediTip), with these allowances: a text column may also travel in
// a memo field (it holds any length); a number column may use a numeric field and needs the
// structure's own length, which already counts the decimal point (DBFs made from the
// dictionary are sized so); a DATE needs the 19 characters of a date with its time.
FieldNeed fieldNeed(const app::tipKolone& column);

// The fit of `table` (open) to the columns of `tabela`: every column has its field, of a type
// that holds the column and at least the length it needs. The memo file is checked too.
// Throws ZutError (DamagedInput) naming the file and every field that does not fit, with what
// was found and what was expected; the place names the file and the first such field.
void checkDbfAgainstStructure(dbf::TXBase& table, const std::string& tabela,
                              const std::vector<ColumnField>& columns);

}  // namespace zut::general
