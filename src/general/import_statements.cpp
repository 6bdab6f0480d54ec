/*
 * Builds the general import's insert, update and existence statements as SQL text from the plan's
 * columns and keys, declaring each bound variable on its statement along the way. One pass over
 * the columns fills the insert's column and value lists and the update's set and key lists, and
 * records the MEMO column and the update's variables in the plan. A second pass over the keys
 * builds the existence query. Type words that deklarirajTip rejects are collected in
 * plan.wrongTypes and do not stop the build.
 */
#include "general/import_statements.h"

#include <stdexcept>

#include "error/zut_error.h"
#include "general/value_binding.h"
#include "text/ascii_case.h"

namespace zut::general {
namespace {

// Completes a to_date call: "to_date(:NAME" followed by this mask converts text holding both date
// and time.
constexpr const char* kDateMask = ",'DD.MM.YYYY HH24:MI:SS')";

// Puts the separator only between items, so an empty list gets no leading separator; appending "A"
// and then "B" with "," gives "A,B".
void append(std::string& list, std::string_view separator, std::string_view item) {
    if (!list.empty()) {
        list += separator;
    }
    list += item;
}

}  // namespace

// The caller turns true into variable type 5 and false into type 3.
bool keyBoundAsString(const std::string& kljucTip) {
    return typeIn(kljucTip, "CHAR,VARCHAR2") || typeIn(kljucTip, "DATE");
}

void buildImportStatements(ImportStatementPlan& plan, const std::string& tabela,
                           db::TOracleQuery& insert, db::TOracleQuery& update,
                           db::TOracleDataSet& existence) {
    // An unknown type does not stop the build; its word is added to wrongTypes.
    const auto declare = [&plan](db::TOracleStatement& statement, const std::string& name,
                                 const std::string& type) {
        if (!deklarirajTip(statement, name, type)) {
            plan.wrongTypes.push_back(type);
        }
    };
    std::string columnList;
    std::string valueList;
    const std::string autoColumn = text::upperAscii(plan.poljeAuto);
    // The auto-numbered column comes first in the insert and is declared as type 3 without going
    // through deklarirajTip. The loop skips it so that it is not listed twice.
    if (!autoColumn.empty()) {
        columnList = autoColumn;
        valueList = ":" + autoColumn;
        insert.DeclareVariable(autoColumn, 3);
    }
    std::string setList;
    std::string keyList;
    for (const app::tipKolone* column : plan.columns) {
        const std::string name = text::upperAscii(column->imePolja);
        if (name == autoColumn) {
            continue;
        }
        const std::string& type = column->tipPolja;
        append(columnList, ",", name);
        // A MEMO column is inserted as empty_clob() and gets no variable here; its text is written
        // later through the locator returned into :NAME.
        if (type == "MEMO") {
            if (!plan.memoColumn.empty()) {
                throw ZutError(ErrorKind::DamagedInput,
                               "Struktura tabele " + tabela +
                                   " ima več kot eno kolono MEMO; prenese se lahko ena.");
            }
            plan.memoColumn = name;
            append(valueList, ",", "empty_clob()");
        } else {
            // DATE values are bound as text. For example, column DATUM gives
            // "to_date(:DATUM,'DD.MM.YYYY HH24:MI:SS')"; every other type binds directly as
            // ":NAME".
            append(valueList, ",", type == "DATE" ? "to_date(:" + name + kDateMask : ":" + name);
            declare(insert, name, type);
        }
        // Upper-casing both names makes the key test case-insensitive. A key column goes only into
        // the where clause, even when it is also marked for update.
        bool isKey = false;
        for (const KeyEntry& key : plan.keys) {
            isKey = isKey || text::upperAscii(key.imePolja) == name;
        }
        if (isKey) {
            append(keyList, " and ", name + "=:" + name);
            declare(update, name, type);
            plan.updateVariables.insert(name);
        } else if (column->update) {
            if (type == "MEMO") {
                append(setList, ",", name + "=empty_clob()");
                plan.memoUpdated = true;
            } else {
                append(
                    setList, ",",
                    type == "DATE" ? name + "=to_date(:" + name + kDateMask : name + "=:" + name);
                declare(update, name, type);
                plan.updateVariables.insert(name);
            }
        }
    }
    insert.AddSQL("insert into " + tabela);
    insert.AddSQL(" (" + columnList + ") ");
    insert.AddSQL(" values(" + valueList + ") ");
    update.AddSQL("update " + tabela);
    update.AddSQL(" set " + setList + " ");
    update.AddSQL("  where " + keyList);
    if (!plan.memoColumn.empty()) {
        // The row's large text is written through the locator the statement hands back.
        const std::string returning = " returning " + plan.memoColumn + " into :" + plan.memoColumn;
        insert.AddSQL(returning);
        // Type 112 declares the variable that receives the CLOB locator from the returning clause.
        insert.DeclareVariable(plan.memoColumn, 112);
        if (plan.memoUpdated) {
            update.AddSQL(returning);
            update.DeclareVariable(plan.memoColumn, 112);
        }
    }

    // These conditions compare DATE keys with a date-only mask, unlike the insert's mask. For
    // example, key DATUM of type DATE gives "DATUM=to_date(:DATUM,'DD.MM.YYYY')" bound as a
    // string.
    std::string conditions;
    for (const KeyEntry& key : plan.keys) {
        const std::string name = text::upperAscii(key.imePolja);
        append(conditions, " and ",
               key.kljucTip == "DATE" ? name + "=to_date(:" + name + ",'DD.MM.YYYY')"
                                      : name + "=:" + name);
        existence.DeclareVariable(name, keyBoundAsString(key.kljucTip) ? 5 : 3);
    }
    existence.AddSQL("select * from " + tabela + " where " + conditions);
}

}  // namespace zut::general
