// pripraviParametre: the active parameters the filters choose, each with its active values and
// their active extended values, into KA007PAR.DBF, PR107PAR.DBF and PR207EXT.DBF of the save
// directory. The values stand grouped by their parameter, in the order of the parameters, and
// the extended values grouped by their value, in the order of the values.
#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "families/parameters/parameters.h"
#include "transfer/counter.h"

namespace zut::families {
namespace {

const std::vector<std::string> kParameterFields = {
    "ATTR_007", "SIFRA007", "APP__007", "CLASS007", "DESC_007",
    "DEPEN007", "PCODE007", "DESCL007", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kValueFields = {
    "SIFRA007", "APP__007", "CLASS007", "ATTR_007", "DEPEN107", "WKSID107", "SIFRAX31",
    "USERDEF1", "TIP__X31", "SIFRA107", "VAL1_107", "DATUMIPL", "USER_IPL"};
const std::vector<std::string> kExtendedFields = {"SIFRA107", "VAL1_207", "DATUMIPL",
                                                  "USER_IPL"};

// "%" and an empty box both mean every row.
bool allRows(const std::string& filter) { return filter.empty() || filter == "%"; }

}  // namespace

void pripraviParametre(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::ParametersPreparationPageState& page = app.pages().tabPripravaParametri;
    page.ed007PrPar.clear();
    page.ed107PrPar.clear();
    page.ed207PrPar.clear();

    // Both filters are conditions the administrator writes in SQL on this page, the parameter
    // filter a whole WHERE clause: they are the administrator's own trusted SQL on the
    // administrator's own logon and stand in the texts as typed. An empty value filter means
    // every value, as "%" does.
    std::string values;
    std::string parametersWithValue;
    if (!allRows(page.edFIlter107)) {
        values = " and " + page.edFIlter107 + " ";
        parametersWithValue =
            " and sifra007 in (select sifra007 from vork.pr107par where " + page.edFIlter107 + ")";
    }
    const std::string parameters =
        allRows(page.edFilterPar)
            ? " where stat_007='1' " + parametersWithValue
            : " " + page.edFilterPar + " and stat_007='1' " + parametersWithValue;
    const std::string defaults = page.cbSamoDef ? " and depen107='0000' " : "";

    // The parameters are read before the files are made anew: a filter the database refuses
    // leaves the last package as it was.
    db::TOracleDataSet& parameterQuery = app.quDyn3;
    setSql(parameterQuery, s, {"select * from vork.ka007par " + parameters + " order by sifra007"});
    parameterQuery.Open();
    db::TOracleDataSet& valueQuery = app.quDyn4;
    setSql(valueQuery, s,
           {"select * from vork.pr107par where sifra007=:sifra007 and stat_107='1' " + defaults +
            values + "  order by sifra107"},
           {{"sifra007", kInteger}});
    db::TOracleDataSet& extendedQuery = app.quDyn5;
    setSql(extendedQuery, s,
           {"select * from vork.pr207ext where sifra107=:sifra107 and stat_207='1' order by "
            "sifra107"},
           {{"sifra107", kInteger}});

    page.btPripravaParEnabled = false;
    FamilyPreparation preparation(app, [&page] { page.btPripravaParEnabled = true; });
    preparation.recordFilter(page.edFIlter107.empty() ? page.edFilterPar
                                                      : page.edFilterPar + "; " + page.edFIlter107);
    if (!preparation.createFiles(
            {{&app.taDBF, "KA007PAR"}, {&app.taDBF2, "PR107PAR"}, {&app.taDBF3, "PR207EXT"}})) {
        return;
    }
    app.port().processEvents();
    transfer::Counter parameterCount(page.ed007PrPar);
    transfer::Counter valueCount(page.ed107PrPar);
    transfer::Counter extendedCount(page.ed207PrPar);
    for (; !parameterQuery.Eof(); parameterQuery.Next()) {
        parameterCount.add();
        preparation.writeRow(app.taDBF, parameterQuery, kParameterFields);
        valueQuery.Close();
        valueQuery.SetVariable("sifra007", parameterQuery.FieldByName("SIFRA007").AsInteger());
        valueQuery.Open();
        for (; !valueQuery.Eof(); valueQuery.Next()) {
            valueCount.add();
            preparation.writeRow(app.taDBF2, valueQuery, kValueFields);
            extendedQuery.Close();
            extendedQuery.SetVariable("sifra107", valueQuery.FieldByName("SIFRA107").AsInteger());
            extendedQuery.Open();
            for (; !extendedQuery.Eof(); extendedQuery.Next()) {
                extendedCount.add();
                preparation.writeRow(app.taDBF3, extendedQuery, kExtendedFields);
            }
            extendedQuery.Close();
        }
        valueQuery.Close();
        app.port().progress("KA007PAR", parameterCount.value(), 0);
        app.port().processEvents();
    }
    parameterQuery.Close();
    preparation.finish();
}

}  // namespace zut::families
