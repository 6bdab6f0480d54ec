// osveziAnalize: the analyses of PR908CXR.DBF, each found in the target by its code and its item
// by the item's code, with its XML document from I_XML_X03.DBF, found through an index of that
// file by the analysis's document id as the files hold it.
//
// A new analysis arrives with a new document, both under the target's new ids, in one
// transaction: no analysis arrives without its document and no document without its analysis.
// An existing analysis is compared with its row (columns and the XML text): only what differs
// is counted and, when the row's mark allows it, written, the analysis and its document again
// in one transaction. An analysis whose item or document is missing is refused with a line
// saying which; a refused row is counted only as an error. The XML text is written whole
// through the CLOB locator the insert or update returns.
#include "db/lob_locator.h"
#include "db/value_text.h"
#include "families/analyses/analyses.h"
#include "families/dbf_fields.h"
#include "families/detail_groups.h"
#include "families/family_refresh.h"
#include "families/family_sql.h"
#include "text/cp1250.h"

namespace zut::families {
namespace {

constexpr int kDate = 12;
constexpr int kClob = 112;

// The analysis's columns that travel (besides its ids and its code), as the DBF file and the
// target's row hold them; the dates are compared without their dots, as the file holds them.
const std::vector<std::string> kAnalysisTexts = {"DESC_908", "TYPE_908", "FILTR908", "USER_IPL"};
const std::vector<std::string> kAnalysisDates = {"DATE_908", "DATUMIPL"};

std::string withoutDots(std::string text) {
    std::erase(text, '.');
    return text;
}

class AnalysesRefresh {
  public:
    explicit AnalysesRefresh(app::ZutApp& app)
        : app_(app),
          s_(app.state()),
          page_(app.pages().tabOsveziAnaMedHC),
          refresh_(app,
                   [&page = page_] {
                       page.btAHCOsveziEnabled = true;
                       page.btAHCPrekiniEnabled = false;
                   }),
          analyses_("PR908CXR", page_.ed908Vseh, page_.ed908Novih, page_.ed908Popr, page_.ed908Nap),
          documents_("I_XML_X03", page_.edXMLVseh, page_.edXMLNovih, page_.edXMLPopr,
                     page_.edXMLNap) {}

    void run() {
        page_.btAHCOsveziEnabled = false;
        page_.btAHCPrekiniEnabled = true;
        checkOnly_ = page_.cbAHCTest;
        const FamilyFile documentFile{&app_.taDBF2, "I_XML_X03"};
        if (!refresh_.start(app_.pages().tabOsveziOBR.edPotOBR, "OBR",
                            "ANALIZE MED.PODATKOV (PR908CXR,I_XML_X03)",
                            {{&app_.taDBF, "PR908CXR"}, documentFile},
                            {"MEDANALIZE", {&analyses_, &documents_}, checkOnly_})) {
            return;
        }
        const DbfFields analysisDbf(
            app_.taDBF, {"POPRAVI", "SIFRAX03", "DESC_908", "TYPE_908", "FILTR908", "DATE_908",
                         "DATUMIPL", "USER_IPL", "CODE_908", "CODE_055"});
        const DbfFields documentDbf(app_.taDBF2,
                                    {"SIFRAX03", "TYPE_X03", "XML__003", "DATUMIPL", "USER_IPL"});
        xmlField_ = app_.taDBF2.GetFieldNumberFromName("XML__003");
        DetailGroups documentGroups(app_.taDBF2, "SIFRAX03");
        statements();
        if (analysisLoop(analysisDbf, documentDbf, documentGroups)) {
            refresh_.reportRowsWithoutHeader(documentGroups, documentFile, "SIFRAX03",
                                             documents_.errors);
        }
        refresh_.finish({"MEDANALIZE", "NAPAKA pri osveževanju ANALIZ MEDICINSKIH ANALIZ!",
                         page_.cbAHCTest ? "Konec preverjanja DEFINICIJ ANALIZ MED.PODATKOV "
                                         : "Konec osveževanja DEFINICIJ ANALIZ MED.PODATKOV ",
                         "Konec osveževanja !"},
                        {&analyses_, &documents_}, checkOnly_);
    }

