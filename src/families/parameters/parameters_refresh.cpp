// osveziParametre: the parameters of KA007PAR.DBF, each found in the target by its class and
// attribute among the active ones. A parameter the target has is left as it is, whatever its
// description or values. A new one is inserted under the target's ids with its values
// (PR107PAR.DBF) and each value's first extended value (PR207EXT.DBF) in one transaction: it
// arrives whole or not at all. Nothing of a parameter the target refused is counted as new:
// the row refused is told with its reason, and every other row of that parameter with a line
// saying the parameter did not arrive. The three tables' triggers are off for the run and on
// again on every way out of it.
#include <optional>

#include "db/database_error.h"
#include "db/value_text.h"
#include "families/dbf_fields.h"
#include "families/detail_groups.h"
#include "families/family_refresh.h"
#include "families/family_sql.h"
#include "families/parameters/parameters.h"
#include "transfer/trigger_guard.h"

namespace zut::families {
namespace {

const std::vector<std::string> kParameterText = {"APP__007", "DESC_007", "DEPEN007", "PCODE007",
                                                 "DESCL007"};
const std::vector<std::string> kValueText = {"APP__007", "CLASS007", "ATTR_007", "DEPEN107",
                                             "WKSID107", "USERDEF1", "VAL1_107", "TIP__X31"};
const std::vector<std::string> kTriggers = {"BTKA007PAR", "BTPR107PAR", "BTPR207EXT"};

const std::string kNotWritten = "parameter ni zapisan v ciljno bazo";

// A row of a new parameter, kept until the parameter's transaction ends: only then is it known
// whether the row arrived.
struct PendingRow {
    TableCounters* table;
    std::string shown;        // what its result line shows after "NOVO(007): " or "NAPAKA(007): "
    std::string code;         // "007", "107", "207"
    bool listed = true;       // a NOVO line is written for it (not for an extended value)
    std::string reason;       // why it was refused, when it was the row that failed
    std::string question;     // the question asked about that failure
};

class ParametersRefresh {
  public:
    explicit ParametersRefresh(app::ZutApp& app)
        : app_(app),
          s_(app.state()),
          page_(app.pages().tabOsveziParametri),
          refresh_(app,
                   [&page = page_] {
                       page.btOsveziParamEnabled = true;
                       page.btParPrekiniEnabled = false;
                   }),
          parameters_("KA007PAR", page_.edSt007, page_.edIns007, page_.edErr007),
          values_("PR107PAR", page_.edSt107, page_.edIns107, page_.edErr107),
          extended_("PR207EXT", page_.edSt207, page_.edIns207, page_.edErr207),
          prefix_("NAPAKA " + s_.p_crlf) {}

