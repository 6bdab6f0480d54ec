/*
 * Makes a new empty table from definition arguments. checkedDefinitions converts each argument to
 * Windows-1250 and parses it, refusing too many definitions, nameless or duplicate fields and
 * characters the code page lacks, and notes whether any field is a memo. createTable then derives
 * the table and memo names and refuses existing files unless replacing. It has the engine create
 * the table, reopens it to read the structure back, and prints the names and the field lines the
 * table now holds.
 */
#include "cli/dbf_create.h"

#include <set>
#include <vector>

#include "cli/command_error.h"
#include "dbf/field_definition.h"
#include "dbf/txbase.h"
#include "text/cp1250.h"

namespace zut::cli {
namespace {

// The definition lines in Windows-1250, as the engine takes them; whether one is a memo.
struct Definitions {
    std::vector<std::string> lines;
    bool hasMemo = false;
};

Definitions checkedDefinitions(std::span<const std::string> arguments) {
    // The engine would leave the fields past the limit out without a word.
    if (arguments.size() > static_cast<std::size_t>(dbf::kMaxFields)) {
        throw InputError("a table holds at most " + std::to_string(dbf::kMaxFields) +
                         " fields, the definitions give " + std::to_string(arguments.size()));
    }
    Definitions definitions;
    std::set<std::string> names;
    for (const std::string& argument : arguments) {
        const text::Cp1250Text line = text::toCp1250(argument);
        if (!line.complete()) {
            throw InputError("definition " + argument + ": " +
                             text::codePointName(line.unmappable.front()) +
                             " cannot be written in Windows-1250");
        }
        const dbf::FieldDefinition field =
            dbf::parseDefinitionLine(line.bytes, static_cast<int>(definitions.lines.size()));
        if (field.name.empty()) {
            throw InputError("definition " + argument + " names no field");
        }
        // insert returns false as its second value when the name is already in the set. "A=C1
        // A=N5" fails on the second definition; names are compared as the parsed Windows-1250
        // bytes.
        if (!names.insert(field.name).second) {
            throw InputError("field " + text::fromCp1250(field.name) + " is defined twice");
        }
        // Once any field is a memo, this stays true.
        definitions.hasMemo = definitions.hasMemo || field.type == 'M';
        definitions.lines.push_back(line.bytes);
    }
    return definitions;
}

void refuseExisting(const std::string& path) {
    if (dbf::FileSystem::real()->exists(path)) {
        throw InputError(path + " already exists; --force replaces it");
    }
}

}  // namespace

void createTable(const std::string& file, std::span<const std::string> definitions, bool replace,
                 std::ostream& out) {
    const Definitions checked = checkedDefinitions(definitions);
    const std::string tableName = dbf::StandardDBFName(file);
    const std::string memoName = dbf::MemoFileName(tableName);
    if (!replace) {
        refuseExisting(tableName);
        // The memo file counts only when a memo field will need one.
        if (checked.hasMemo) {
            refuseExisting(memoName);
        }
    }
    dbf::TXBase table;
    if (!table.DBFCreate(tableName, checked.lines)) {
        throw InputError("cannot write " + tableName + (checked.hasMemo ? " or " + memoName : ""));
    }
    // Reopening and extracting the structure makes the printed lines the ones the table holds, not
    // the arguments as typed.
    table.SetFilename(tableName);
    table.Open();
    std::vector<std::string> created;
    table.DBFExtractStruct(created, false);
    table.Close();
    out << "Created " << tableName;
    if (checked.hasMemo) {
        out << " with memo file " << memoName;
    }
    out << '\n';
    for (const std::string& line : created) {
        // The extracted lines are Windows-1250 and are turned back into UTF-8 for output.
        out << text::fromCp1250(line) << '\n';
    }
}

}  // namespace zut::cli
