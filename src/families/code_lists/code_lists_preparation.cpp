// pripraviSKS: the headers of the system lists the filter names, and their active values, into
// KA000HED.DBF and KG000SS0.DBF of the save directory.
#include "families/code_lists/code_lists.h"
#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "transfer/counter.h"

namespace zut::families {

void pripraviSKS(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::CodeListsPreparationPageState& page = app.pages().tabPripravaSKS;
    page.edGlav.clear();
    page.edVred.clear();
    const std::string condition = likeCondition("sifra000", page.edFilterSKS);

    // The queries run before the files are made anew: a filter the database refuses leaves the
    // last package as it was.
    db::TOracleDataSet& headers = app.quDyn3;
    setSql(headers, s,
           {"select * from vork.ka000hed where " + condition,
            s.p_replikacija ? "   and stat_000='1' order by sifra000"
                            : "   and type_000='S' and stat_000='1' order by sifra000"});
    headers.Open();
    db::TOracleDataSet& values = app.quDyn4;
    setSql(values, s,
           {"select * from vork.kg000ss0 where sifra000 in ",
            "   (select sifra000 from vork.ka000hed where " + condition +
                " and type_000='S' and stat_000='1') ",
            "   and stat_000='1' order by sifra000,kljuc000"});
    values.Open();

    page.btPripravaSKSEnabled = false;
    FamilyPreparation preparation(app, [&page] { page.btPripravaSKSEnabled = true; });
    preparation.recordFilter(page.edFilterSKS);
    if (!preparation.createFiles({{&app.taDBF, "KA000HED"}, {&app.taDBF2, "KG000SS0"}})) {
        return;
    }
    app.port().processEvents();
    long long count = 0;
    for (; !headers.Eof(); headers.Next()) {
        preparation.writeRow(app.taDBF, headers,
                             {"SIFRA000", "DOL__000", "DESC_000", "PROD1000", "PROD2000",
                              "PROD3000", "PROD4000"});
        ++count;
    }
    headers.Close();
    page.edGlav = transfer::counterText(count);
    count = 0;
    for (; !values.Eof(); values.Next()) {
        preparation.writeRow(app.taDBF2, values, {"SIFRA000", "KLJUC000", "OPIS_000", "OPIS1000"});
        if (++count % 1000 == 0) {
            app.port().progress("KG000SS0", count, 0);
            app.port().processEvents();
        }
    }
    values.Close();
    page.edVred = transfer::counterText(count);
    app.port().progress("KG000SS0", count, count);
    preparation.finish();
}

}  // namespace zut::families
