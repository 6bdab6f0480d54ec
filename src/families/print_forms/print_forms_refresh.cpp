// osveziObrazce: the forms of KA900REP.DBF, each found in the target by its description, and
// after each form its fields (KA901RAT.DBF, by the form and their order number) and its fixed
// texts (KA902RPR.DBF, by the form and their description). New forms and texts take the
// target's highest id plus one, counted on in the run; new fields take the sequence's id.
//
// A form is found whatever its status and made active again: inserting it anew would be refused
// by its key. The fields and texts of a new form are new: the source's form id names another
// form, or none, in the target. A form the target refuses takes its fields and texts with it,
// each told, so none of them is written under an id that names no form. A row is counted as
// new or changed only once it is written (or, in a check, once its values were found
// acceptable); a refused row is counted as an error and leaves a line in the result file.
#include "db/value_text.h"
#include "families/dbf_fields.h"
#include "families/detail_groups.h"
#include "families/family_refresh.h"
#include "families/family_sql.h"
#include "families/print_forms/print_forms.h"
#include "general/value_binding.h"

namespace zut::families {
namespace {

using Variables = std::vector<std::pair<std::string, int>>;

// The columns of each table taken from the DBF field of the same name: bound to the variable
// of that name, and compared with the target's column, in this order.
const Variables kFormValues = {
    {"LEFT_900", kInteger}, {"TOP_900", kInteger},  {"RELX_900", kInteger},
    {"RELY_900", kInteger}, {"SIFRAX03", kInteger}, {"CODE_900", kString},
    {"CLASS900", kString},  {"NAME_900", kString},  {"ACTIV900", kString},
    {"NAME2900", kString},  {"PARAM900", kString}};
// Neither ORDIN901 nor SIFRA901 is in this list. The order number is the lookup key, so the insert
// binds it apart and the update never changes it. SIFRA900 is always bound from the form's target
// id, never from the DBF.
const Variables kFieldValues = {
    {"TYPE_901", kString}, {"AXISX901", kInteger}, {"AXISY901", kInteger},
    {"LENG_901", kInteger}, {"PICT_901", kString}, {"FONT_901", kString},
    {"COND_901", kString}, {"DEFLT901", kString},  {"DESC_901", kString},
    {"INFO901", kString},  {"RATID901", kString}};
// DESC_902 is left out because it identifies a text within its form: the insert binds it apart
// from these, and the update never changes it.
const Variables kTextValues = {{"INIT_902", kString},
                               {"LEFT_902", kInteger},
                               {"TOP__902", kInteger},
                               {"RELX_902", kInteger},
                               {"RELY_902", kInteger}};

// Used as the reason for every field and text row whose form ended refused; those rows are refused
// with `ask` false, so no question is raised for them.
const std::string kFormNotWritten = "obrazec ni zapisan v ciljno bazo";

// setSql declares only the key variables it is given; this adds the value columns, so it must
// follow setSql on the same statement before bindValues can set them.
void declare(db::TOracleStatement& statement, const Variables& values) {
    for (const auto& [name, type] : values) {
        statement.DeclareVariable(name, type);
    }
}

// nastaviIzDBF for the integers, the text as read for the rest. ZutError (DamagedInput) for a
// value its variable cannot take.
void bindValues(db::TOracleStatement& statement, const DbfFields& dbf, const Variables& values) {
    // Every variable in the list is set again for each row. A row refused part way through binding
    // never reaches a write, and the next row overwrites whatever it left bound.
    for (const auto& [name, type] : values) {
        if (type == kInteger) {
            dbf.nastaviIzDBF(statement, name);
        } else {
            statement.SetVariable(name, dbf.text(name));
        }
    }
}

// Whether the target row the lookup stands on differs from the DBF row: an inactive row always
// does, since writing it makes it active again.
bool differs(const db::TOracleDataSet& lookup, const std::string& status, const DbfFields& dbf,
             const Variables& values) {
    // Both sides are compared as text, so equal values count as unchanged only when the target's
    // AsString and the DBF's text give the same characters.
    if (lookup.FieldByName(status).AsString() != "1") {
        return true;
    }
    // The first column that differs decides; the rest are not looked at.
    for (const auto& [name, type] : values) {
        if (lookup.FieldByName(name).AsString() != dbf.text(name)) {
            return true;
        }
    }
    return false;
}

// What became of a form row, for its fields and texts.
struct Form {
    // Starting as Refused means any early return from formRow or newForm before the kind is set
    // leaves the form refused, and its fields and texts are refused with it.
    enum class Kind { Found, New, Refused };
    Kind kind = Kind::Refused;
    // In a check a new form keeps 0. That is harmless, because newField and newText bind no ids in
    // a check.
    std::int64_t writeId = 0;  // W: the target's id; a new form's id (none in a check)
    // Set first to the DBF key text, then to the key's parsed value, and for a found form to the
    // target id.
    std::string shownId;       // V: the id the result lines show
};

// Created anew by each osveziObrazce call, so the counters and the id counters start from zero on
// every run.
class PrintFormsRefresh {
  public:
    // The callback captures page_, which is declared before refresh_ and so is already set when
    // refresh_ is built; reordering those members would capture an unset reference.
    explicit PrintFormsRefresh(app::ZutApp& app)
        : app_(app),
          s_(app.state()),
          page_(app.pages().tabOsveziOBR),
          refresh_(app,
                   [&page = page_] {
                       // The reverse of the first two steps of run: the start button is enabled
                       // again and the other is disabled.
                       page.btOsveziOBREnabled = true;
                       page.btPrekiniObrEnabled = false;
                   }),
          forms_("KA900REP", page_.edSt900, page_.edIns900, page_.edUp900, page_.edErr900),
          fields_("KA901RAT", page_.edSt901, page_.edIns901, page_.edUp901, page_.edErr901),
          texts_("KA902RPR", page_.edSt902, page_.edIns902, page_.edUp902, page_.edErr902),
          prefix_("NAPAKA " + s_.p_crlf) {}

