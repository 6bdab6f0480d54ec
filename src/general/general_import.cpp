#include "general/general_import.h"

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "db/database_error.h"
#include "db/date_time.h"
#include "db/lob_locator.h"
#include "general/dbf_field_names.h"
#include "general/dbf_open.h"
#include "general/dbf_structure_check.h"
#include "general/import_statements.h"
#include "general/master_lookup.h"
#include "general/numbering.h"
#include "general/value_binding.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/trim.h"
#include "transfer/transfer_run.h"

namespace zut::general {
namespace {

constexpr std::size_t kImportedColumns = 100;
constexpr std::size_t kImportedKeys = 5;
constexpr std::size_t kMasterReferences = 4;
constexpr long long kShowEvery = 100;

std::string trimmedRight(const std::string& s) {
    return std::string(text::trimRight(s));
}

// What the row loop needs of a column, found once per run.
struct ColumnFacts {
    const app::tipKolone* column = nullptr;
    std::string name;                   // upper-cased, as the statements name it
    std::optional<std::size_t> master;  // its master reference, when it has one
    bool isAuto = false;
    bool memo = false;       // the MEMO column written through a locator
    bool updatable = false;  // the update declares it
    int dbfField = 0;        // 0: the DBF has no field of that name
    bool dbfMemo = false;    // the field is a memo field: its whole text is read
    int queryColumn = -1;    // in the existence query's rows, found at the first found row
};

class GeneralImport {
  public:
    // Every way out of the run, an error's included, closes what it opened and leaves the
    // page idle.
    explicit GeneralImport(app::ZutApp& app)
        : app_(app),
          s_(app.state()),
          page_(app.pages().tabOsSplosno),
          run_(app,
               [&page = page_] {
                   page.btOsSplosnoEnabled = true;
                   page.btOsvPrekiniEnabled = false;
               }),
          novih_(page_.edOsSplNovih),
          inserted_(page_.edOsSplInsert),
          different_(page_.edOsSplPopr),
          updated_(page_.edOsSplUpdate),
          errors_(page_.edOsSplError) {
        run_.closesAtEnd({&app_.taDBF, &app_.taDBF1, &app_.taDBF2, &app_.taDBF3, &app_.taDBF4});
    }

    void run() {
        app_.uraStart();
        if (!run_.checkPackage({dbf::StandardDBFName(imeDBF(dbfStem(), false))},
                               text::upperAscii(s_.tabela), !page_.cbSamoPregled)) {
            return;
        }
        // A check writes nothing and may read while another run writes; a refresh waits for
        // no one: refused, it has written nothing, not even its result file.
        if (!page_.cbSamoPregled && !run_.lockTargets({s_.tabela})) {
            return;
        }
        refuseSharedFieldNames(s_, page_.edOsvFile);
        if (!openMasters()) {
            return;
        }
        page_.btOsSplosnoEnabled = false;
        page_.btOsvPrekiniEnabled = true;
        run_.openResult(s_.currSaveDir, tableWithoutOwner(), "TABELA :" + s_.tabela);
        page_.clearCounters();
        app_.quInsert.ClearSQL();
        app_.quInsert.DeleteVariables();
        app_.quUpdate.ClearSQL();
        app_.quUpdate.DeleteVariables();
        if (!numbering_.prepare(app_, app_.quSeq, s_.poljeAuto, s_.sekAuto) || !planStatements()) {
            return;
        }
        run_.markStarted(s_.tabela, !page_.cbSamoPregled, true);
        openDbf();
        rowLoop();
        finish();
    }

  private:
    std::string tableWithoutOwner() const {
        const std::size_t dot = s_.tabela.find('.');
        return dot == std::string::npos ? s_.tabela : s_.tabela.substr(dot + 1);
    }

    std::string ownerPrefix() const {
        const std::size_t dot = s_.tabela.find('.');
        return dot == std::string::npos ? "" : s_.tabela.substr(0, dot + 1);
    }

    void show(const std::string& text) { app_.port().message(text); }