    void run() {
        page_.btOsveziParamEnabled = false;
        page_.btParPrekiniEnabled = true;
        checkOnly_ = page_.cbOsveziParametri;
        const FamilyFile valueFile{&app_.taDBF2, "PR107PAR"};
        const FamilyFile extendedFile{&app_.taDBF3, "PR207EXT"};
        if (!refresh_.start(app_.pages().tabOsveziOBR.edPotOBR, "OBR",
                            "PARAMETRI (KA007PAR,PR107PAR,PR207EXT)",
                            {{&app_.taDBF, "KA007PAR"}, valueFile, extendedFile},
                            {"PARAMETRI", {&parameters_, &values_, &extended_}, checkOnly_})) {
            return;
        }
        const DbfFields parameterDbf(app_.taDBF, {"POPRAVI", "ATTR_007", "SIFRA007", "APP__007",
                                                  "CLASS007", "DESC_007", "DEPEN007",
                                                  "PCODE007", "DESCL007"});
        const DbfFields valueDbf(app_.taDBF2,
                                 {"POPRAVI", "SIFRA007", "APP__007", "CLASS007", "ATTR_007",
                                  "DEPEN107", "WKSID107", "SIFRAX31", "USERDEF1", "TIP__X31",
                                  "SIFRA107", "VAL1_107"});
        const DbfFields extendedDbf(app_.taDBF3, {"POPRAVI", "SIFRA107", "VAL1_207"});
        DetailGroups valueGroups(app_.taDBF2, "SIFRA007");
        DetailGroups extendedGroups(app_.taDBF3, "SIFRA107");
        statements();
        // A check writes nothing, so it leaves the triggers as they are.
        std::optional<transfer::TriggerGuard> triggers;
        if (!checkOnly_) {
            triggers.emplace([this](const std::string& action) { switchTriggers(action); });
        }
        if (parameterLoop(parameterDbf, valueDbf, extendedDbf, valueGroups, extendedGroups)) {
            refresh_.reportRowsWithoutHeader(valueGroups, valueFile, "SIFRA007", values_.errors);
            refresh_.reportRowsWithoutHeader(extendedGroups, extendedFile, "SIFRA107",
                                             extended_.errors);
        }
        triggers.reset();
        refresh_.finish({"PARAMETRI", "NAPAKA pri osveževanju PARAMETROV!",
                         page_.cbOsveziParametri ? "Konec preverjanja PARAMETROV "
                                                 : "Konec osveževanja PARAMETROV ",
                         "Konec osveževanju PARAMETROV!"},
                        {&parameters_, &values_, &extended_}, checkOnly_);
    }

  private:
    // Each trigger switched by a statement of its own, an error of each ignored: the refresh
    // runs with whatever state the triggers have. The owner names each installation's own.
    // A parameter an error left half-written is rolled back first: switching a trigger
    // commits what is open.
    void switchTriggers(const std::string& action) {
        refresh_.run().rollBackOpenUnit();
        for (const std::string& trigger : kTriggers) {
            try {
                setSql(app_.quUpdate1, s_, {"ALTER TRIGGER vork." + trigger + " " + action});
                app_.quUpdate1.Execute();
            } catch (const db::DatabaseError&) {
            }
        }
    }

    void statements() {
        setSql(app_.quDyn, s_,
               {"select count(*) vseh from vork.ka007par where class007=:class007 and "
                "attr_007=:attr_007 and stat_007='1'"},
               {{"attr_007", kString}, {"class007", kString}});
        setSql(app_.quTemporary, s_, {"begin :naslednji:=vork.getSequence('KA007PAR'); end;"},
               {{"naslednji", kInteger}});
        setSql(app_.quSQL, s_, {"begin :naslednji:=vork.getSequence('PR107PAR'); end;"},
               {{"naslednji", kInteger}});
        setSql(app_.quUpdate, s_, {"begin :naslednji:=vork.getSequence('PR207EXT'); end;"},
               {{"naslednji", kInteger}});
        setSql(app_.quInsert, s_,
               {"insert into vork.ka007par (SIFRA007, APP__007, CLASS007, ATTR_007, DESC_007, "
                "DEPEN007, PCODE007, DESCL007, STAT_007,USER_IPL,DATUMIPL) ",
                " values(:SIFRA007,:APP__007,:CLASS007,:ATTR_007,:DESC_007,:DEPEN007,:PCODE007,"
                ":DESCL007, '1','QAL',sysdate) "},
               {{"sifra007", kInteger},
                {"class007", kString},
                {"app__007", kString},
                {"attr_007", kString},
                {"desc_007", kString},
                {"depen007", kString},
                {"pcode007", kString},
                {"descl007", kString}});
        setSql(app_.quInsert1, s_,
               {"insert into vork.pr107par (SIFRA007, APP__007, CLASS007, ATTR_007, DEPEN107, "
                "WKSID107, SIFRAX31,",
                "USERDEF1, VAL1_107, TIP__X31, SIFRA107, DATUMIPL, USER_IPL, STAT_107) ",
                "values (:SIFRA007,:APP__007,:CLASS007,:ATTR_007,:DEPEN107,:WKSID107,:SIFRAX31,",
                ":USERDEF1,:VAL1_107,:TIP__X31,:SIFRA107,sysdate,'QAL','1') "},
               {{"sifra007", kInteger},
                {"sifrax31", kInteger},
                {"sifra107", kInteger},
                {"app__007", kString},
                {"class007", kString},
                {"attr_007", kString},
                {"depen107", kString},
                {"wksid107", kString},
                {"userdef1", kString},
                {"val1_107", kString},
                {"tip__x31", kString}});
        setSql(app_.quInsert2, s_,
               {"insert into vork.pr207ext (SIFRA207, VAL1_207, SIFRA107, STAT_207,USER_IPL,"
                "DATUMIPL)",
                "   values(:SIFRA207,:VAL1_207,:SIFRA107,'1','QAL',sysdate)"},
               {{"sifra207", kInteger}, {"val1_207", kString}, {"sifra107", kString}});
    }