    void run() {
        page_.btOsveziOBREnabled = false;
        page_.btPrekiniObrEnabled = true;
        // Read once, so every row of the run is handled in the same mode.
        checkOnly_ = page_.cbOBRsamoPreverjanje;
        const FamilyFile fieldFile{&app_.taDBF2, "KA901RAT"};
        const FamilyFile textFile{&app_.taDBF3, "KA902RPR"};
        // When start fails, run returns without finish and no row is read.
        if (!refresh_.start(page_.edPotOBR, "OBR", "OBRAZCI (KA900REP,KA901RAT,KA902RPR)",
                            {{&app_.taDBF, "KA900REP"}, fieldFile, textFile},
                            {"OBR", {&forms_, &fields_, &texts_}, checkOnly_})) {
            return;
        }
        // Each name the code later asks these objects for (keys, POPRAVI and the value lists)
        // appears in its list.
        const DbfFields formDbf(
            app_.taDBF, {"POPRAVI", "SIFRA900", "DESC_900", "LEFT_900", "TOP_900", "RELX_900",
                         "RELY_900", "SIFRAX03", "CODE_900", "CLASS900", "NAME_900", "ACTIV900",
                         "NAME2900", "PARAM900"});
        const DbfFields fieldDbf(
            app_.taDBF2, {"POPRAVI", "SIFRA900", "SIFRA901", "TYPE_901", "AXISX901", "AXISY901",
                          "LENG_901", "PICT_901", "FONT_901", "COND_901", "ORDIN901", "DEFLT901",
                          "INFO901", "DESC_901", "RATID901"});
        const DbfFields textDbf(app_.taDBF3, {"POPRAVI", "SIFRA900", "SIFRA902", "DESC_902",
                                              "INIT_902", "LEFT_902", "TOP__902", "RELX_902",
                                              "RELY_902"});
        // The detail rows are grouped by their form key, so each form row can reach its own fields
        // and texts by record number without scanning the detail files.
        DetailGroups fieldGroups(app_.taDBF2, "SIFRA900");
        DetailGroups textGroups(app_.taDBF3, "SIFRA900");
        // Must come before formLoop: the loop relies on the prepared statements and, outside a
        // check, on the highest ids read here.
        statements();
        // After an interrupted loop, reportRowsWithoutHeader is skipped for both detail files.
        if (formLoop(formDbf, fieldDbf, textDbf, fieldGroups, textGroups)) {
            refresh_.reportRowsWithoutHeader(fieldGroups, fieldFile, "SIFRA900", fields_.errors);
            refresh_.reportRowsWithoutHeader(textGroups, textFile, "SIFRA900", texts_.errors);
        }
        // Reached whenever start succeeded, interrupted or not, with all three tables' counters.
        refresh_.finish({"OBR", "NAPAKA pri osveževanju OBRAZCEV!",
                         page_.cbOBRsamoPreverjanje ? "Konec preverjanja OBRAZCEV "
                                                    : "Konec osveževanja OBRAZCEV ",
                         "Konec osveževanju OBRAZCEV!"},
                        {&forms_, &fields_, &texts_}, checkOnly_);
    }

