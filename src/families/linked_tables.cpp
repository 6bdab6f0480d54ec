/*
 * Refreshes one target table from a DBF file as a LinkedTable describes it. walk() guards the
 * table's trigger. A TableWalk then prepares the existence, insert and update statements once,
 * deriving each bind variable's source from its name. It goes row by row: codes are translated to
 * ids through up to two lookup queries, and the existence query decides between an insert, an
 * update allowed by the UpdateRule, or nothing. Each write is committed or, when checking only,
 * just counted. Check-only runs share wouldAdd_ across tables, so later lookups treat codes an
 * earlier table would add as found.
 */
#include "families/linked_tables.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "db/database_error.h"
#include "db/schema_substitution.h"
#include "families/dbf_fields.h"
#include "families/family_sql.h"
#include "families/groups/group_dates.h"
#include "text/ascii_case.h"
#include "transfer/trigger_guard.h"

namespace zut::families {
namespace {

// The declared type for columns listed in decimals, used beside kString, kInteger and kDate.
constexpr int kFloat = 4;

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [name](const std::string& n) {
        return text::equalsIgnoringAsciiCase(n, name);
    });
}

}  // namespace

std::string linkedDateWithDots(std::string_view date) {
    // Only a leading run of exactly eight digits, ending the text or followed by a blank, gets
    // dots: "12345678 x" becomes "12.34.5678 x". Anything else, the empty text included, comes
    // back unchanged.
    if (date.size() >= 8 && allDigits(date.substr(0, 8)) && (date.size() == 8 || date[8] == ' ')) {
        return std::string(date.substr(0, 2)) + "." + std::string(date.substr(2, 2)) + "." +
               std::string(date.substr(4));
    }
    return std::string(date);
}

bool linkedRowUpdates(UpdateRule rule, std::string_view targetDate, std::string_view fileDate,
                      std::string_view targetUser, std::string_view fileUser) {
    // Both dates go through datumZaPrimerjavo first, so Newer's < compares the strings it returns.
    const std::string target = datumZaPrimerjavo(targetDate);
    const std::string file = datumZaPrimerjavo(fileDate);
    switch (rule) {
        case UpdateRule::Newer: return target < file;
        case UpdateRule::Always: return true;
        case UpdateRule::Different: return target != file;
        case UpdateRule::DifferentOrUser: return target != file || targetUser != fileUser;
        case UpdateRule::Never: return false;
    }
    // Reached only for a value outside the enum, which is treated as no update.
    return false;
}

std::vector<std::string> bindVariables(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // Each apostrophe toggles quoting, so in to_date(:DATUMIPL,'DD.MM.YYYY HH24:MI:SS')
            // only DATUMIPL is taken, not MI or SS.
            if (c == '\'') {
                quoted = !quoted;
            } else if (!quoted && c == ':' && i + 1 < line.size() &&
                       (std::isalpha(static_cast<unsigned char>(line[i + 1])) != 0 ||
                        line[i + 1] == '_')) {
                std::size_t end = i + 1;
                while (end < line.size() &&
                       (std::isalnum(static_cast<unsigned char>(line[end])) != 0 ||
                        line[end] == '_' || line[end] == '$' || line[end] == '#')) {
                    ++end;
                }
                // Names are upper-cased and kept once each in first-seen order, ignoring case, so
                // :sifra061 and :SIFRA061 yield one SIFRA061.
                const std::string name = text::upperAscii(line.substr(i + 1, end - i - 1));
                if (!contains(names, name)) {
                    names.push_back(name);
                }
                // Resumes after the name: the loop's ++i lands on end.
                i = end - 1;
            }
        }
    }
    return names;
}

// One table's walk: its statements set once, its rows bound and written one by one.
class LinkedTablesRun::TableWalk {
  public:
    TableWalk(LinkedTablesRun& run, const LinkedTable& table, dbf::TXBase& file,
              TableCounters& counters)
        : run_(run),
          app_(run.app_),
          table_(table),
          file_(file),
          counters_(counters),
          dbf_(file, fieldsOf(table)),
          lookups_{&app_.quDyn1, &app_.quDyn2} {}

    void walk() {
        statements();
        const long long total = file_.RecordCount();
        long long at = 0;
        // goOn() is checked before each row, so a stop ends the walk between rows, never inside
        // one.
        for (file_.GotoBOF(); !file_.Eof() && run_.refresh_.goOn(); file_.GotoNext()) {
            app_.port().progress(table_.label, ++at, total);
            // A row with an empty required field is skipped. It counts as read and as an error
            // only when the table has an emptyRequired message.
            if (required_ && dbf_.text(*required_).empty()) {
                if (!table_.emptyRequired.empty()) {
                    counters_.read.add();
                    run_.addLine(withPlace(table_.emptyRequired,
                                           dbf_.place(text::upperAscii(table_.requiredField))));
                    run_.refresh_.refuse(counters_.errors, "", "", app::DialogType::Warning,
                                         false);
                }
                run_.refresh_.processEvents();
                continue;
            }
            counters_.read.add();
            row();
            run_.refresh_.processEvents();
        }
    }