    bool openMasters() {
        dbf::TXBase* tables[] = {&app_.taDBF1, &app_.taDBF2, &app_.taDBF3, &app_.taDBF4};
        db::TOracleDataSet* queries[] = {&app_.quSeq1, &app_.quSeq2, &app_.quSeq3, &app_.quSeq4};
        const std::size_t columns = std::min(s_.columnCount(), kImportedColumns);
        for (std::size_t i = 0; i < columns; ++i) {
            const app::tipKolone& column = s_.aKolone[i];
            if (column.mKolona.empty()) {
                continue;
            }
            if (masters_.size() == kMasterReferences) {
                show("PREVEČ MASTER/DETAIL polj (>4)");
                return false;
            }
            const std::size_t n = masters_.size();
            if (!odpriDBF(*tables[n], s_.currSaveDir, imeDBF(column.mTabela, true),
                          dbfFieldName(column.imePolja),
                          [this](const std::string& t) { show(t); })) {
                return false;
            }
            db::TOracleDataSet& query = *queries[n];
            query.Close();
            query.ClearSQL();
            query.DeleteVariables();
            query.AddSQL("select " + column.imePolja + " SIFRA from " + ownerPrefix() +
                         column.mTabela + "  where " + column.mKolona + " =:KODA");
            query.DeclareVariable("KODA", 5);
            masters_.emplace_back(*tables[n], query, column.imePolja, column.mKolona);
            masterOf_.emplace(text::upperAscii(column.imePolja), n);
        }
        return true;
    }

    bool planStatements() {
        const std::size_t columns = std::min(s_.columnCount(), kImportedColumns);
        for (std::size_t i = 0; i < columns; ++i) {
            plan_.columns.push_back(&s_.aKolone[i]);
        }
        plan_.poljeAuto = s_.poljeAuto;
        const std::size_t keys = std::min(s_.keyCount(), kImportedKeys);
        for (std::size_t k = 0; k < keys; ++k) {
            KeyEntry key{s_.aKljuc[k].imePolja, s_.aKljuc[k].tipPolja, nullptr};
            for (const app::tipKolone* column : plan_.columns) {
                if (text::equalsIgnoringAsciiCase(column->imePolja, key.imePolja)) {
                    key.column = column;
                }
            }
            if (key.column == nullptr) {
                // Without its column the key has no value in the DBF: no row could be found.
                show("Ključ " + key.imePolja + " ni med kolonami strukture " + s_.tabela + ".");
                return false;
            }
            plan_.keys.push_back(key);
        }
        app_.quDyn.Close();
        app_.quDyn.ClearSQL();
        app_.quDyn.DeleteVariables();
        buildImportStatements(plan_, s_.tabela, app_.quInsert, app_.quUpdate, app_.quDyn);
        for (const std::string& type : plan_.wrongTypes) {
            show("NAPAČEN TIP : " + type);
        }
        for (const app::tipKolone* column : plan_.columns) {
            ColumnFacts f;
            f.column = column;
            f.name = text::upperAscii(column->imePolja);
            if (!column->mKolona.empty()) {
                if (const auto found = masterOf_.find(f.name); found != masterOf_.end()) {
                    f.master = found->second;
                }
            }
            f.isAuto = !s_.poljeAuto.empty() &&
                       text::equalsIgnoringAsciiCase(column->imePolja, s_.poljeAuto);
            f.memo = f.name == plan_.memoColumn;
            f.updatable = plan_.updateVariables.count(f.name) > 0;
            facts_.push_back(f);
        }
        for (const KeyEntry& key : plan_.keys) {
            std::size_t i = 0;
            while (plan_.columns[i] != key.column) {
                ++i;
            }
            keyColumns_.push_back(i);
        }
        keyValues_.resize(plan_.keys.size());
        if (!plan_.memoColumn.empty()) {
            insertLocator_ = std::make_shared<db::TLOBLocator>(app_.osOracle, 112);
            app_.quInsert.SetComplexVariable(plan_.memoColumn, insertLocator_);
            if (plan_.memoUpdated) {
                updateLocator_ = std::make_shared<db::TLOBLocator>(app_.osOracle, 112);
                app_.quUpdate.SetComplexVariable(plan_.memoColumn, updateLocator_);
            }
        }
        return true;
    }

    // The package's DBF beside the structure file, without its extension.
    std::string dbfStem() const {
        const std::string& path = page_.edOsvFile;
        return path.size() > 4 ? path.substr(0, path.size() - 4) : "";
    }

    void openDbf() {
        dbf::TXBase& table = app_.taDBF;
        if (table.Active()) {
            table.Close();
        }
        table.SetFilename(imeDBF(dbfStem(), false));
        table.Open();
        popraviField_ = table.GetFieldNumberFromName("POPRAVI");
        std::vector<ColumnField> read;
        for (ColumnFacts& f : facts_) {
            f.dbfField = table.GetFieldNumberFromName(dbfFieldName(f.column->imePolja));
            f.dbfMemo =
                f.dbfField != 0 && table.GetFieldType(f.dbfField) == dbf::TFieldType::xbfMemo;
            // The auto column's value is read only when it is a key: a new row gets its own.
            if (!f.isAuto || isKey(f)) {
                read.push_back({f.column, f.dbfField});
            }
        }
        checkDbfAgainstStructure(table, s_.tabela, read);
    }

