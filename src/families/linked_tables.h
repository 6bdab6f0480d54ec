// Tables whose rows travel by their codes: each row's codes are translated into the target's
// ids, the row is looked up, then inserted when the target lacks it or updated when the
// table's rule says so, each statement committed at once. A table is described as data (its
// file, its statements, its lookups and its rule); one walk serves every such table, so the
// groups and the families built like them differ only in their descriptions.
//
// Statements are set once per table and rebound per row. Their bind variables are read from
// their texts: a variable named as a lookup's id takes the id, the update's key takes the
// found row's key, every other one the file field of its name (text, whole number or decimal
// as the table says; an empty field is NULL).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "dbf/txbase.h"
#include "families/family_refresh.h"

namespace zut::families {

// When a row the target already has is updated. The dates are compared in the sorting form of
// datumZaPrimerjavo: the target row's (its column "DATIPL") against the file's DATUMIPL.
enum class UpdateRule {
    Newer,            // the target's date is older than the file's
    Always,           // every row found
    Different,        // the dates differ
    DifferentOrUser,  // the dates differ, or they are equal and USER_IPL differs
    Never,            // rows are only inserted
};

// A code of the row translated into the target's id by a query that gives the id first.
struct CodeLookup {
    std::string sql;           // with one bind variable, `variable`
    std::string variable;      // "code_061"
    std::string field;         // the file field holding the code: "CODE_061"
    std::string id;            // the variable the id goes into: "SIFRA061"
    std::string message;       // the line's start when the code is not there: "Ni grupe "
    std::string table;         // the target table the query finds codes in: "KA061GRP"
    bool emptyIsNull = false;  // an empty code gives a NULL id and is no failure
};

struct LinkedTable {
    std::string label;                // the refusal question's start: "GRUPE"
    std::string updateLabel;          // the update's, when it differs from the insert's
    std::string trigger;              // the audit trigger switched off meanwhile, "VORK.BTKA061GRP"
    std::string requiredField;        // rows with this field empty are passed over (not counted)
    // When set, a row with the required field empty is counted as read and failed instead, and
    // named by a line of this start with its file, record and field.
    std::string emptyRequired;
    std::vector<CodeLookup> lookups;  // at most two, in the order their "Ni ..." lines take
    std::vector<std::string> existence;  // lines; the found row gives DATIPL, USER_IPL, `key`
    std::vector<std::string> insert;
    std::vector<std::string> update;  // empty for UpdateRule::Never
    std::string key;                  // the found row's column the update is bound to
    UpdateRule rule = UpdateRule::Never;
    std::vector<std::string> integers;      // file fields bound as whole numbers
    std::vector<std::string> decimals;      // file fields bound as decimals
    std::vector<std::string> dates;         // file fields bound as dates
    std::vector<std::string> nullOnInsert;  // variables the insert binds NULL
    // The target table a new row adds a code to, and the file field of that code: what a
    // check-only run remembers as if inserted.
    std::string codeTable;
    std::string codeField;
    bool checksConnection = false;  // "NOT CONNECTED" when the session is not, after the trigger
};

// The files' date with its dots (DDMMYYYY[ HH:MI:SS] gives DD.MM.YYYY[ HH:MI:SS]); a dotted
// date or any other text stays as it is.
std::string linkedDateWithDots(std::string_view date);

// Whether the rule updates a found row: `targetDate` and `targetUser` of the target's row,
// `fileDate` and `fileUser` of the file's; the dates compared by datumZaPrimerjavo.
bool linkedRowUpdates(UpdateRule rule, std::string_view targetDate, std::string_view fileDate,
                      std::string_view targetUser, std::string_view fileUser);

// The bind variables of a statement text in the order of their first use, upper case; texts
// inside quotes ('DD.MM.YYYY HH24:MI:SS') hold none.
std::vector<std::string> bindVariables(const std::vector<std::string>& lines);

// One run over several linked tables: the failure lines, and in a check-only run the codes it
// would have added, which later tables then find.
class LinkedTablesRun {
  public:
    LinkedTablesRun(app::ZutApp& app, FamilyRefresh& refresh, bool checkOnly);

    // Refuses a file that lacks a field the table's walk reads (ZutError, DamagedInput, naming
    // the file and the field), so that a run can check every file before it writes anything.
    static void requireFields(const LinkedTable& table, dbf::TXBase& file);

    // Walks the file's rows (the table object open on it) with the row pattern while the run
    // goes on. The trigger is on again on every way out.
    void walk(const LinkedTable& table, dbf::TXBase& file, TableCounters& counters);

    // izvediSQL: a statement run as it stands after the schema substitution; a refusal is told
    // and the run goes on.
    void izvediSQL(const std::string& text);

    // The lines of the failures, in their order.
    const std::vector<std::string>& lines() const { return lines_; }
    void addLine(std::string line) { lines_.push_back(std::move(line)); }
    bool checkOnly() const { return checkOnly_; }

  private:
    class TableWalk;

    app::ZutApp& app_;
    FamilyRefresh& refresh_;
    bool checkOnly_;
    std::vector<std::string> lines_;
    std::map<std::string, std::set<std::string>> wouldAdd_;  // table -> codes
};

}  // namespace zut::families