  private:
    void statements() {
        // Found whatever its status, the active one first.
        setSql(app_.quDyn, s_,
               {"select * from vork.ka900rep where desc_900=:desc_900 order by stat_900 desc"},
               {{"desc_900", kString}});
        // The status is written as '1'. The key variables are declared here; the value columns are
        // added by the declare call that follows.
        setSql(app_.quInsert, s_,
               {"insert into vork.ka900rep (sifra900,desc_900,left_900,top_900,relx_900,"
                "rely_900,stat_900,SIFRAX03,CODE_900,CLASS900,NAME_900,ACTIV900,NAME2900,"
                "PARAM900) ",
                " values(:sifra900,:desc_900,:left_900,:top_900,:relx_900,:rely_900,'1',"
                ":SIFRAX03,:CODE_900,:CLASS900,:NAME_900,:ACTIV900,:NAME2900,:PARAM900) "},
               {{"sifra900", kInteger}, {"desc_900", kString}});
        declare(app_.quInsert, kFormValues);
        // Matched by id alone and writes stat_900='1', so a found inactive form is made active
        // again; its description, the lookup key, stays as it is.
        setSql(app_.quUpdate, s_,
               {"update vork.ka900rep set left_900=:left_900,",
                " top_900=:top_900,relx_900=:relx_900,rely_900=:rely_900,",
                " SIFRAX03=:SIFRAX03,CODE_900=:CODE_900,CLASS900=:CLASS900,NAME_900=:NAME_900,"
                "ACTIV900=:ACTIV900,NAME2900=:NAME2900,PARAM900=:PARAM900,stat_900='1'",
                " where sifra900=:sifra900"},
               {{"sifra900", kInteger}});
        declare(app_.quUpdate, kFormValues);

        // A field is identified within its form by its order number, not by the DBF's SIFRA901.
        setSql(app_.quDyn2, s_,
               {"select * from vork.ka901rat where sifra900=:sifra900 and ordin901=:ordin901 "
                "order by stat_901 desc"},
               {{"sifra900", kInteger}, {"ordin901", kInteger}});
        // Executed once per new field outside a check, each time yielding the next id in
        // :naslednji.
        setSql(app_.quTemporary, s_, {"begin :naslednji:=vork.getSequence('KA901RAT'); end;"},
               {{"naslednji", kInteger}});
        // The order number is bound separately from kFieldValues, since it is also the lookup key.
        setSql(app_.quInsert1, s_,
               {"insert into vork.ka901rat (sifra900,sifra901,desc_901,type_901,axisx901,"
                "axisy901,",
                "leng_901,pict_901,font_901,cond_901,ordin901,stat_901,deflt901,info901,"
                "ratid901) ",
                "values (:sifra900,:sifra901,:desc_901,:type_901,:axisx901,:axisy901,",
                ":leng_901,:pict_901,:font_901,:cond_901,:ordin901,'1',:deflt901,:info901,"
                ":ratid901) "},
               {{"sifra900", kInteger}, {"sifra901", kInteger}, {"ordin901", kInteger}});
        declare(app_.quInsert1, kFieldValues);
        // Matched by form id and the target's field id; the order number is not changed.
        setSql(app_.quUpdate1, s_,
               {"update vork.ka901rat set type_901=:type_901,axisx901=:axisx901,"
                "axisy901=:axisy901,",
                " leng_901=:leng_901,pict_901=:pict_901,font_901=:font_901,cond_901=:cond_901,",
                " deflt901=:deflt901,info901=:info901,desc_901=:desc_901 ,ratid901=:ratid901,"
                "stat_901='1'",
                " where sifra900=:sifra900 and  sifra901=:sifra901"},
               {{"sifra900", kInteger}, {"sifra901", kInteger}});
        declare(app_.quUpdate1, kFieldValues);

        setSql(app_.quDyn3, s_,
               {"select * from vork.ka902rpr where sifra900=:sifra900 and desc_902=:desc_902 "
                "order by stat_902 desc"},
               {{"sifra900", kInteger}, {"desc_902", kString}});
        // Also stamps the row with sysdate and a fixed user text, which the update does not touch.
        setSql(app_.quInsert2, s_,
               {"insert into vork.ka902rpr (sifra902,sifra900,desc_902,init_902,left_902,"
                "top__902,",
                "  relx_902,rely_902,stat_902,datumipl,user_ipl) ",
                "   values(:sifra902,:sifra900,:desc_902,:init_902,:left_902,:top__902,",
                "    :relx_902,:rely_902,'1',sysdate,'QAL') "},
               {{"sifra902", kInteger}, {"sifra900", kInteger}, {"desc_902", kString}});
        declare(app_.quInsert2, kTextValues);
        // Matched by form id and the target's text id; the description is not changed.
        setSql(app_.quUpdate2, s_,
               {"update vork.ka902rpr set init_902=:init_902,left_902=:left_902,",
                " top__902=:top__902,relx_902=:relx_902,rely_902=:rely_902,stat_902='1' ",
                " where sifra900=:sifra900 and sifra902=:sifra902"},
               {{"sifra900", kInteger}, {"sifra902", kInteger}});
        declare(app_.quUpdate2, kTextValues);

        // The highest ids, read once: new forms and texts count on from them. A check draws
        // no id.
        if (!checkOnly_) {
            // For example, with a highest form id of 57, new forms in this run get 58, 59 and so
            // on; an empty table gives 0, so the first new form gets 1.
            lastFormId_ = highest("select max(sifra900)zadnja from vork.ka900rep");
            lastTextId_ = highest("select max(sifra902)zadnja from vork.ka902rpr");
        }
    }