    // True when every parameter row was read.
    bool parameterLoop(const DbfFields& parameterDbf, const DbfFields& valueDbf,
                       const DbfFields& extendedDbf, DetailGroups& valueGroups,
                       DetailGroups& extendedGroups) {
        dbf::TXBase& table = app_.taDBF;
        const long long total = table.RecordCount();
        for (table.GotoBOF(); !table.Eof() && refresh_.goOn(); table.GotoNext()) {
            parameters_.read.add();
            app_.port().progress("KA007PAR", parameters_.read.value(), total);
            refresh_.processEvents();
            const std::string attribute = parameterDbf.text("ATTR_007");
            const std::string parameterClass = parameterDbf.text("CLASS007");
            db::TOracleDataSet& lookup = app_.quDyn;
            lookup.Close();
            lookup.SetVariable("attr_007", attribute);
            lookup.SetVariable("class007", parameterClass);
            lookup.Open();
            const std::int64_t found = lookup.FieldByName("vseh").AsInteger();
            lookup.Close();
            const std::vector<std::uint32_t>& valueRecords =
                valueGroups.poisciSkupino(parameterDbf.text("SIFRA007"));
            if (found > 0) {
                // Left alone: its values and their extended values are not wanted either.
                for (const std::uint32_t record : valueRecords) {
                    app_.taDBF2.GotoRecord(record);
                    extendedGroups.poisciSkupino(valueDbf.text("SIFRA107"));
                }
                continue;
            }
            newParameter(parameterDbf, valueDbf, extendedDbf, valueRecords, extendedGroups,
                         attribute + "  " + parameterClass);
        }
        return table.Eof();
    }