    // Every file field the table reads, so that a file lacking one is refused at once.
    static std::vector<std::string> fieldsOf(const LinkedTable& table) {
        // The dates and users are read only to decide an update; a table that only inserts
        // needs them in its file only when its statements bind them.
        std::vector<std::string> names;
        if (table.rule != UpdateRule::Never) {
            names = {"DATUMIPL", "USER_IPL"};
        }
        const auto add = [&names](const std::string& name) {
            // The duplicate test ignores case while the stored name is upper-cased, so "code_061"
            // and "CODE_061" give one entry.
            if (!name.empty() && !contains(names, name)) {
                names.push_back(text::upperAscii(name));
            }
        };
        add(table.requiredField);
        add(table.codeField);
        for (const CodeLookup& lookup : table.lookups) {
            add(lookup.field);
        }
        // Only variables isFileField accepts are added: the key and the lookup ids come from the
        // target, not the file.
        for (const auto* lines : {&table.existence, &table.insert, &table.update}) {
            for (const std::string& name : bindVariables(*lines)) {
                if (isFileField(table, name)) {
                    add(name);
                }
            }
        }
        return names;
    }

  private:
    // Where a bound variable takes its value from.
    enum class Source { Id, Key, Null, Date, Field };
    struct Binding {
        std::string name;
        Source source = Source::Field;
        std::size_t index = 0;  // the lookup of an id, the file field of a field
    };

    static bool isFileField(const LinkedTable& table, const std::string& name) {
        if (text::equalsIgnoringAsciiCase(name, table.key)) {
            return false;
        }
        return std::none_of(
            table.lookups.begin(), table.lookups.end(),
            [&name](const CodeLookup& l) { return text::equalsIgnoringAsciiCase(l.id, name); });
    }