  private:
    void statements() {
        // The lookup gives the columns compared too, so that an unchanged analysis costs no
        // further query.
        setSql(app_.quDyn, s_,
               {"select sifra908,sifrax03,desc_908,type_908,filtr908,date_908,datumipl,user_ipl "
                "from vork.pr908cxr where code_908=:code_908 and stat_908='1' "},
               {{"code_908", kString}});
        // The active item, when the code has inactive rows beside it.
        setSql(app_.quDyn2, s_,
               {"select sifra055 from vork.ka055hc0 where code_055=:code_055 order by "
                "nvl(stat_055,'0') desc"},
               {{"code_055", kString}});
        setSql(app_.quDyn3, s_,
               {"select type_x03,xml__003,datumipl,user_ipl from vork.i_xml_x03 where "
                "sifrax03=:sifrax03"},
               {{"sifrax03", kInteger}});
        setSql(app_.quTemporary, s_, {"begin :naslednji:=vork.getSequence('PR908CXR'); end;"},
               {{"naslednji", kInteger}});
        setSql(app_.quSQL, s_, {"begin :naslednji:=vork.getSequence('I_XML_X03'); end;"},
               {{"naslednji", kInteger}});
        const std::initializer_list<std::pair<std::string_view, int>> analysisValues = {
            {"date_908", kDate},   {"datumipl", kDate},   {"desc_908", kString},
            {"type_908", kString}, {"filtr908", kString}, {"user_ipl", kString}};
        setSql(app_.quInsert, s_,
               {"insert into vork.pr908cxr (SIFRA908,SIFRA055,SIFRAX03,DESC_908,TYPE_908,"
                "FILTR908,DATE_908,STAT_908,DATUMIPL,USER_IPL,CODE_908)  values(:SIFRA908,"
                ":SIFRA055,:SIFRAX03,:DESC_908,:TYPE_908,:FILTR908,:DATE_908,'1',:DATUMIPL,"
                ":USER_IPL,:CODE_908) "},
               {{"sifra908", kInteger},
                {"sifra055", kInteger},
                {"sifrax03", kInteger},
                {"code_908", kString}});
        setSql(app_.quUpdate, s_,
               {"update vork.pr908cxr set DESC_908=:DESC_908,TYPE_908=:TYPE_908,FILTR908="
                ":FILTR908,DATE_908=:DATE_908,DATUMIPL=:DATUMIPL,USER_IPL=:USER_IPL     where "
                "sifra908=:sifra908"},
               {{"sifra908", kInteger}});
        for (db::TOracleQuery* statement : {&app_.quInsert, &app_.quUpdate}) {
            for (const auto& [name, type] : analysisValues) {
                statement->DeclareVariable(name, type);
            }
        }
        setSql(app_.quInsert1, s_,
               {"insert into vork.i_xml_x03 ( SIFRAX03, TYPE_X03, XML__003, STAT_X03,DATUMIPL, "
                "USER_IPL) values (:SIFRAX03,:TYPE_X03,empty_clob(),'1'    ,:DATUMIPL,:USER_IPL) "
                "returning XML__003 into :XML__003"},
               {{"sifrax03", kInteger},
                {"type_x03", kString},
                {"user_ipl", kString},
                {"datumipl", kDate},
                {"xml__003", kClob}});
        setSql(app_.quUpdate1, s_,
               {"update vork.i_xml_x03 set TYPE_X03=:TYPE_X03, XML__003=empty_clob(),DATUMIPL="
                ":DATUMIPL, USER_IPL=:USER_IPL    where sifrax03=:sifrax03  returning XML__003 "
                "INTO :XML__003 "},
               {{"sifrax03", kInteger},
                {"type_x03", kString},
                {"user_ipl", kString},
                {"datumipl", kDate},
                {"xml__003", kClob}});
        insertLocator_ = std::make_shared<db::TLOBLocator>(app_.osOracle, kClob);
        app_.quInsert1.SetComplexVariable("xml__003", insertLocator_);
        updateLocator_ = std::make_shared<db::TLOBLocator>(app_.osOracle, kClob);
        app_.quUpdate1.SetComplexVariable("xml__003", updateLocator_);
    }

    // True when every analysis row was read.
    bool analysisLoop(const DbfFields& analysisDbf, const DbfFields& documentDbf,
                      DetailGroups& documentGroups) {
        dbf::TXBase& table = app_.taDBF;
        const long long total = table.RecordCount();
        for (table.GotoBOF(); !table.Eof() && refresh_.goOn(); table.GotoNext()) {
            analyses_.read.add();
            app_.port().progress("PR908CXR", analyses_.read.value(), total);
            refresh_.processEvents();
            analysisRow(analysisDbf, documentDbf, documentGroups);
        }
        return table.Eof();
    }

