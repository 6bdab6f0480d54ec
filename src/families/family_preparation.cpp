/*
 * Writes a family's package of DBF files into the save directory while the last package stays
 * whole until all is written. createFiles or replaceFiles opens a replacement per table; writeRow
 * and writeValues then append rows, converted to Windows-1250, noting characters that cannot be
 * held and values longer than their field; finish completes every replacement, puts them in place,
 * writes the package manifest and reports the findings. The destructor gives up replacements not
 * yet put in place and then runs the idle callback.
 */
#include "families/family_preparation.h"

#include <algorithm>
#include <charconv>

#include "dbf/xbase_exception.h"
#include "general/dbf_open.h"
#include "general/dbf_structure.h"
#include "general/export_findings.h"
#include "text/cp1250.h"
#include "text/trim.h"
#include "transfer/transfer_run.h"

namespace zut::families {

// One per file of the package, held in files_ in the order given; its field layout is cached until
// another field list is written.
struct FamilyPreparation::FileState {
    dbf::TXBase* table = nullptr;
    std::unique_ptr<dbf::TableReplacement> replacement;
    std::string path;  // the package's file, which the replacement takes the place of
    general::ExportFindings findings;
    long long rows = 0;
    // Found at the first row written: each field's number, length and the query's column.
    std::vector<std::string> fields;
    std::vector<int> numbers;
    std::vector<std::size_t> lengths;
    std::vector<int> columns;
    std::vector<bool> memos;
    // Number of the POPRAVI field, 0 when the file has none, in which case no mark is written.
    int popravi = 0;
};

FamilyPreparation::FamilyPreparation(app::ZutApp& app, std::function<void()> idle)
    : app_(app), idle_(std::move(idle)), package_(app) {}

FamilyPreparation::~FamilyPreparation() {
    // Runs on every way out, so a preparation left after a failed createFiles or an exception
    // still gives up its files and returns the page to idle.
    closeAndIdle();
}

namespace {

void closeTables(app::ZutApp& app, const std::vector<FamilyFile>& files) {
    // The general table object may still hold a file of an earlier transfer.
    if (app.taDBF.Active()) {
        app.taDBF.Close();
    }
    for (const FamilyFile& file : files) {
        if (file.table->Active()) {
            file.table->Close();
        }
    }
}

}  // namespace

bool FamilyPreparation::createFiles(const std::vector<FamilyFile>& files) {
    const std::string& saveDir = app_.state().currSaveDir;
    closeTables(app_, files);
    for (const FamilyFile& file : files) {
        std::vector<std::string> fields;
        for (const general::tipDBFStruktura& definition :
             general::definitionsOfTable(app_, "VORK", file.name)) {
            fields.push_back(general::definitionLine(definition));
        }
        const std::string target = general::inDirectory(saveDir, file.name);
        if (!replace(*file.table, file.name, [&] {
                return std::make_unique<dbf::TableReplacement>(*file.table, target, fields);
            })) {
            // The first file that cannot be opened ends the call; replace() has already dropped
            // the files made before it.
            return false;
        }
    }
    return true;
}

bool FamilyPreparation::replaceFiles(const std::vector<FamilyFile>& files) {
    const std::string& saveDir = app_.state().currSaveDir;
    closeTables(app_, files);
    for (const FamilyFile& file : files) {
        // The name gets its extension here, and the replacement is made without a field list,
        // unlike in createFiles.
        const std::string name = file.name + file.extension;
        const std::string target = general::inDirectory(saveDir, name);
        if (!replace(*file.table, name, [&] {
                return std::make_unique<dbf::TableReplacement>(*file.table, target);
            })) {
            return false;
        }
    }
    return true;
}

bool FamilyPreparation::replace(
    dbf::TXBase& table, const std::string& shownName,
    const std::function<std::unique_ptr<dbf::TableReplacement>()>& open) {
    auto state = std::make_unique<FileState>();
    try {
        state->replacement = open();
    } catch (const dbf::EXBaseException&) {
        // The package's file itself cannot be opened; nothing has been written yet.
        files_.clear();
        transfer::tell(app_, "NE MOREM ODPRETI tabele: " + shownName);
        // Counted as a transfer that never started.
        ++app_.state().transfersNotStarted;
        return false;
    }
    state->table = &table;
    state->path = state->replacement->target();
    state->popravi = table.GetFieldNumberFromName("POPRAVI");
    files_.push_back(std::move(state));
    return true;
}

FamilyPreparation::FileState& FamilyPreparation::stateOf(dbf::TXBase& table) {
    // A linear search by table object; a table this preparation did not open raises an internal
    // error.
    for (const auto& state : files_) {
        if (state->table == &table) {
            return *state;
        }
    }
    throw ZutError(ErrorKind::Internal, "a row for a file the preparation did not make");
}

void FamilyPreparation::layOut(FileState& state, const std::vector<std::string>& fields) {
    // The same list keeps the cached numbers and query columns; a new list re-reads numbers,
    // lengths and memo flags and clears the columns so writeRow matches them again.
    if (state.fields == fields) {
        return;
    }
    state.fields = fields;
    state.numbers.clear();
    state.lengths.clear();
    state.columns.clear();
    state.memos.clear();
    for (const std::string& field : fields) {
        const int number = state.table->GetFieldNumberFromName(field);
        if (number == 0) {
            throw ZutError(ErrorKind::Internal,
                           "column " + field + " is missing from " + state.path);
        }
        state.numbers.push_back(number);
        state.lengths.push_back(static_cast<std::size_t>(state.table->GetFieldSize(number)));
        state.memos.push_back(state.table->GetFieldType(number) == dbf::TFieldType::xbfMemo);
    }
}

void FamilyPreparation::writeRow(dbf::TXBase& table, const db::TOracleDataSet& query,
                                 const std::vector<std::string>& fields) {
    writeRow(table, query, fields, RowForm{});
}

void FamilyPreparation::writeRow(dbf::TXBase& table, const db::TOracleDataSet& query,
                                 const std::vector<std::string>& fields, const RowForm& form) {
    const auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    FileState& state = stateOf(table);
    layOut(state, fields);
    // Query columns are matched by exact name once per field list, the first match winning.
    if (state.columns.empty()) {
        for (const std::string& field : fields) {
            int column = -1;
            for (int c = 0; c < query.FieldCount() && column < 0; ++c) {
                if (query.FieldName(c) == field) {
                    column = c;
                }
            }
            if (column < 0) {
                throw ZutError(ErrorKind::Internal, "column " + field + " of " + state.path +
                                                        " is missing from its query");
            }
            state.columns.push_back(column);
        }
    }
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string value = query.Field(state.columns[i]).AsString();
        if (!state.memos[i]) {
            // Non-memo values lose trailing blanks here; a memo keeps its text whole.
            value.resize(text::trimRight(value).size());
        }
        // Checked after trimming, so an all-blank value also becomes "0"; dots go afterwards, so
        // "1.234.5" becomes "12345".
        if (value.empty() && listed(form.zeroWhenEmpty, fields[i])) {
            value = "0";
        }
        if (listed(form.withoutDots, fields[i])) {
            std::erase(value, '.');
        }
        values.push_back(std::move(value));
    }
    append(state, values, form.mark);
}