    // Position in fieldNames_, which is fieldsOf's list in the same order dbf_ was built with, so
    // the index serves dbf_ directly. A name not in the list gives 0.
    std::size_t fieldIndex(const std::string& name) const {
        const std::vector<std::string>& names = fieldNames_;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (text::equalsIgnoringAsciiCase(names[i], name)) {
                return i;
            }
        }
        return 0;
    }

    // The statement's lines with its variables declared, and how each is bound.
    std::vector<Binding> prepare(db::TOracleStatement& statement,
                                 const std::vector<std::string>& lines, bool isInsert,
                                 bool isUpdate) {
        const app::RunState& s = app_.state();
        statement.ClearSQL();
        statement.DeleteVariables();
        for (const std::string& line : lines) {
            // Each line passes through db::zamenjave with the run state, yet the variables are
            // taken from the lines as written.
            statement.AddSQL(db::zamenjave(line, "SQL", s));
        }
        std::vector<Binding> bindings;
        for (const std::string& name : bindVariables(lines)) {
            Binding b;
            b.name = name;
            int type = kString;
            // The order of these tests matters. The key counts only in an update and is tested
            // before the lookups, so KA055LAB's SIFRA055 binds from the existing row there and
            // from its lookup in the other statements.
            if (isUpdate && text::equalsIgnoringAsciiCase(name, table_.key)) {
                b.source = Source::Key;
                type = kInteger;
            } else if (const auto lookup = lookupOfId(name)) {
                b.source = Source::Id;
                b.index = *lookup;
                type = kInteger;
            } else if (isInsert && contains(table_.nullOnInsert, name)) {
                b.source = Source::Null;
            } else if (name == "DATUMIPL") {
                b.source = Source::Date;
            } else {
                b.index = fieldIndex(name);
                if (contains(table_.integers, name)) {
                    type = kInteger;
                } else if (contains(table_.decimals, name)) {
                    type = kFloat;
                } else if (contains(table_.dates, name)) {
                    type = kDate;
                }
            }
            statement.DeclareVariable(name, type);
            bindings.push_back(std::move(b));
        }
        return bindings;
    }

    std::optional<std::size_t> lookupOfId(const std::string& name) const {
        for (std::size_t i = 0; i < table_.lookups.size(); ++i) {
            if (text::equalsIgnoringAsciiCase(table_.lookups[i].id, name)) {
                return i;
            }
        }
        return std::nullopt;
    }

    void statements() {
        // fieldNames_ must be filled before any fieldIndex call below.
        fieldNames_ = fieldsOf(table_);
        if (!table_.requiredField.empty()) {
            required_ = fieldIndex(text::upperAscii(table_.requiredField));
        }
        if (!table_.codeField.empty()) {
            codeIndex_ = fieldIndex(text::upperAscii(table_.codeField));
        }
        dateIndex_ = fieldIndex("DATUMIPL");
        userIndex_ = fieldIndex("USER_IPL");
        const app::RunState& s = app_.state();
        for (std::size_t i = 0; i < table_.lookups.size(); ++i) {
            const CodeLookup& lookup = table_.lookups[i];
            // Each lookup query is set once here; translate only rebinds its variable and reopens
            // it.
            setSql(*lookups_.at(i), s, {lookup.sql}, {{lookup.variable, kString}});
            lookupFields_.push_back(fieldIndex(text::upperAscii(lookup.field)));
        }
        existence_ = prepare(app_.quDyn, table_.existence, false, false);
        insert_ = prepare(app_.quInsert, table_.insert, true, false);
        // With no update lines, update_ stays empty. That is only sound under rule Never, where
        // row() never reaches an update.
        if (!table_.update.empty()) {
            update_ = prepare(app_.quUpdate, table_.update, false, true);
        }
    }

    // The ids of the row's codes; a code not found gives no id.
    void translate(std::vector<std::optional<std::int64_t>>& ids, std::vector<bool>& missing) {
        for (std::size_t i = 0; i < table_.lookups.size(); ++i) {
            const CodeLookup& lookup = table_.lookups[i];
            const std::string code = dbf_.text(lookupFields_[i]);
            // With emptyIsNull, an empty code leaves ids[i] empty, which bind turns into null, and
            // the code is not counted as missing.
            if (lookup.emptyIsNull && code.empty()) {
                continue;
            }
            const auto added = run_.wouldAdd_.find(lookup.table);
            // Example: checking only, GRUPE would add code X. A later PO061GRP row naming X binds
            // SIFRA061 as -1, finds no existing link, and counts as new.
            if (added != run_.wouldAdd_.end() && added->second.contains(code)) {
                // A check-only run would have added it: the rows naming it count as they
                // would then, and no target row has this id.
                ids[i] = -1;
                continue;
            }
            db::TOracleDataSet& query = *lookups_[i];
            query.Close();
            query.SetVariable(lookup.variable, code);
            query.Open();
            // No row and an id of 0 both count as not found.
            const std::int64_t id = query.Eof() ? 0 : query.Field(0).AsInteger();
            query.Close();
            if (id == 0) {
                missing[i] = true;
            } else {
                ids[i] = id;
            }
        }
    }

    void bind(db::TOracleStatement& statement, const std::vector<Binding>& bindings,
              const std::vector<std::optional<std::int64_t>>& ids, std::int64_t key) {
        for (const Binding& b : bindings) {
            switch (b.source) {
                case Source::Id:
                    if (ids[b.index]) {
                        statement.SetVariable(b.name, *ids[b.index]);
                    } else {
                        // Empty ids come only from emptyIsNull codes, since any missing code ends
                        // the row before binding.
                        statement.SetVariable(b.name, db::Value{});
                    }
                    break;
                case Source::Key: statement.SetVariable(b.name, key); break;
                case Source::Null: statement.SetVariable(b.name, db::Value{}); break;
                case Source::Date: {
                    // The file date gets its dots, and an empty one is bound as null.
                    const std::string date = linkedDateWithDots(dbf_.text(dateIndex_));
                    if (date.empty()) {
                        statement.SetVariable(b.name, db::Value{});
                    } else {
                        statement.SetVariable(b.name, date);
                    }
                    break;
                }
                case Source::Field: dbf_.nastaviIzDBF(statement, b.name, b.index); break;
            }
        }
    }

    void row() {
        std::vector<std::optional<std::int64_t>> ids(table_.lookups.size());
        std::vector<bool> missing(table_.lookups.size(), false);
        translate(ids, missing);
        // Every missing code gets its own line, but the row adds a single error and is not
        // written.
        if (std::find(missing.begin(), missing.end(), true) != missing.end()) {
            for (std::size_t i = 0; i < missing.size(); ++i) {
                if (missing[i]) {
                    const std::string code = dbf_.text(lookupFields_[i]);
                    run_.addLine(withPlace(table_.lookups[i].message + code,
                                           dbf_.place(text::upperAscii(table_.lookups[i].field))));
                }
            }
            run_.refresh_.refuse(counters_.errors, "", "", app::DialogType::Warning, false);
            return;
        }
        db::TOracleDataSet& existing = app_.quDyn;
        std::optional<std::int64_t> key;
        bool updates = false;
        try {
            existing.Close();
            // A ZutError while binding refuses the row before the query opens.
            bind(existing, existence_, ids, 0);
        } catch (const ZutError& e) {
            refuse(e.what());
            return;
        }
        existing.Open();
        if (!existing.Eof()) {
            // The Never test must come first: a Never table's existence query need not return
            // DATIPL.
            updates =
                table_.rule != UpdateRule::Never &&
                linkedRowUpdates(table_.rule, existing.FieldByName("DATIPL").AsString(),
                                 dbf_.text(dateIndex_), existing.FieldByName("USER_IPL").AsString(),
                                 dbf_.text(userIndex_));
            // An existing row always sets key: to its id when it will be updated, and to 0
            // otherwise. So with key set and updates false, the row is neither inserted nor
            // updated.
            key = updates ? existing.FieldByName(table_.key).AsInteger() : 0;
        }
        existing.Close();
        // A row the target refused is counted among the errors only, not as new or changed.
        if (!key) {
            if (write(app_.quInsert, insert_, ids, 0, table_.label)) {
                counters_.novih.add();
                // Codes are recorded only in check-only runs, and only for tables with a
                // codeField, under their codeTable.
                if (run_.checkOnly_ && codeIndex_) {
                    run_.wouldAdd_[table_.codeTable].insert(dbf_.text(*codeIndex_));
                }
            }
        } else if (updates) {
            const std::string& label =
                table_.updateLabel.empty() ? table_.label : table_.updateLabel;
            if (write(app_.quUpdate, update_, ids, *key, label)) {
                counters_.changed.add();
            }
        }
    }

    // True when the statement was written (or, checking only, would have been).
    bool write(db::TOracleQuery& statement, const std::vector<Binding>& bindings,
               const std::vector<std::optional<std::int64_t>>& ids, std::int64_t key,
               const std::string& label) {
        try {
            bind(statement, bindings, ids, key);
        } catch (const ZutError& e) {
            refuse(e.what());
            return false;
        }
        // Checking only, the bound statement is not executed, so the counters show what a real run
        // would do.
        if (run_.checkOnly_) {
            return true;
        }
        // executeAndCommit returns the error text when the statement failed. The kept line carries
        // the row's place, while the question does not.
        if (const auto error = run_.refresh_.run().executeAndCommit(statement)) {
            refuse(label + ":" + *error, withPlace(label + ":" + *error, dbf_.place()));
            return false;
        }
        return true;
    }

    // izvediInPotrdi's refusal: counted in the table's errors, the line kept, the question.
    void refuse(const std::string& question, const std::string& line = {}) {
        run_.addLine(line.empty() ? question : line);
        run_.refresh_.refuse(counters_.errors, "", question);
    }

    LinkedTablesRun& run_;
    app::ZutApp& app_;
    const LinkedTable& table_;
    dbf::TXBase& file_;
    TableCounters& counters_;
    DbfFields dbf_;
    // Two datasets set the limit: statements() reaches them with at(), which throws
    // std::out_of_range for a third lookup.
    std::vector<db::TOracleDataSet*> lookups_;
    std::vector<std::string> fieldNames_;
    std::vector<std::size_t> lookupFields_;
    std::optional<std::size_t> required_;
    std::optional<std::size_t> codeIndex_;
    std::size_t dateIndex_ = 0;
    std::size_t userIndex_ = 0;
    std::vector<Binding> existence_, insert_, update_;
};