    bool isKey(const ColumnFacts& f) const {
        for (const KeyEntry& key : plan_.keys) {
            if (key.column == f.column) {
                return true;
            }
        }
        return false;
    }

    // Where the current DBF row is, for the report of a row refused.
    ErrorPlace rowPlace(ErrorPlace place = {}) const {
        place.file = app_.taDBF.Filename();
        place.record = app_.taDBF.Recno();
        return place;
    }

    // The row's texts of the columns, as UTF-8; a memo field gives its whole text.
    void readRow() {
        dbf::TXBase& table = app_.taDBF;
        values_.resize(facts_.size());
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const ColumnFacts& f = facts_[i];
            if (f.dbfField == 0) {
                values_[i].clear();
            } else if (f.dbfMemo) {
                values_[i] = text::fromCp1250(table.GetMemoField(f.dbfField));
            } else {
                values_[i] = text::fromCp1250(table.GetFieldByNumber(f.dbfField));
            }
        }
    }

    void rowLoop() {
        dbf::TXBase& table = app_.taDBF;
        const bool checkOnly = page_.cbSamoPregled;
        const long long total = table.RecordCount();
        bool goOn = true;
        while (!run_.stopRequested() && !table.Eof() && goOn) {
            read_.add();
            if (read_.value() % kShowEvery == 0) {
                page_.edOsSplStevec = counterText(read_.value());
                app_.port().progress(s_.tabela, read_.value(), total);
                app_.port().processEvents();
            }
            const bool writable =
                popraviField_ != 0 && table.GetFieldByNumber(popraviField_) == "*";
            readRow();
            goOn = importRow(writable && !checkOnly);
            table.GotoNext();
            app_.quDyn.Close();
        }
    }

    // One DBF row; false when the person chose not to go on after an error. A value that does
    // not read as its column's type refuses the row, as the database refuses a statement.
    bool importRow(bool write) {
        std::string errorKeyText;
        try {
            return compareAndWrite(write, errorKeyText);
        } catch (const UnreadableValue& e) {
            return refuseRow(withPlace(e.what(), rowPlace(e.place())), errorKeyText);
        }
    }

    bool compareAndWrite(bool write, std::string& errorKeyText) {
        bool lookupFailed = false;
        std::string keyText;
        translated_.assign(facts_.size(), LookupResult{});
        std::string memoText;
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const ColumnFacts& f = facts_[i];
            if (f.isAuto) {
                continue;
            }
            if (f.master) {
                translated_[i] = masters_[*f.master].poisciSifro(values_[i]);
                lookupFailed = lookupFailed || translated_[i].failed;
                if (f.memo) {
                    memoText = translated_[i].sifra;
                } else {
                    app_.quInsert.SetVariable(f.name, translated_[i].sifra.empty()
                                                          ? db::Value{}
                                                          : db::Value(translated_[i].sifra));
                }
            } else if (f.memo) {
                memoText = values_[i];
            } else {
                nastaviVrednost(app_.quInsert, f.name, values_[i], false, f.column->dolzina,
                                f.column->tipPolja);
            }
        }
        for (std::size_t k = 0; k < plan_.keys.size(); ++k) {
            const KeyEntry& key = plan_.keys[k];
            const std::size_t i = keyColumns_[k];
            const ColumnFacts& f = facts_[i];
            const app::tipKolone& column = *f.column;
            std::string value;
            if (f.master) {
                // Translated with the row's values already, unless it is the auto column.
                const LookupResult found =
                    f.isAuto ? masters_[*f.master].poisciSifro(values_[i]) : translated_[i];
                lookupFailed = lookupFailed || found.failed;
                value = trimmedRight(found.sifra);
            } else if (typeIn(column.tipPolja, "CHAR")) {
                value = dopolniNiz(values_[i], column.dolzina, column.tipPolja);
            } else {
                value = trimmedRight(values_[i]);
            }
            keyValues_[k] = value;
            if (!lookupFailed) {
                errorKeyText += key.imePolja + " (" + value + ") ";
                keyText += " " + key.imePolja + "  " + value;
                if (keyBoundAsString(key.kljucTip)) {
                    app_.quDyn.SetVariable(f.name, value);
                } else {
                    app_.quDyn.SetVariable(f.name, keyInteger(f.name, value));
                }
            }
        }
        if (lookupFailed) {
            return true;  // a reference the target cannot resolve: the row is skipped
        }
        bool isNew = plan_.keys.empty();
        if (!isNew) {
            try {
                app_.quDyn.Open();
            } catch (const db::DatabaseError& e) {
                // A key the database cannot read as its type, such as a DATE key with a time
                // of day that the query's mask does not take.
                return refuseRow(withPlace(e.what(), rowPlace()), errorKeyText);
            }
            isNew = app_.quDyn.Eof();
        }
        if (isNew) {
            return newRow(write, keyText, errorKeyText, memoText);
        }
        return foundRow(write, keyText, errorKeyText, memoText);
    }