    // What the target holds of an analysis.
    struct Target {
        std::int64_t analysisId = 0;  // A: 0 for a new analysis
        std::int64_t documentId = 0;  // X: 0 when the analysis has no document
        bool analysisDiffers = false;
        bool documentDiffers = false;
    };

    void analysisRow(const DbfFields& dbf, const DbfFields& documentDbf,
                     DetailGroups& documentGroups) {
        const std::string code = dbf.text("CODE_908");
        const std::string documentKey = dbf.text("SIFRAX03");
        const std::vector<std::uint32_t>& documentRecords =
            documentGroups.poisciSkupino(documentKey);
        if (documentRecords.empty()) {
            refuse(analyses_, code,
                   withPlace("dokument XML analize ni v datoteki I_XML_X03.DBF",
                             dbf.place("SIFRAX03", documentKey)));
            return;
        }
        // One document row per analysis; a document two analyses share stands twice, alike.
        app_.taDBF2.GotoRecord(documentRecords.front());
        documents_.read.add();
        std::string xml;
        try {
            xml = text::fromCp1250(app_.taDBF2.GetMemoField(xmlField_));
        } catch (const ZutError& e) {
            refuse(documents_, code, e.what());
            return;
        }
        const std::string itemCode = dbf.text("CODE_055");
        db::TOracleDataSet& item = app_.quDyn2;
        item.Close();
        item.SetVariable("code_055", itemCode);
        item.Open();
        const std::int64_t itemId = item.Eof() ? 0 : item.FieldByName("SIFRA055").AsInteger();
        item.Close();
        if (itemId == 0) {
            refuse(analyses_, code,
                   withPlace("podatka analize ni v ciljni bazi", dbf.place("CODE_055", itemCode)));
            return;
        }
        const Target target = find(code, dbf, documentDbf, xml);
        if (target.analysisId == 0) {
            newAnalysis(dbf, documentDbf, code, itemId, xml);
        } else if (target.analysisDiffers || target.documentDiffers) {
            changedAnalysis(dbf, documentDbf, code, target, xml);
        }
    }

    Target find(const std::string& code, const DbfFields& dbf, const DbfFields& documentDbf,
                const std::string& xml) {
        Target target;
        db::TOracleDataSet& lookup = app_.quDyn;
        lookup.Close();
        lookup.SetVariable("code_908", code);
        lookup.Open();
        if (lookup.Eof()) {
            lookup.Close();
            return target;
        }
        target.analysisId = lookup.FieldByName("SIFRA908").AsInteger();
        target.documentId = lookup.FieldByName("SIFRAX03").AsInteger();
        for (const std::string& name : kAnalysisTexts) {
            target.analysisDiffers =
                target.analysisDiffers || lookup.FieldByName(name).AsString() != dbf.text(name);
        }
        for (const std::string& name : kAnalysisDates) {
            target.analysisDiffers =
                target.analysisDiffers ||
                withoutDots(lookup.FieldByName(name).AsString()) != dbf.text(name);
        }
        lookup.Close();
        if (target.documentId == 0) {
            target.documentDiffers = true;
            return target;
        }
        db::TOracleDataSet& document = app_.quDyn3;
        document.Close();
        document.SetVariable("sifrax03", target.documentId);
        document.Open();
        target.documentDiffers =
            document.Eof() ||
            document.FieldByName("TYPE_X03").AsString() != documentDbf.text("TYPE_X03") ||
            document.FieldByName("USER_IPL").AsString() != documentDbf.text("USER_IPL") ||
            withoutDots(document.FieldByName("DATUMIPL").AsString()) !=
                documentDbf.text("DATUMIPL") ||
            document.FieldByName("XML__003").AsString() != xml;
        document.Close();
        return target;
    }

    // The analysis's values on its insert or update, the document's on its statement (text as
    // read, dates text or NULL). ZutError (DamagedInput) naming the field for a value its variable cannot take.
    static void bindAnalysis(db::TOracleStatement& statement, const DbfFields& dbf) {
        for (const std::string& name : kAnalysisTexts) {
            statement.SetVariable(name, dbf.text(name));
        }
        for (const std::string& name : kAnalysisDates) {
            dbf.nastaviIzDBF(statement, name);
        }
    }

    static void bindDocument(db::TOracleStatement& statement, const DbfFields& documentDbf) {
        statement.SetVariable("type_x03", documentDbf.text("TYPE_X03"));
        statement.SetVariable("user_ipl", documentDbf.text("USER_IPL"));
        documentDbf.nastaviIzDBF(statement, "DATUMIPL");
    }

