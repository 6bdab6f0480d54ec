// osveziSKS: the headers of KA000HED.DBF, then the values of KG000SS0.DBF, each found in the
// target by its codes; new ones inserted (a value with an id from the target's sequence),
// differing ones updated. A value is updated as the row the lookup found, by its id: the key
// alone would also reach its inactive duplicates, and miss a target key ending in blanks.
#include "families/code_lists/code_lists.h"
#include "families/dbf_fields.h"
#include "families/family_refresh.h"
#include "families/family_sql.h"

namespace zut::families {
namespace {

// Values report progress and handle window events once per this many rows: on rows 1, 101, 201 and
// so on, plus once more after the loop.
constexpr long long kShowEvery = 100;

// The header's variables, each set from the DBF field of its name.
const std::initializer_list<std::pair<std::string_view, int>> kHeaderVariables = {
    {"sifra000", kString}, {"dol__000", kInteger}, {"desc_000", kString},
    {"prod1000", kString}, {"prod2000", kString},  {"prod3000", kString},
    {"prod4000", kString}};

// Runs one refresh: headers from taDBF first, then values from taDBF2, each row looked up in the
// target and then inserted, updated or only counted; refresh_ carries the run, and headers_ and
// values_ count each table's rows read, new, changed and refused.
class CodeListsRefresh {
  public:
    // page_ is declared before refresh_, so it is already bound when the idle callback captures it
    // by reference.
    explicit CodeListsRefresh(app::ZutApp& app)
        : app_(app),
          s_(app.state()),
          page_(app.pages().tabOsveziSKS),
          refresh_(app,
                   [&page = page_] {
                       // The callback puts the page back to idle: the start button is enabled and
                       // the stop button disabled.
                       page.btOsveziSKSEnabled = true;
                       page.btSKSPrekiniEnabled = false;
                   }),
          headers_("KA000HED", page_.edStGlSKS, page_.edInsGlSKS, page_.edUpdGlSKS,
                   page_.edErrGlSKS),
          values_("KG000SS0", page_.edStVrSKS, page_.edInsVrSKS, page_.edUpdVrSKS,
                  page_.edErrVrSKS) {}

    // The buttons are switched before start(), so the stop button is live for the whole run.
    void run() {
        page_.btOsveziSKSEnabled = false;
        page_.btSKSPrekiniEnabled = true;
        // The check-only choice is copied once, so every row of the run follows the same mode even
        // if the box changes meanwhile.
        checkOnly_ = page_.cbSKSsamoPreverjanje;
        // When start() refuses, neither loop runs and no statement is prepared.
        if (!refresh_.start(page_.edPotSKS, "SKS", "Skupni Šifranti",
                            {{&app_.taDBF, "KA000HED"}, {&app_.taDBF2, "KG000SS0"}},
                            {"SKS", {&headers_, &values_}, checkOnly_})) {
            return;
        }
        // Headers come before values; each loop goes on only while refresh_.goOn() holds, checked
        // before each row.
        headerLoop();
        valueLoop();
        // The closing text is chosen from the check box as it stands at the end, while the rows
        // were handled by checkOnly_ as fixed at the start.
        refresh_.finish({"SKS", "NAPAKA pri osveževanju SKUPNIH ŠIFRANTOV!",
                         page_.cbSKSsamoPreverjanje ? "Konec preverjanja SKUPNIH ŠIFRANTOV "
                                                    : "Konec osveževanja SKUPNIH ŠIFRANTOV ",
                         "KONEC osveževanja SKUPNIH ŠIFRANTOV!"},
                        {&headers_, &values_}, checkOnly_);
    }

