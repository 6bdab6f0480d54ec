/*
 * Checks an open DBF against the loaded structure before an import reads any row. fieldNeed works
 * out, through prirediTip, which field letters and minimum length each column needs. misfit
 * compares the field found for one column with that need. checkDbfAgainstStructure first checks
 * the memo file, then gathers every misfit into one text. When any field is missing, it also lists
 * the DBF fields that no column took. One ZutError carries the whole account.
 */
#include "general/dbf_structure_check.h"

#include <set>

#include "dbf/memo_check.h"
#include "error/zut_error.h"
#include "general/dbf_structure.h"
#include "text/ascii_case.h"

namespace zut::general {
namespace {

bool isNumber(const std::string& tipPolja) {
    return tipPolja == "NUMBER" || tipPolja == "INTEGER";
}

std::string columnText(const app::tipKolone& column) {
    std::string text = column.tipPolja + " " + std::to_string(column.dolzina);
    if (column.decMest > 0) {
        // Example: NUMBER 8 with 2 decimals gives "NUMBER 8,2"; with no decimals it gives "NUMBER
        // 8".
        text += "," + std::to_string(column.decMest);
    }
    return text;
}

std::string lettersText(const std::string& letters) {
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Example: "CM" gives "C ali M".
        text += i == 0 ? "" : " ali ";
        text += letters[i];
    }
    return text;
}

// What is wrong with the column's field, or empty when it fits.
std::string misfit(dbf::TXBase& table, const ColumnField& cf) {
    const app::tipKolone& column = *cf.column;
    // Field number 0 means the import found no field for the column, so no type or size is read.
    if (cf.field == 0) {
        return "polje " + column.imePolja + " manjka";
    }
    const FieldNeed need = fieldNeed(column);
    const char letter = table.GetFieldTypeChar(cf.field);
    const int size = table.GetFieldSize(cf.field);
    const std::string found =
        table.GetFieldName(cf.field) + " je " + std::string(1, letter) + " " + std::to_string(size);
    const std::string forColumn = ", kolona " + columnText(column) + " potrebuje ";
    if (need.letters.find(letter) == std::string::npos) {
        return "polje " + found + forColumn + lettersText(need.letters);
    }
    // Memo fields skip the length test because they hold any length.
    if (letter != 'M' && size < need.length) {
        return "polje " + found + forColumn + "vsaj " + std::to_string(need.length) + " znakov";
    }
    return {};
}

// The DBF's fields that no column took, POPRAVI aside: a renamed column's field is among them.
std::string unusedFields(dbf::TXBase& table, const std::vector<ColumnField>& columns) {
    std::set<int> used;
    for (const ColumnField& cf : columns) {
        used.insert(cf.field);
    }
    std::string text;
    // Field numbers run from 1 to FieldCount, the same numbering as ColumnField. POPRAVI is
    // compared in upper case, so it is skipped whatever its case.
    for (int f = 1; f <= table.FieldCount(); ++f) {
        const std::string name = table.GetFieldName(f);
        if (used.count(f) == 0 && text::upperAscii(name) != "POPRAVI") {
            text += (text.empty() ? "" : ", ") + name;
        }
    }
    return text;
}

}  // namespace

FieldNeed fieldNeed(const app::tipKolone& column) {
    std::string letter = column.tipPolja;
    int length = column.dolzina;
    int decimals = column.decMest;
    prirediTip(letter, length, decimals);
    // Order matters: LONG, CLOB and BLOB resolve to M before the number test. prirediTip's length
    // is used only for DATE (19) and for text.
    if (letter == "M") {
        return {"M", 0};
    }
    if (isNumber(column.tipPolja)) {
        // Numbers need the structure's own length, not prirediTip's widened one: NUMBER 8 needs 8,
        // though the export's creation would make C 9.
        return {"CN", column.dolzina};
    }
    if (column.tipPolja == "DATE") {
        return {"C", length};
    }
    // Example: VARCHAR2 40 needs C or M of at least 40.
    return {"CM", length};
}

void checkDbfAgainstStructure(dbf::TXBase& table, const std::string& tabela,
                              const std::vector<ColumnField>& columns) {
    // Every memo pointer must lie inside the memo file before any row is read: a damaged memo
    // file would otherwise arrive as empty or cut texts.
    dbf::checkMemoFile(table);

    std::string problems;
    std::string firstField;
    bool missing = false;
    for (const ColumnField& cf : columns) {
        const std::string problem = misfit(table, cf);
        if (problem.empty()) {
            continue;
        }
        problems += (problems.empty() ? "" : "; ") + problem;
        // A single column without its field is enough to add the list of unused fields below.
        missing = missing || cf.field == 0;
        if (firstField.empty()) {
            firstField = cf.column->imePolja;
        }
    }
    if (problems.empty()) {
        return;
    }
    if (missing) {
        if (const std::string unused = unusedFields(table, columns); !unused.empty()) {
            problems += "; polja DBF brez kolone: " + unused;
        }
    }
    ErrorPlace place;
    // The place names the DBF and the structure name of the first column that did not fit.
    place.file = table.Filename();
    place.field = firstField;
    throw ZutError(
        ErrorKind::DamagedInput,
        "DBF " + table.Filename() + " se ne ujema s strukturo " + tabela + ": " + problems, place);
}

}  // namespace zut::general