    // Uses its own statement, quDyn4, so the prepared lookups are left alone. A max query always
    // returns one row, so the Open is never empty.
    std::int64_t highest(const std::string& sql) {
        db::TOracleDataSet& query = app_.quDyn4;
        setSql(query, s_, {sql});
        query.Open();
        const std::int64_t id = query.FieldByName("zadnja").AsInteger();  // NULL: 0
        query.Close();
        return id;
    }

    // True when every form row was read.
    bool formLoop(const DbfFields& formDbf, const DbfFields& fieldDbf, const DbfFields& textDbf,
                  DetailGroups& fieldGroups, DetailGroups& textGroups) {
        dbf::TXBase& table = app_.taDBF;
        const long long total = table.RecordCount();
        // goOn is checked before each form row. Stopping leaves Eof false, which is what the
        // return value reports.
        for (table.GotoBOF(); !table.Eof() && refresh_.goOn(); table.GotoNext()) {
            forms_.read.add();
            app_.port().progress("KA900REP", forms_.read.value(), total);
            // Lets the application handle pending events between form rows.
            refresh_.processEvents();
            // Each form's fields and texts are handled right after it, so they see its outcome and
            // target id.
            const Form form = formRow(formDbf);
            // The form's group, found by the key as the form row holds it.
            const std::string key = formDbf.text("SIFRA900");
            for (const std::uint32_t record : fieldGroups.poisciSkupino(key)) {
                // fieldDbf reads the current record of taDBF2, so moving the table is how the row
                // is chosen.
                app_.taDBF2.GotoRecord(record);
                fields_.read.add();
                fieldRow(form, fieldDbf);
            }
            for (const std::uint32_t record : textGroups.poisciSkupino(key)) {
                app_.taDBF3.GotoRecord(record);
                texts_.read.add();
                textRow(form, textDbf);
            }
        }
        // Only a completed pass ends at Eof.
        return table.Eof();
    }