void FamilyPreparation::writeValues(dbf::TXBase& table, const std::vector<std::string>& fields,
                                    const std::vector<std::string>& values,
                                    const std::string& mark) {
    // Values are paired with fields by position, so the counts must agree.
    if (values.size() != fields.size()) {
        throw ZutError(ErrorKind::Internal, "a row of " + std::to_string(values.size()) +
                                                " values for " + std::to_string(fields.size()) +
                                                " fields");
    }
    FileState& state = stateOf(table);
    layOut(state, fields);
    append(state, values, mark);
}

void FamilyPreparation::append(FileState& state, const std::vector<std::string>& values,
                               const std::string& mark) {
    dbf::TXBase& table = *state.table;
    // Counted before writing, so the first row is named as row 1 in the findings.
    ++state.rows;
    table.AppendBlank();
    if (state.popravi != 0) {
        table.PutFieldByNumber(state.popravi, mark);
    }
    // The row is named in the findings by its first field, the id or code of the row.
    std::string rowName;
    for (std::size_t i = 0; i < state.numbers.size(); ++i) {
        // A memo keeps its text whole; a field's trailing blanks are its padding.
        const std::string_view value =
            state.memos[i] ? std::string_view(values[i]) : text::trimRight(values[i]);
        if (i == 0) {
            rowName = general::rowText(state.rows, state.fields[0] + "=" + std::string(value));
        }
        // Characters without a Windows-1250 form are noted, yet the converted bytes are still
        // written.
        const text::Cp1250Text bytes = text::toCp1250(value);
        if (!bytes.complete()) {
            state.findings.unheld(rowName, state.fields[i], bytes.unmappable);
        }
        if (state.memos[i]) {
            // An empty memo is left as the blank row has it.
            if (!bytes.bytes.empty()) {
                table.UpdateMemoData(state.numbers[i], bytes.bytes);
            }
            continue;
        }
        // A value longer than its field is noted, e.g. 12 bytes for a 10-byte field, and the bytes
        // are still handed to PutFieldByNumber.
        if (bytes.bytes.size() > state.lengths[i]) {
            state.findings.cut(rowName, state.fields[i], bytes.bytes.size(), state.lengths[i]);
        }
        table.PutFieldByNumber(state.numbers[i], bytes.bytes);
    }
    table.Post();
}