    static std::int64_t keyInteger(const std::string& name, const std::string& value) {
        try {
            return integerValue(value);
        } catch (const UnreadableValue& e) {
            throw UnreadableValue(e.what(), name, value);
        }
    }

    bool newRow(bool write, const std::string& keyText, const std::string& errorKeyText,
                const std::string& memoText) {
        novih_.add();
        if (!keyText.empty()) {
            run_.report("NOVO: " + keyText);
        }
        if (!write) {
            return true;
        }
        if (numbering_.kind() != Numbering::Kind::None) {
            const std::optional<std::int64_t> number = numbering_.number(app_);
            if (!number) {
                return true;  // the stop request is set
            }
            app_.quInsert.SetVariable(text::upperAscii(s_.poljeAuto), *number);
        }
        return execute(app_.quInsert, insertLocator_, memoText, errorKeyText, [this] {
            inserted_.add();
            numbering_.used();
        });
    }

    // The existence query's column of each compared column, found once: every row of the
    // query has the same columns.
    void findQueryColumns() {
        db::TOracleDataSet& query = app_.quDyn;
        for (ColumnFacts& f : facts_) {
            if (!f.column->update || f.isAuto) {
                continue;
            }
            for (int c = 0; c < query.FieldCount() && f.queryColumn < 0; ++c) {
                if (text::equalsIgnoringAsciiCase(query.FieldName(c), f.column->imePolja)) {
                    f.queryColumn = c;
                }
            }
            if (f.queryColumn < 0) {
                query.FieldByName(f.column->imePolja);  // raises the database's error for it
            }
        }
        queryColumnsFound_ = true;
    }