  private:
    // --- Headers ------------------------------------------------------------------------------
    void headerStatements() {
        // An inactive header is found too: the source says the list is in use, so it is made
        // active again rather than inserted a second time under its own key.
        setSql(app_.quDyn, s_, {"select * from vork.ka000hed where sifra000=:s000"},
               {{"s000", kString}});
        // The insert always writes type_000='S' and stat_000='1', so every inserted header is
        // active.
        setSql(app_.quInsert, s_,
               {"insert into vork.ka000hed (sifra000,dol__000,desc_000,type_000,prod1000,prod2000,",
                " prod3000,prod4000,stat_000,datumipl,user_ipl)",
                " values (:sifra000,:dol__000,:desc_000,'S',:prod1000,:prod2000,:prod3000,"
                ":prod4000,'1',sysdate,vork.pckLogParam.getUser) "},
               kHeaderVariables);
        // The update is keyed on sifra000 alone and sets stat_000 back to '1', which is how an
        // inactive header the lookup found becomes active again.
        setSql(app_.quUpdate, s_,
               {"update vork.ka000hed set dol__000=:dol__000,",
                " desc_000=:desc_000,prod1000=:prod1000,prod2000=:prod2000,",
                " prod3000=:prod3000,prod4000=:prod4000,stat_000='1',"
                "user_ipl=vork.pckLogParam.getUser,datumipl=sysdate ",
                " where sifra000=:sifra000"},
               kHeaderVariables);
    }

    void headerLoop() {
        headerStatements();
        DbfFields dbf(app_.taDBF, {"SIFRA000", "DOL__000", "DESC_000", "PROD1000", "PROD2000",
                                   "PROD3000", "PROD4000"});
        dbf::TXBase& table = app_.taDBF;
        const long long total = table.RecordCount();
        for (table.GotoBOF(); !table.Eof() && refresh_.goOn(); table.GotoNext()) {
            // Headers are few: the window takes the stop button before each of them.
            headers_.read.add();
            // Every header moves the progress bar, with the file's record count as the total.
            app_.port().progress("KA000HED", headers_.read.value(), total);
            refresh_.processEvents();
            header(dbf);
        }
    }

    // A header differs when it is absent, inactive, or when any of the six compared fields differs
    // as text: a target DOL__000 of "5" equals a DBF "5", but a DBF "05" differs.
    void header(const DbfFields& dbf) {
        const std::string code = dbf.text(0);
        db::TOracleDataSet& lookup = app_.quDyn;
        lookup.Close();
        lookup.SetVariable("s000", code);
        lookup.Open();
        const bool found = !lookup.Eof();
        bool differs = !found;
        if (found) {
            differs = lookup.FieldByName("STAT_000").AsString() != "1";
            // Comparison stops at the first differing field; index 0, the code, is not compared
            // because the lookup already matched it.
            for (std::size_t i = 1; i < 7 && !differs; ++i) {
                differs = lookup.Field(fieldIndex(lookup, i)).AsString() != dbf.text(i);
            }
        }
        lookup.Close();
        if (!differs) {
            return;
        }
        // The counter, message, statement, error text and dialog icon are all chosen from found,
        // so inserts and updates share the one path below.
        transfer::Counter& counted = found ? headers_.changed : headers_.novih;
        refresh_.run().report((found ? "POPR: " : "NOVO: ") + code);
        db::TOracleQuery& statement = found ? app_.quUpdate : app_.quInsert;
        const std::string failure =
            found ? "NAPAKA: popravljanje glave " + code : "NAPAKA: dodajanje glave" + code;
        const app::DialogType icon =
            found ? app::DialogType::Warning : app::DialogType::Information;
        // Binding turns each DBF text into the variable's declared type; a value it cannot take,
        // such as "12a" for dol__000, refuses only this row and the loop goes on.
        try {
            for (const auto& [name, type] : kHeaderVariables) {
                dbf.nastaviIzDBF(statement, name);
            }
        } catch (const ZutError& e) {
            refuse(headers_, failure, headerPrefix(), e.what(), icon);
            return;
        }
        // In check-only mode the row is counted as a would-be insert or update, but no statement
        // runs.
        if (checkOnly_) {
            counted.add();
            return;
        }
        // On failure executeAndCommit returns an error; the row is refused with the DBF file and
        // record added to the reason.
        if (const auto error = refresh_.run().executeAndCommit(statement)) {
            refuse(headers_, failure, headerPrefix(), withPlace(*error, dbf.place()), icon);
            return;
        }
        counted.add();
    }

    std::string headerPrefix() const { return "NAPAKA " + s_.p_crlf; }