    // --- Forms --------------------------------------------------------------------------------
    Form formRow(const DbfFields& dbf) {
        // The key only identifies the DBF group and must parse as a whole number; the target id
        // comes from the lookup or the counter, never from this key.
        const std::string key = dbf.text("SIFRA900");
        const std::string description = dbf.text("DESC_900");
        const std::string line = "NAPAKA(900): " + description;
        Form form;
        form.shownId = key;
        try {
            form.shownId = std::to_string(wholeNumber(key, dbf.place("SIFRA900", key)));
        } catch (const ZutError& e) {
            refuse(forms_, line, e.what());
            return form;
        }
        // In the target the description identifies the form, so two DBF forms with the same
        // description land on the same target row.
        db::TOracleDataSet& lookup = app_.quDyn;
        lookup.Close();
        lookup.SetVariable("desc_900", description);
        lookup.Open();
        if (lookup.Eof()) {
            lookup.Close();
            return newForm(dbf, description, form);
        }
        form.kind = Form::Kind::Found;
        // The statement lists the active row first, so with several rows per description the
        // active one is taken.
        form.writeId = lookup.FieldByName("SIFRA900").AsInteger();
        form.shownId = std::to_string(form.writeId);
        const bool changed = differs(lookup, "STAT_900", dbf, kFormValues);
        lookup.Close();
        // An unchanged form is left as Found without being counted, and its fields and texts are
        // still processed.
        if (!changed) {
            return form;
        }
        // Only rows marked "*" are written; a differing row without the mark is still counted and
        // reported as changed, with nothing written.
        if (dbf.text("POPRAVI") == "*") {
            db::TOracleQuery& update = app_.quUpdate;
            try {
                bindValues(update, dbf, kFormValues);
            } catch (const ZutError& e) {
                refuse(forms_, line, e.what());
                return form;
            }
            update.SetVariable("sifra900", form.writeId);
            // In a check the bound values are the test. A refused update still returns the form as
            // Found, since its id exists in the target.
            if (!checkOnly_ && !write(update, forms_, line, dbf, prefix_)) {
                return form;
            }
        }
        forms_.changed.add();
        refresh_.run().report("POPR(900): " + form.shownId);
        return form;
    }

    // form arrives with kind Refused and the parsed key as shownId, so an early return refuses the
    // detail rows.
    Form newForm(const DbfFields& dbf, const std::string& description, Form form) {
        const std::string line = "NAPAKA(900): " + description;
        db::TOracleQuery& insert = app_.quInsert;
        try {
            insert.SetVariable("desc_900", description);
            bindValues(insert, dbf, kFormValues);
        } catch (const ZutError& e) {
            refuse(forms_, line, e.what());
            return form;
        }
        if (!checkOnly_) {
            // The id is taken before the write, so a refused insert still uses it up. With the
            // highest id at 57 and the first insert refused, the next new form gets 59.
            form.writeId = ++lastFormId_;
            insert.SetVariable("sifra900", form.writeId);
            if (!write(insert, forms_, line, dbf, prefix_)) {
                return form;
            }
        }
        form.kind = Form::Kind::New;
        forms_.novih.add();
        // The reported name is cut to its first 20 characters.
        refresh_.run().report("NOVO(900): " + general::firstCharacters(description, 20));
        return form;
    }

