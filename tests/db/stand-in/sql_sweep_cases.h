// The SQL texts that ZUT sends to a database, as the transfers build them, each with realistic
// bind values and, where the program relies on one, the result it expects. The SQL sweep runs
// every one of them on a stand-in database, so that each text is known to run on the embedded
// engine unchanged. A text is given exactly as the program writes it; only the values that the
// program concatenates into it (a code list, a table name, an id) are filled in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zut::db::standin::sweep {

enum class SweepKind {
    Query,          // opened on a dataset, its rows read
    Statement,      // executed: DML, ALTER TRIGGER
    Block,          // an anonymous block opened on a dataset, its output variables read
    ExecutedBlock,  // an anonymous block executed as a statement
};

struct SweepBind {
    std::string name{};   // as the program declares it
    int type = 5;         // 3 integer, 4 float, 5 string, 12 date, 112 CLOB
    std::string value{};  // as the program sets it; "" is NULL. CLOB: the text written afterwards
};

struct SweepCase {
    std::string name{};  // where the text comes from, in words
    SweepKind kind = SweepKind::Query;
    std::vector<std::string> lines{};  // the text's lines, as the program adds them
    std::vector<SweepBind> binds{};
    // Statements run first, each through the schema-name substitution, then committed: the
    // rows the text needs (parents, the row an update changes) and the state the program
    // puts the database in before it (the logging user code, triggers switched off).
    std::vector<std::string> setup{};

    // Query: the columns read from every row, joined by '|' (every column when empty), and
    // the rows the program relies on; with `unordered` the order of rows is the database's.
    std::vector<std::string> columns{};
    std::optional<std::vector<std::string>> rows{};
    bool unordered = false;
    bool someRows = false;        // at least one row, whatever it holds (dictionary views)
    bool deleteFirstRow = false;  // the program deletes the first row through the dataset

    // Block: output variables that must come back holding a new id (a whole number >= 1).
    std::vector<std::string> drawn{};
    // Statement: how many rows it must insert, update or delete.
    std::optional<std::int64_t> rowsProcessed{};
    // Not empty: the text must fail, with a message that begins with this (an Oracle error
    // code); the program relies on the failure.
    std::string error{};

    // A query run after the case (through the substitution), every column of every row
    // joined by '|', and the rows it must give: the effect the program relies on.
    std::string after{};
    std::vector<std::string> afterRows{};

    // Swept a second time for another installation (users VORK2 and PELKOR2 in the same
    // database), for texts that the program passes through the substitution.
    bool otherInstallation = false;
    // Not empty: what the stand-in still lacks; the case is skipped until it has it.
    std::string waiting{};
};

// Every case, family by family.
const std::vector<SweepCase>& sweepCases();

// The families, one function per file.
std::vector<SweepCase> sessionAndDictionaryCases();  // session layer, history, scripts
std::vector<SweepCase> generalTableCases();          // general export and import
std::vector<SweepCase> codeListAndPrintFormCases();  // common code lists, print forms
std::vector<SweepCase> parameterAndAnalysisCases();  // parameters, medical-data analyses
std::vector<SweepCase> palletCases();                // pallets and services
std::vector<SweepCase> groupExportCases();           // groups export, groups 023
std::vector<SweepCase> groupImportCases();           // groups import

}  // namespace zut::db::standin::sweep