void FamilyPreparation::finish() {
    // A disk that fills or fails does so while every file of the last package is still whole.
    for (const auto& state : files_) {
        // Every file is completed before any is put in place.
        state->replacement->finishWriting();
    }
    std::vector<manifest::ManifestFile> written;
    for (const auto& state : files_) {
        state->replacement->putInPlace();
        written.insert(written.end(), state->replacement->written().begin(),
                       state->replacement->written().end());
    }
    if (!files_.empty()) {
        // The manifest goes to the first file's directory; every file here was made in the same
        // save directory.
        package_.write(files_.front()->replacement->directory(), std::move(written), filter_,
                       false, "");
    }
    std::string account;
    const std::string& crlf = app_.state().p_crlf;
    for (const auto& state : files_) {
        const std::string findingsFile = general::findingsFileName(state->path);
        if (state->findings.empty()) {
            // A file without findings leaves no findings file beside it.
            general::removeFindingsFile(findingsFile);
            continue;
        }
        state->findings.write(state->path, findingsFile);
        account += state->findings.summary(state->path, findingsFile, crlf) + crlf;
    }
    if (!account.empty()) {
        transfer::tell(app_, account);
    }
}

void FamilyPreparation::closeAndIdle() noexcept {
    // Replacements not put in place are given up: their tables closed, their files removed.
    files_.clear();
    // Exceptions from the callback are swallowed because this runs from the destructor and is
    // noexcept.
    try {
        if (idle_) {
            idle_();
        }
    } catch (...) {
    }
}

// Each comma-separated item becomes a like term joined by "or", with quotes doubled: "A%, B'x"
// gives "(sifra000 like 'A%' or sifra000 like 'B''x')"; a trailing comma is added only when
// missing, so "A" and "A," give the same single term.
std::string likeCondition(const std::string& column, const std::string& filter) {
    std::string f = filter;
    if (f.empty() || f.back() != ',') {
        f += ',';
    }
    std::string condition;
    std::string separator = "(";
    while (!f.empty()) {
        const std::size_t comma = f.find(',');
        const std::string_view item = text::trim(std::string_view(f).substr(0, comma));
        std::string quoted;
        for (const char c : item) {
            quoted += c;
            if (c == '\'') {
                quoted += '\'';
            }
        }
        condition += separator + column + " like '" + quoted + "'";
        separator = " or ";
        f.erase(0, comma + 1);
    }
    return condition + ")";
}

std::vector<std::string> idList(const std::string& filter) {
    const std::string_view whole = text::trim(filter);
    std::vector<std::string> ids;
    // A blank filter or a lone "%" gives an empty list.
    if (whole.empty() || whole == "%") {
        return ids;
    }
    std::size_t start = 0;
    while (start <= whole.size()) {
        const std::size_t comma = std::min(whole.find(',', start), whole.size());
        const std::string_view item = text::trim(whole.substr(start, comma - start));
        long long id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // An empty item is refused, so "1," and "1,,2" both fail, as does "1a".
        if (item.empty() || error != std::errc{} || end != item.data() + item.size()) {
            ErrorPlace place;
            place.field = "Filter";
            place.value = std::string(item);
            throw ZutError::at(ErrorKind::Usage,
                               "Filter mora biti % ali seznam številk, ločenih z vejico", place);
        }
        // Each id is rewritten from its number, so "007" becomes "7".
        ids.push_back(std::to_string(id));
        start = comma + 1;
    }
    return ids;
}

}  // namespace zut::families