    void newAnalysis(const DbfFields& dbf, const DbfFields& documentDbf, const std::string& code,
                     std::int64_t itemId, const std::string& xml) {
        db::TOracleQuery& analysis = app_.quInsert;
        db::TOracleQuery& document = app_.quInsert1;
        TableCounters* failed = &analyses_;
        try {
            bindAnalysis(analysis, dbf);
            analysis.SetVariable("code_908", code);
            analysis.SetVariable("sifra055", itemId);
            failed = &documents_;
            bindDocument(document, documentDbf);
        } catch (const ZutError& e) {
            refuse(*failed, code, e.what());
            return;
        }
        if (!checkOnly_) {
            const std::int64_t analysisId = draw(app_.quTemporary);
            const std::int64_t documentId = draw(app_.quSQL);
            analysis.SetVariable("sifra908", analysisId);
            analysis.SetVariable("sifrax03", documentId);
            document.SetVariable("sifrax03", documentId);
            // The document first, so that the analysis refers to a document that is there.
            failed = &documents_;
            const auto error = refresh_.run().executeAndCommit(document, [&] {
                if (!xml.empty()) {
                    insertLocator_->Write(xml);
                }
                failed = &analyses_;
                analysis.Execute();
            });
            if (error) {
                refuse(*failed, code, withPlace(*error, dbf.place()));
                return;
            }
        }
        analyses_.novih.add();
        documents_.novih.add();
        refresh_.run().report("NOVO : " + code);
    }

    void changedAnalysis(const DbfFields& dbf, const DbfFields& documentDbf,
                         const std::string& code, const Target& target, const std::string& xml) {
        if (dbf.text("POPRAVI") == "*") {
            if (target.documentId == 0) {
                // The update has no document to rewrite, and writing a new one would need the
                // analysis pointed at it, which its update does not do.
                refuse(analyses_, code, "analiza v ciljni bazi nima dokumenta XML");
                return;
            }
            db::TOracleQuery& analysis = app_.quUpdate;
            db::TOracleQuery& document = app_.quUpdate1;
            TableCounters* failed = &analyses_;
            try {
                bindAnalysis(analysis, dbf);
                analysis.SetVariable("sifra908", target.analysisId);
                failed = &documents_;
                bindDocument(document, documentDbf);
                document.SetVariable("sifrax03", target.documentId);
            } catch (const ZutError& e) {
                refuse(*failed, code, e.what());
                return;
            }
            if (!checkOnly_) {
                const auto writeXml = [&] {
                    if (!xml.empty()) {
                        updateLocator_->Write(xml);
                    }
                };
                // Both in one transaction: the analysis with its document, or neither.
                std::optional<std::string> error;
                if (target.analysisDiffers) {
                    failed = &analyses_;
                    std::function<void()> alsoDocument;
                    if (target.documentDiffers) {
                        alsoDocument = [&] {
                            failed = &documents_;
                            document.Execute();
                            writeXml();
                        };
                    }
                    error = refresh_.run().executeAndCommit(analysis, alsoDocument);
                } else {
                    failed = &documents_;
                    error = refresh_.run().executeAndCommit(document, writeXml);
                }
                if (error) {
                    refuse(*failed, code, withPlace(*error, dbf.place()));
                    return;
                }
            }
        }
        if (target.analysisDiffers) {
            analyses_.changed.add();
        }
        if (target.documentDiffers) {
            documents_.changed.add();
        }
        refresh_.run().report("POPR : " + code);
    }

    std::int64_t draw(db::TOracleQuery& block) {
        block.Execute();
        return db::valueAsInteger(block.GetVariable("naslednji"));
    }

    // An analysis that did not arrive: counted as an error of `table`, its line naming it by
    // its code and saying why, and the question (the reason alone, as the database gives it).
    void refuse(TableCounters& table, const std::string& code, const std::string& reason) {
        refresh_.refuse(table.errors, "NAPAKA : " + code + "  " + reason, reason);
    }

    app::ZutApp& app_;
    app::RunState& s_;
    app::AnalysesRefreshPageState& page_;
    FamilyRefresh refresh_;
    TableCounters analyses_;
    TableCounters documents_;
    bool checkOnly_ = false;
    int xmlField_ = 0;
    std::shared_ptr<db::TLOBLocator> insertLocator_;
    std::shared_ptr<db::TLOBLocator> updateLocator_;
};

}  // namespace

void osveziAnalize(app::ZutApp& app) {
    AnalysesRefresh(app).run();
}

}  // namespace zut::families