    bool foundRow(bool write, const std::string& keyText, const std::string& errorKeyText,
                  const std::string& memoText) {
        if (!queryColumnsFound_) {
            findQueryColumns();
        }
        struct ChangedValue {
            std::string line;
            std::string field;
            std::string old;
            std::string now;
        };
        std::vector<ChangedValue> lines;
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const ColumnFacts& f = facts_[i];
            if (!f.column->update || f.isAuto) {
                continue;
            }
            std::string old = app_.quDyn.Field(f.queryColumn).AsString();
            std::string now;
            if (f.column->tipPolja == "DATE") {
                now = trimmedRight(values_[i]);
                old = old.substr(0, now.size());
            } else if (f.master) {
                now = translated_[i].sifra;
            } else {
                now = values_[i];
                if (typeIn(f.column->tipPolja, "CHAR")) {
                    // A CHAR column gives its value padded with blanks, which the DBF field
                    // does not keep: the blanks make no difference, as in the database.
                    old = trimmedRight(old);
                }
            }
            if (old != now) {
                lines.push_back(
                    {"             " + f.name + "  staro:" + old + "  novo:" + now, f.name, old, now});
            }
        }
        if (lines.empty()) {
            return true;
        }
        different_.add();
        run_.report("POPR: " + keyText);
        for (const ChangedValue& value : lines) {
            run_.reportValue(value.line, value.field, value.old, value.now);
        }
        run_.report("");
        if (!write) {
            return true;
        }
        bindUpdate();
        return execute(app_.quUpdate, plan_.memoUpdated ? updateLocator_ : nullptr, memoText,
                       errorKeyText, [this] { updated_.add(); });
    }

    void bindUpdate() {
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const ColumnFacts& f = facts_[i];
            if (!f.column->update || f.isAuto || !f.updatable) {
                continue;
            }
            if (f.master) {
                const std::string sifra = trimmedRight(translated_[i].sifra);
                app_.quUpdate.SetVariable(f.name, sifra.empty() ? db::Value{} : db::Value(sifra));
            } else {
                nastaviVrednost(app_.quUpdate, f.name, values_[i], false, f.column->dolzina,
                                f.column->tipPolja);
            }
        }
        for (std::size_t k = 0; k < plan_.keys.size(); ++k) {
            const ColumnFacts& f = facts_[keyColumns_[k]];
            if (f.master) {
                // The key's translated value: the row of this installation's master.
                app_.quUpdate.SetVariable(f.name, keyValues_[k]);
            } else {
                nastaviVrednost(app_.quUpdate, f.name, values_[keyColumns_[k]], true,
                                f.column->dolzina, f.column->tipPolja);
            }
        }
    }

    // Runs an insert or update with the row's large text and commits it; only then is it
    // counted. A row the database refused is refused; false when the person chose to stop.
    template <typename Counted>
    bool execute(db::TOracleQuery& statement, const std::shared_ptr<db::TLOBLocator>& locator,
                 const std::string& memoText, const std::string& errorKeyText, Counted counted) {
        const std::optional<std::string> error =
            locator && !memoText.empty()
                ? run_.executeAndCommit(statement, [&] { locator->Write(memoText); })
                : run_.executeAndCommit(statement);
        if (error) {
            return refuseRow(withPlace(*error, rowPlace()), errorKeyText);
        }
        counted();
        return true;
    }

    // A row that did not arrive: counted, the history marked, the reason in the result file,
    // and, unless unattended, the question whether to go on.
    bool refuseRow(const std::string& reason, const std::string& errorKeyText) {
        const std::string& crlf = s_.p_crlf;
        return run_.refuse(errors_, "NAPAKA: " + s_.tabela + "  " + errorKeyText + reason,
                           "NAPAKA " + crlf + errorKeyText + crlf + crlf + reason + crlf + crlf +
                               "NADALJEVANJE?");
    }

    void finish() {
        run_.commitAtEnd();
        page_.edOsSplStevec = counterText(read_.value());
        run_.reportCounts({s_.tabela, read_.value(), novih_.value(), different_.value(),
                           errors_.value()});
        app_.port().progress(s_.tabela, read_.value(), read_.value());
        const std::string resultPath = run_.closeFiles();
        run_.offerResult(std::string(page_.cbSamoPregled ? "Konec preverjanja tabele "
                                                         : "Konec osveževanja tabele ") +
                             s_.tabela,
                         "Konec osveževanja " + s_.tabela, resultPath);
        run_.writeLog({db::formatWithMask(db::localNow(), "DD.MM.YYYY") + "  REFRESH:" + " " +
                       s_.currUser + "  " + text::upperAscii(s_.tabela) +
                       "  INS:" + page_.edOsSplInsert + "  UPD:" + page_.edOsSplUpdate +
                       "  ERR:" + page_.edOsSplError});
        page_.btOsSplosnoEnabled = true;
        page_.btOsvPrekiniEnabled = false;
        // A check changed nothing: recorded as a refresh it would move the date from which the
        // next replication export takes its rows, and rows changed meanwhile would never travel.
        if (!page_.cbSamoPregled) {
            run_.writeHistory(s_.tabela);
        }
    }

    app::ZutApp& app_;
    app::RunState& s_;
    app::GeneralImportPageState& page_;
    transfer::TransferRun run_;
    transfer::Counter read_;  // its box is shown every kShowEvery rows and at the end
    transfer::Counter novih_;
    transfer::Counter inserted_;
    transfer::Counter different_;
    transfer::Counter updated_;
    transfer::Counter errors_;
    std::vector<MasterLookup> masters_;
    std::map<std::string, std::size_t> masterOf_;  // column name -> its master
    Numbering numbering_;
    ImportStatementPlan plan_;
    std::shared_ptr<db::TLOBLocator> insertLocator_;
    std::shared_ptr<db::TLOBLocator> updateLocator_;
    int popraviField_ = 0;
    std::vector<ColumnFacts> facts_;       // one per column of plan_.columns
    std::vector<std::size_t> keyColumns_;  // each key's column in facts_
    bool queryColumnsFound_ = false;
    std::vector<std::string> values_;       // the row's DBF texts
    std::vector<LookupResult> translated_;  // the row's master look-ups
    std::vector<std::string> keyValues_;    // the row's key values
};

}  // namespace

std::string counterText(long long counter) {
    return transfer::counterText(counter);
}

void osveziSplosno(app::ZutApp& app) {
    GeneralImport(app).run();
}

}  // namespace zut::general
