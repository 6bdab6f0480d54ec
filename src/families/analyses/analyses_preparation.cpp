// pripraviAnalize: the active analyses the filter names, each with its item's code, into
// PR908CXR.DBF, and each analysis's XML document whole into I_XML_X03.DBF (its text in the memo
// file), in the order of the analyses. Ids are written as whole numbers (0 for none) and dates
// as the database writes them with their dots removed.
#include "families/analyses/analyses.h"
#include "families/analyses/analysis_codes.h"
#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "transfer/counter.h"

namespace zut::families {
namespace {

const std::vector<std::string> kAnalysisFields = {
    "SIFRA908", "SIFRD908", "SIFRA055", "SIFRAX03", "DESC_908", "TYPE_908", "FILTR908",
    "DATE_908", "STAT_908", "DATUMIPL", "USER_IPL", "CODE_908", "CODE_055"};
const std::vector<std::string> kDocumentFields = {"SIFRAX03", "TYPE_X03", "XML__003",
                                                  "STAT_X03", "DATUMIPL", "USER_IPL"};

}  // namespace

void pripraviAnalize(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::AnalysesPreparationPageState& page = app.pages().tabPrAnaMedHC;
    page.edAHC908.clear();
    page.edAHCXML.clear();
    const std::string condition = analysisCodeCondition(page.edAHCFilter);

    // The analyses are read before the files are made anew: a filter the database refuses
    // leaves the last package as it was.
    db::TOracleDataSet& analyses = app.quDyn3;
    setSql(analyses, s,
           {"select cxr.*,hc.code_055 from vork.pr908cxr cxr, vork.ka055hc0 hc where " + condition +
            " stat_908='1' and code_908 IS NOT NULL  and hc.sifra055=cxr.sifra055 order by "
            "sifra908"});
    analyses.Open();
    db::TOracleDataSet& documents = app.quDyn4;
    setSql(documents, s,
           {"select * from vork.i_xml_x03 where sifrax03=:sifrax03 and stat_x03='1' "},
           {{"sifrax03", kInteger}});

    page.btAHCPripravaEnabled = false;
    FamilyPreparation preparation(app, [&page] { page.btAHCPripravaEnabled = true; });
    preparation.recordFilter(page.edAHCFilter);
    if (!preparation.createFiles({{&app.taDBF, "PR908CXR"}, {&app.taDBF2, "I_XML_X03"}})) {
        return;
    }
    app.port().processEvents();
    FamilyPreparation::RowForm form;
    form.mark = page.cbAHCUpdate ? "*" : "";
    form.zeroWhenEmpty = {"SIFRA908", "SIFRD908", "SIFRA055", "SIFRAX03"};
    form.withoutDots = {"DATE_908", "DATUMIPL"};
    transfer::Counter analysisCount(page.edAHC908);
    transfer::Counter documentCount(page.edAHCXML);
    for (; !analyses.Eof(); analyses.Next()) {
        analysisCount.add();
        preparation.writeRow(app.taDBF, analyses, kAnalysisFields, form);
        const auto& documentId = analyses.FieldByName("SIFRAX03");
        if (!documentId.IsNull()) {
            documents.Close();
            documents.SetVariable("sifrax03", documentId.AsInteger());
            documents.Open();
            for (; !documents.Eof(); documents.Next()) {
                preparation.writeRow(app.taDBF2, documents, kDocumentFields, form);
                documentCount.add();
            }
            documents.Close();
        }
        app.port().progress("PR908CXR", analysisCount.value(), 0);
        app.port().processEvents();
    }
    analyses.Close();
    preparation.finish();
}

}  // namespace zut::families