    // --- Fields -------------------------------------------------------------------------------
    void fieldRow(const Form& form, const DbfFields& dbf) {
        const std::string ordinText = dbf.text("ORDIN901");
        // Refused before the order number is parsed, so the line shows the DBF text as it is.
        if (form.kind == Form::Kind::Refused) {
            refuse(fields_, "NAPAKA(901): " + form.shownId + "  " + ordinText, kFormNotWritten,
                   false);
            return;
        }
        std::int64_t ordin = 0;
        try {
            ordin = wholeNumber(ordinText, dbf.place("ORDIN901", ordinText));
        } catch (const ZutError& e) {
            refuse(fields_, "NAPAKA(901): " + form.shownId + "  " + ordinText, e.what());
            return;
        }
        const std::string shown = form.shownId + "  " + std::to_string(ordin);
        // A new form's fields are inserted without a lookup.
        if (form.kind == Form::Kind::New) {
            newField(form, dbf, ordin, shown);
            return;
        }
        db::TOracleDataSet& lookup = app_.quDyn2;
        lookup.Close();
        lookup.SetVariable("sifra900", form.writeId);
        lookup.SetVariable("ordin901", ordin);
        lookup.Open();
        // A found form without this order number gets the field as new.
        if (lookup.Eof()) {
            lookup.Close();
            newField(form, dbf, ordin, shown);
            return;
        }
        const std::int64_t fieldId = lookup.FieldByName("SIFRA901").AsInteger();
        const bool changed = differs(lookup, "STAT_901", dbf, kFieldValues);
        lookup.Close();
        if (!changed) {
            return;
        }
        // As with forms, only a "*" row is written, but any differing row is counted as changed.
        if (dbf.text("POPRAVI") == "*") {
            db::TOracleQuery& update = app_.quUpdate1;
            try {
                bindValues(update, dbf, kFieldValues);
            } catch (const ZutError& e) {
                refuse(fields_, "NAPAKA(901): " + shown, e.what());
                return;
            }
            update.SetVariable("sifra900", form.writeId);
            update.SetVariable("sifra901", fieldId);
            // The question carries both target ids, which the shared prefix alone would not show.
            if (!checkOnly_ && !write(update, fields_, "NAPAKA(901): " + shown, dbf,
                       fieldQuestion(form, fieldId))) {
                return;
            }
        }
        fields_.changed.add();
        // The report shows the DBF's SIFRA901, not the target's field id.
        refresh_.run().report("POPR(901): " + form.shownId + "  " + dbf.text("SIFRA901"));
    }

    void newField(const Form& form, const DbfFields& dbf, std::int64_t ordin,
                  const std::string& shown) {
        db::TOracleQuery& insert = app_.quInsert1;
        try {
            bindValues(insert, dbf, kFieldValues);
        } catch (const ZutError& e) {
            refuse(fields_, "NAPAKA(901): " + shown, e.what());
            return;
        }
        // The sequence is drawn only after binding succeeded and only outside a check. A check
        // draws none; a refused insert uses one up.
        if (!checkOnly_) {
            app_.quTemporary.Execute();
            const std::int64_t fieldId =
                db::valueAsInteger(app_.quTemporary.GetVariable("naslednji"));
            insert.SetVariable("sifra900", form.writeId);
            insert.SetVariable("sifra901", fieldId);
            insert.SetVariable("ordin901", ordin);
            if (!write(insert, fields_, "NAPAKA(901): " + shown, dbf,
                       fieldQuestion(form, fieldId))) {
                return;
            }
        }
        fields_.novih.add();
        refresh_.run().report("NOVO(901): " + shown);
    }

    // For example, form 58 and field 1203 give the prefix, then "   900: 58    901: 1203", then
    // two line breaks.
    std::string fieldQuestion(const Form& form, std::int64_t fieldId) const {
        return prefix_ + "   900: " + std::to_string(form.writeId) +
               "    901: " + std::to_string(fieldId) + s_.p_crlf + s_.p_crlf;
    }