LinkedTablesRun::LinkedTablesRun(app::ZutApp& app, FamilyRefresh& refresh, bool checkOnly)
    : app_(app), refresh_(refresh), checkOnly_(checkOnly) {}

// Database errors are told, not thrown, so a failed ALTER TRIGGER does not stop the walk.
void LinkedTablesRun::izvediSQL(const std::string& text) {
    db::TOracleQuery& statement = app_.quTemporary;
    try {
        statement.ClearSQL();
        statement.DeleteVariables();
        statement.AddSQL(db::zamenjave(text, "SQL", app_.state()));
        statement.Execute();
    } catch (const db::DatabaseError& e) {
        transfer::tell(app_, e.what());
    }
}

void LinkedTablesRun::requireFields(const LinkedTable& table, dbf::TXBase& file) {
    // Building DbfFields over TableWalk's field list is the whole check; nothing is read from the
    // file.
    const DbfFields fields(file, TableWalk::fieldsOf(table));
}

void LinkedTablesRun::walk(const LinkedTable& table, dbf::TXBase& file, TableCounters& counters) {
    std::optional<transfer::TriggerGuard> trigger;
    if (!table.trigger.empty()) {
        // The guard gets a callback that issues ALTER TRIGGER with the table's trigger and the
        // given action. Tables without a trigger get no guard.
        trigger.emplace([this, &table](const std::string& action) {
            izvediSQL("ALTER TRIGGER " + table.trigger + " " + action);
        });
    }
    if (table.checksConnection && !app_.osOracle.Connected()) {
        transfer::tell(app_, "NOT CONNECTED");
    }
    TableWalk(*this, table, file, counters).walk();
    // restore is called only after the walk returns; an exception from the walk skips this line.
    if (trigger) {
        trigger->restore();
    }
}

}  // namespace zut::families
