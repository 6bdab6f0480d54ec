// pripraviObrazce: the active forms the filter names, each with its active fields and fixed
// texts, into KA900REP.DBF, KA901RAT.DBF and KA902RPR.DBF of the save directory. The detail rows
// stand grouped by their form, in the order of the forms.
#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "families/print_forms/print_forms.h"
#include "transfer/counter.h"

namespace zut::families {
namespace {

const std::vector<std::string> kFormFields = {
    "SIFRA900", "DESC_900", "LEFT_900", "TOP_900",  "RELX_900", "RELY_900", "SIFRAX03",
    "CODE_900", "CLASS900", "NAME_900", "ACTIV900", "NAME2900", "PARAM900"};
const std::vector<std::string> kFieldFields = {
    "SIFRA900", "SIFRA901", "TYPE_901", "AXISX901", "AXISY901", "LENG_901", "PICT_901",
    "FONT_901", "COND_901", "ORDIN901", "DEFLT901", "INFO901",  "DESC_901", "RATID901"};
const std::vector<std::string> kTextFields = {"SIFRA900", "SIFRA902", "DESC_902", "INIT_902",
                                              "LEFT_902", "TOP__902", "RELX_902", "RELY_902"};

// "sifra900 in (40,41) and " for a list of form ids; empty for "%" or no filter. Every item
// must be a whole number, so the list cannot carry anything else into the SQL text.
std::string formCondition(const std::string& filter) {
    const std::vector<std::string> ids = idList(filter);
    if (ids.empty()) {
        return {};
    }
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    return "sifra900 in (" + joined + ") and ";
}

}  // namespace

void pripraviObrazce(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::PrintFormsPreparationPageState& page = app.pages().tabPripravaObr;
    page.ed900PrObr.clear();
    page.ed901PrObr.clear();
    page.ed902PrObr.clear();
    const std::string condition = formCondition(page.edFilterObr);

    // The forms are read before the files are made anew: a filter the database refuses leaves
    // the last package as it was.
    db::TOracleDataSet& forms = app.quDyn3;
    setSql(forms, s,
           {"select * from vork.ka900rep where " + condition + "stat_900='1' order by sifra900"});
    forms.Open();
    db::TOracleDataSet& fields = app.quDyn4;
    setSql(fields, s,
           {"select * from vork.ka901rat where sifra900=:sifra900 and stat_901='1' order by "
            "sifra901"},
           {{"sifra900", kInteger}});
    db::TOracleDataSet& texts = app.quDyn5;
    setSql(texts, s,
           {"select * from vork.ka902rpr where sifra900=:sifra900 and stat_902='1' order by "
            "sifra902"},
           {{"sifra900", kInteger}});

    page.btPripraviObrEnabled = false;
    FamilyPreparation preparation(app, [&page] { page.btPripraviObrEnabled = true; });
    preparation.recordFilter(page.edFilterObr);
    if (!preparation.createFiles(
            {{&app.taDBF, "KA900REP"}, {&app.taDBF2, "KA901RAT"}, {&app.taDBF3, "KA902RPR"}})) {
        return;
    }
    app.port().processEvents();
    transfer::Counter formCount(page.ed900PrObr);
    transfer::Counter fieldCount(page.ed901PrObr);
    transfer::Counter textCount(page.ed902PrObr);
    // A form's details, each query run with the form's id.
    const auto details = [&](db::TOracleDataSet& query, dbf::TXBase& table,
                             const std::vector<std::string>& written, transfer::Counter& count,
                             std::int64_t formId) {
        query.Close();
        query.SetVariable("sifra900", formId);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            preparation.writeRow(table, query, written);
            count.add();
        }
        query.Close();
    };
    for (; !forms.Eof(); forms.Next()) {
        formCount.add();
        preparation.writeRow(app.taDBF, forms, kFormFields);
        const std::int64_t formId = forms.FieldByName("SIFRA900").AsInteger();
        details(fields, app.taDBF2, kFieldFields, fieldCount, formId);
        details(texts, app.taDBF3, kTextFields, textCount, formId);
        app.port().progress("KA900REP", formCount.value(), 0);
        app.port().processEvents();
    }
    forms.Close();
    preparation.finish();
}

}  // namespace zut::families