    // --- Texts --------------------------------------------------------------------------------
    void textRow(const Form& form, const DbfFields& dbf) {
        const std::string description = dbf.text("DESC_902");
        const std::string shown = form.shownId + "  " + description;
        const std::string line = "NAPAKA(902): " + shown;
        if (form.kind == Form::Kind::Refused) {
            refuse(texts_, line, kFormNotWritten, false);
            return;
        }
        // Like fields, a new form's texts skip the lookup.
        if (form.kind == Form::Kind::New) {
            newText(form, dbf, description, shown);
            return;
        }
        db::TOracleDataSet& lookup = app_.quDyn3;
        lookup.Close();
        lookup.SetVariable("sifra900", form.writeId);
        lookup.SetVariable("desc_902", description);
        lookup.Open();
        if (lookup.Eof()) {
            lookup.Close();
            newText(form, dbf, description, shown);
            return;
        }
        const std::int64_t textId = lookup.FieldByName("SIFRA902").AsInteger();
        const bool changed = differs(lookup, "STAT_902", dbf, kTextValues);
        lookup.Close();
        if (!changed) {
            return;
        }
        // Only "*" rows are written; other differing rows are counted as changed all the same.
        if (dbf.text("POPRAVI") == "*") {
            db::TOracleQuery& update = app_.quUpdate2;
            try {
                bindValues(update, dbf, kTextValues);
            } catch (const ZutError& e) {
                refuse(texts_, line, e.what());
                return;
            }
            update.SetVariable("sifra900", form.writeId);
            update.SetVariable("sifra902", textId);
            if (!checkOnly_ && !write(update, texts_, line, dbf, prefix_)) {
                return;
            }
        }
        texts_.changed.add();
        // The report shows the DBF's SIFRA902, not the target's text id.
        refresh_.run().report("POPR(902): " + form.shownId + "  " + dbf.text("SIFRA902"));
    }

    void newText(const Form& form, const DbfFields& dbf, const std::string& description,
                 const std::string& shown) {
        const std::string line = "NAPAKA(902): " + shown;
        db::TOracleQuery& insert = app_.quInsert2;
        try {
            insert.SetVariable("desc_902", description);
            bindValues(insert, dbf, kTextValues);
        } catch (const ZutError& e) {
            refuse(texts_, line, e.what());
            return;
        }
        if (!checkOnly_) {
            // As with forms, the id is taken before the write and is used up even when the insert
            // is refused.
            insert.SetVariable("sifra902", ++lastTextId_);
            insert.SetVariable("sifra900", form.writeId);
            if (!write(insert, texts_, line, dbf, prefix_)) {
                return;
            }
        }
        texts_.novih.add();
        refresh_.run().report("NOVO(902): " + shown);
    }

    // --- Writing and refusing -----------------------------------------------------------------
    // Runs and commits the statement; false when the database refused it (the row refused:
    // counted, its line, and the question `question` + the database's text).
    bool write(db::TOracleQuery& statement, TableCounters& table, const std::string& line,
               const DbfFields& dbf, const std::string& question) {
        // Each row is committed on its own, so rows written before a refused one stay written.
        const auto error = refresh_.run().executeAndCommit(statement);
        if (!error) {
            return true;
        }
        // The result line gets the database text with the DBF place; the question gets the prefix
        // text plus the raw database text.
        const std::string reason = withPlace(*error, dbf.place());
        refresh_.refuse(table.errors, line + "  " + reason, question + *error);
        return false;
    }

    // A row refused before any statement ran: counted, its line, and (when `ask`) the question.
    void refuse(TableCounters& table, const std::string& line, const std::string& reason,
                bool ask = true) {
        // Shown as a warning; with `ask` false the row is only counted and written to the result
        // file.
        refresh_.refuse(table.errors, line + "  " + reason, prefix_ + reason,
                        app::DialogType::Warning, ask);
    }

    app::ZutApp& app_;
    app::RunState& s_;
    app::PrintFormsRefreshPageState& page_;
    FamilyRefresh refresh_;
    // Each table's counters count rows read, new, changed and refused; run hands all three to
    // start and finish.
    TableCounters forms_;
    TableCounters fields_;
    TableCounters texts_;
    // "NAPAKA " plus a line break, the start of every question raised for a row.
    const std::string prefix_;
    bool checkOnly_ = false;
    // Filled by statements() outside a check and raised by one for each new form or text, whether
    // its insert succeeds or not.
    std::int64_t lastFormId_ = 0;
    std::int64_t lastTextId_ = 0;
};

}  // namespace

// A fresh object per call keeps counters, ids and checkOnly_ from carrying over between runs.
void osveziObrazce(app::ZutApp& app) { PrintFormsRefresh(app).run(); }

}  // namespace zut::families