    // The lookup's column of the DBF field `i`, found once: every row has the same columns.
    int fieldIndex(const db::TOracleDataSet& lookup, std::size_t i) {
        // Position 0 is left blank because the code at index 0 is never compared.
        static constexpr const char* kCompared[] = {"", "DOL__000", "DESC_000", "PROD1000",
                                                    "PROD2000", "PROD3000", "PROD4000"};
        // The column map is built on the first call only; a compared name the lookup does not have
        // stays at -1.
        if (headerColumns_.empty()) {
            headerColumns_.assign(7, -1);
            for (int c = 0; c < lookup.FieldCount(); ++c) {
                for (std::size_t k = 1; k < 7; ++k) {
                    if (lookup.FieldName(c) == kCompared[k]) {
                        headerColumns_[k] = c;
                    }
                }
            }
        }
        return headerColumns_[i];
    }

    // --- Values -------------------------------------------------------------------------------
    void valueStatements() {
        // rTrim lets a stored key ending in blanks match the DBF key, whose trailing blanks are
        // already dropped; ordering by stat_000 descending makes the first row read, whose id is
        // kept, the one with the highest status.
        setSql(app_.quDyn2, s_,
               {"select * from vork.kg000ss0 where sifra000=:s000 and rTrim(kljuc000)=:kljuc000 "
                "order by stat_000 desc"},
               {{"s000", kString}, {"kljuc000", kString}});
        setSql(app_.quInsert1, s_,
               {"insert into vork.kg000ss0 (sifra000,kljuc000,opis_000,opis1000,stat_000,id___000,"
                "datumipl,user_ipl) ",
                " values(:sifra000,:kljuc000,:opis_000,:opis1000,'1',:id___000,sysdate,"
                "vork.pckLogParam.getUser) "},
               {{"sifra000", kString},
                {"kljuc000", kString},
                {"opis_000", kString},
                {"opis1000", kString},
                {"id___000", kInteger}});
        // By the id of the row the lookup found: that row, and only that row, is the target.
        setSql(app_.quUpdate1, s_,
               {"update vork.kg000ss0 set opis_000=:opis_000,opis1000=:opis1000,stat_000='1' ",
                "  where id___000=:id___000"},
               {{"opis_000", kString}, {"opis1000", kString}, {"id___000", kInteger}});
        // A new value's id comes from this block, read back from the variable naslednji after
        // Execute.
        setSql(app_.quTemporary, s_, {"begin :naslednji:=vork.getSequence('KG000SS0'); end;"},
               {{"naslednji", kInteger}});
    }

    void valueLoop() {
        valueStatements();
        DbfFields dbf(app_.taDBF2, {"SIFRA000", "KLJUC000", "OPIS_000", "OPIS1000"});
        dbf::TXBase& table = app_.taDBF2;
        const long long total = table.RecordCount();
        for (table.GotoBOF(); !table.Eof() && refresh_.goOn(); table.GotoNext()) {
            values_.read.add();
            // With kShowEvery at 100 the test is true on reads 1, 101, 201, so the window is
            // serviced before the first row and then every hundred rows.
            if (values_.read.value() % kShowEvery == 1) {
                app_.port().progress("KG000SS0", values_.read.value(), total);
                refresh_.processEvents();
            }
            value(dbf);
        }
        // This final call shows the exact count, which the hundred-row steps usually miss.
        app_.port().progress("KG000SS0", values_.read.value(), total);
    }