    // The parameter, its values and their first extended values, written in one transaction
    // (in a check: bound, not written), then counted, listed or refused together.
    void newParameter(const DbfFields& parameterDbf, const DbfFields& valueDbf,
                      const DbfFields& extendedDbf, const std::vector<std::uint32_t>& valueRecords,
                      DetailGroups& extendedGroups, const std::string& shown) {
        std::vector<PendingRow> rows;
        failed_ = false;
        rows.push_back({&parameters_, shown, "007", true, {}, {}});
        std::int64_t parameterId = 0;
        {
            db::TOracleQuery& insert = app_.quInsert;
            insert.SetVariable("attr_007", parameterDbf.text("ATTR_007"));
            insert.SetVariable("class007", parameterDbf.text("CLASS007"));
            for (const std::string& name : kParameterText) {
                insert.SetVariable(name, parameterDbf.text(name));
            }
            parameterId = drawAndWrite(app_.quTemporary, insert, "sifra007", rows.back(),
                                       parameterDbf);
        }
        for (const std::uint32_t record : valueRecords) {
            app_.taDBF2.GotoRecord(record);
            values_.read.add();
            rows.push_back({&values_,
                            valueDbf.text("ATTR_007") + "  " + valueDbf.text("VAL1_107"), "107", true, {}, {}});
            const std::string valueKey = valueDbf.text("SIFRA107");
            const std::vector<std::uint32_t>& extendedRecords =
                extendedGroups.poisciSkupino(valueKey);
            std::int64_t valueId = 0;
            try {
                wholeNumber(valueKey, valueDbf.place("SIFRA107", valueKey));
                db::TOracleQuery& insert = app_.quInsert1;
                for (const std::string& name : kValueText) {
                    insert.SetVariable(name, valueDbf.text(name));
                }
                valueDbf.nastaviIzDBF(insert, "SIFRAX31");
                insert.SetVariable("sifra007", parameterId);
                valueId = drawAndWrite(app_.quSQL, insert, "sifra107", rows.back(), valueDbf);
            } catch (const ZutError& e) {
                fail(rows.back(), e.what(), prefix_ + e.what());
            }
            // Only the value's first extended value is carried: a value has one.
            if (extendedRecords.empty()) {
                continue;
            }
            app_.taDBF3.GotoRecord(extendedRecords.front());
            extended_.read.add();
            rows.push_back({&extended_, valueKey, "207", false, {}, {}});
            db::TOracleQuery& insert = app_.quInsert2;
            insert.SetVariable("val1_207", extendedDbf.text("VAL1_207"));
            insert.SetVariable("sifra107", std::to_string(valueId));
            drawAndWrite(app_.quUpdate, insert, "sifra207", rows.back(), extendedDbf);
        }
        if (!checkOnly_) {
            refresh_.run().endUnit(!failed_);
        }
        settle(rows);
    }

    // Draws the row's id and runs its insert, unless a check or an earlier row of the
    // parameter failed. The id drawn (0 when none).
    std::int64_t drawAndWrite(db::TOracleQuery& sequence, db::TOracleQuery& insert,
                              const std::string& idVariable, PendingRow& row,
                              const DbfFields& dbf) {
        if (checkOnly_ || failed_) {
            return 0;
        }
        if (const auto error = refresh_.run().executeInUnit(sequence)) {
            fail(row, withPlace(*error, dbf.place()), prefix_ + *error);
            return 0;
        }
        const std::int64_t id = db::valueAsInteger(sequence.GetVariable("naslednji"));
        insert.SetVariable(idVariable, id);
        if (const auto error = refresh_.run().executeInUnit(insert)) {
            fail(row, withPlace(*error, dbf.place()), prefix_ + *error);
            return 0;
        }
        return id;
    }

    void fail(PendingRow& row, const std::string& reason, const std::string& question) {
        if (failed_) {
            return;
        }
        failed_ = true;
        row.reason = reason;
        row.question = question;
    }

    // The rows of a parameter counted: as new when it arrived (or, in a check, was found
    // acceptable), as errors otherwise.
    void settle(const std::vector<PendingRow>& rows) {
        for (const PendingRow& row : rows) {
            if (!failed_) {
                row.table->novih.add();
                if (row.listed) {
                    refresh_.run().report("NOVO(" + row.code + "): " + row.shown);
                }
                continue;
            }
            const std::string line = "NAPAKA(" + row.code + "): " + row.shown + "  ";
            if (!row.reason.empty()) {
                refresh_.refuse(row.table->errors, line + row.reason, row.question);
            } else {
                refresh_.refuse(row.table->errors, line + kNotWritten, {},
                                app::DialogType::Warning, false);
            }
        }
    }

    app::ZutApp& app_;
    app::RunState& s_;
    app::ParametersRefreshPageState& page_;
    FamilyRefresh refresh_;
    TableCounters parameters_;
    TableCounters values_;
    TableCounters extended_;
    const std::string prefix_;
    bool checkOnly_ = false;
    bool failed_ = false;
};

}  // namespace

void osveziParametre(app::ZutApp& app) { ParametersRefresh(app).run(); }

}  // namespace zut::families