    // Only the two descriptions are compared; when both equal the DBF's, the found row is left as
    // it is.
    void value(const DbfFields& dbf) {
        const std::string code = dbf.text(0);
        const std::string key = dbf.text(1);
        const std::string opis = dbf.text(2);
        const std::string opis1 = dbf.text(3);
        // For code "A1" and key "K" the prefix is "A1  K" followed by the line break, which a
        // refusal's question puts before the reason.
        const std::string prefix = code + "  " + key + s_.p_crlf;
        db::TOracleDataSet& lookup = app_.quDyn2;
        lookup.Close();
        lookup.SetVariable("s000", code);
        lookup.SetVariable("kljuc000", key);
        lookup.Open();
        if (lookup.Eof()) {
            lookup.Close();
            newValue(dbf, code, key, opis, opis1, prefix);
            return;
        }
        const std::string oldOpis = lookup.FieldByName("OPIS_000").AsString();
        const std::string oldOpis1 = lookup.FieldByName("OPIS1000").AsString();
        // The id of the row found is kept so the update reaches that row alone.
        const std::int64_t id = lookup.FieldByName("ID___000").AsInteger();
        lookup.Close();
        if (oldOpis == opis && oldOpis1 == opis1) {
            return;
        }
        // Each description that changed is reported with its old and new text, before the
        // check-only test, so a check run shows them too.
        refresh_.run().report("POPR: " + code + "  " + key);
        if (oldOpis != opis) {
            refresh_.run().reportValue("       OPIS_000 staro:" + oldOpis + "  novo:" + opis, "OPIS_000",
                                       oldOpis, opis);
        }
        if (oldOpis1 != opis1) {
            refresh_.run().reportValue("       OPIS1000 staro:" + oldOpis1 + "  novo:" + opis1, "OPIS1000",
                                       oldOpis1, opis1);
        }
        // Check-only: counted as changed without running the update.
        if (checkOnly_) {
            values_.changed.add();
            return;
        }
        db::TOracleQuery& update = app_.quUpdate1;
        update.SetVariable("opis_000", opis);
        update.SetVariable("opis1000", opis1);
        update.SetVariable("id___000", id);
        if (const auto error = refresh_.run().executeAndCommit(update)) {
            refuse(values_, "NAPAKA: popravljanje " + code + "  " + key,
                   prefix, withPlace(*error, dbf.place()), app::DialogType::Warning);
            return;
        }
        values_.changed.add();
    }

    // Reports the new value; in check-only mode it returns before the sequence is called, so no id
    // is drawn.
    void newValue(const DbfFields& dbf, const std::string& code, const std::string& key,
                  const std::string& opis, const std::string& opis1, const std::string& prefix) {
        refresh_.run().report("NOVO: " + code + "  " + key);
        if (checkOnly_) {
            values_.novih.add();
            return;
        }
        // The sequence is called for each insert attempt, so an insert that then fails has still
        // drawn its number.
        app_.quTemporary.Execute();
        db::TOracleQuery& insert = app_.quInsert1;
        insert.SetVariable("sifra000", code);
        insert.SetVariable("kljuc000", key);
        insert.SetVariable("opis_000", opis);
        insert.SetVariable("opis1000", opis1);
        insert.SetVariable("id___000", app_.quTemporary.GetVariable("naslednji"));
        if (const auto error = refresh_.run().executeAndCommit(insert)) {
            refuse(values_, "NAPAKA: dodajanje " + code + "  " + key,
                   prefix, withPlace(*error, dbf.place()), app::DialogType::Warning);
            return;
        }
        values_.novih.add();
    }

    // A refused row, with the reason beside the system's line in the result file; with
    // "brez sporočil" nobody is asked.
    // The question's text is the error prefix (a header's "NAPAKA " and a line break, a
    // value's code and key) and the reason.
    void refuse(TableCounters& table, const std::string& line, const std::string& prefix,
                const std::string& reason, app::DialogType icon) {
        // Every refusal adds to the table's errors counter passed in here.
        refresh_.refuse(table.errors, line + "  " + reason, prefix + reason, icon, !page_.cbBrez);
    }

    app::ZutApp& app_;
    app::RunState& s_;
    app::CodeListsRefreshPageState& page_;
    FamilyRefresh refresh_;
    TableCounters headers_;
    TableCounters values_;
    // Set once at the start of run() and read by every row handler.
    bool checkOnly_ = false;
    // Empty until the first compared header fills it, then holds seven entries indexed like the
    // DBF field list.
    std::vector<int> headerColumns_;
};

}  // namespace

// A fresh object per call, so statements, counters and the cached column map start anew each run.
void osveziSKS(app::ZutApp& app) {
    CodeListsRefresh(app).run();
}

}  // namespace zut::families
