// pripraviPalete: the pallets of the page's init text into the three pallet files of the
// working directory: each pallet, and for a pallet whose line asks for them its links and the
// services they name, each service once whatever number of pallets bundle it. The files'
// templates that are missing are made first; the rows go into new files beside them, which take
// their place only when the run ends well.
#include <set>

#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "families/pallets/pallets.h"
#include "families/pallets/pallets_files.h"
#include "families/pallets/pallets_init.h"
#include "families/templates/work_templates.h"
#include "text/trim.h"
#include "transfer/transfer_run.h"

namespace zut::families {
namespace {

const std::vector<std::string> kPalletFields = {"CODE_116", "DESC_116", "SERV_116", "STAT_116",
                                                "CODE_031"};
const std::vector<std::string> kLinkFields = {"CODE_116", "CODE_011"};
const std::vector<std::string> kServiceFields = {
    "CODE_011", "TYPE_011", "OPIS_011", "SSIF_K05", "KOL__011", "SSIF_P23", "SIFRA081",
    "SSIF_P11", "SSIF_Z07", "CODE_170", "SSIF_Z17", "COEF_011", "SIFRA013", "KONTO011",
    "DATOD011", "DATDO011", "SSIF_Z68", "SSIF_Z67", "DODOP011", "DEJOB011", "CODE_010",
    "STAT_011", "DECL_011", "SSIF_P20", "INFO_011"};

std::string trimmed(const db::TOracleDataSet& query, std::string_view column) {
    return std::string(text::trim(query.FieldByName(column).AsString()));
}

// The values of the fields from the query's columns of the same names (dates as the
// database gives them as text).
std::vector<std::string> valuesOf(const db::TOracleDataSet& query,
                                  const std::vector<std::string>& fields) {
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const std::string& field : fields) {
        values.push_back(query.FieldByName(field).AsString());
    }
    return values;
}

class PalletExport {
  public:
    PalletExport(app::ZutApp& app, FamilyPreparation& out, const PalletsInit& init)
        : app_(app),
          out_(out),
          init_(init),
          pallets_(app.quDyn),
          links_(app.quDyn1),
          services_(app.quDyn2) {
        const app::RunState& s = app.state();
        // The list is bound, never placed in the text: a code is found as a whole item between
        // commas, and a quote in it cannot end the text.
        setSql(pallets_, s,
               {"select pal.*,odd.code_031 from vork.ka116pal pal,vork.kr031org odd",
                "  where code_116 is not null and instr(:seznam, ','||code_116||',')>0",
                "   and odd.sifra031(+)=pal.sifra031 "},
               {{"seznam", kString}});
        setSql(links_, s,
               {"select pov.*,sto.code_011 from vork.po116nhc pov,vork.ka011nhc sto",
                "  where sifra116=:PALETA and ", "       sto.sifra011(+)=pov.sifra011 "},
               {{"PALETA", kInteger}});
        setSql(services_, s,
               {"select sto.*,art.code_010,dav.code_170 from vork.ka011nhc sto,vork.ka010res "
                "art,vork.pr170dk0 dav",
                " where sifra011 in (select sifra011 from vork.po116nhc where sifra116=:PALETA "
                "group by sifra011) ",
                "      and art.sifra010(+)=sto.sifra010 and dav.sifra170(+)=sto.sifra170 "},
               {{"PALETA", kInteger}});
    }

    void run() {
        pallets_.Close();
        pallets_.SetVariable("seznam", groupListForQuery(init_.entries));
        long long written = 0;
        for (pallets_.Open(); !pallets_.Eof(); pallets_.Next()) {
            writePallet();
            app_.port().progress("KA116PAL", ++written, 0);
            app_.port().processEvents();
        }
        pallets_.Close();
    }

  private:
    void writePallet() {
        const std::string code = trimmed(pallets_, "CODE_116");
        out_.writeValues(app_.taDBF, kPalletFields, valuesOf(pallets_, kPalletFields), "");
        const tipGrupaStr* entry = init_.entryOf(code);
        if (entry == nullptr || !entry->storitve) {
            return;
        }
        const std::int64_t id = pallets_.FieldByName("SIFRA116").AsInteger();
        links_.Close();
        links_.SetVariable("PALETA", id);
        for (links_.Open(); !links_.Eof(); links_.Next()) {
            out_.writeValues(app_.taDBF1, kLinkFields,
                             {pallets_.FieldByName("CODE_116").AsString(),
                              links_.FieldByName("CODE_011").AsString()},
                             "");
        }
        links_.Close();
        services_.Close();
        services_.SetVariable("PALETA", id);
        for (services_.Open(); !services_.Eof(); services_.Next()) {
            if (writtenServices_.insert(trimmed(services_, "CODE_011")).second) {
                out_.writeValues(app_.taDBF2, kServiceFields, valuesOf(services_, kServiceFields),
                                 "");
            }
        }
        services_.Close();
    }

    app::ZutApp& app_;
    FamilyPreparation& out_;
    const PalletsInit& init_;
    db::TOracleDataSet& pallets_;
    db::TOracleDataSet& links_;
    db::TOracleDataSet& services_;
    // The services the file holds: found here, never by reading the file again per service.
    std::set<std::string> writtenServices_;
};

}  // namespace

void pripraviPalete(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::PalletsPreparationPageState& page = app.pages().tabPrPalete;
    page.btPrPalEnabled = false;
    FamilyPreparation out(app, [&page] { page.btPrPalEnabled = true; });
    const PalletsInit init = preberiInitPalet(page.mePalInit);
    const std::string& directory = s.currSaveDir;

    const std::vector<std::string> made = createMissingTemplates(directory, templatesOf("PALETE"));
    if (!made.empty()) {
        std::string names;
        for (const std::string& path : made) {
            names += (names.empty() ? "" : ", ") + path;
        }
        transfer::tell(app, "Datotek ni bilo, narejene so prazne: " + names);
    }
    if (!out.replaceFiles(palletFiles(app))) {
        return;
    }
    app.port().processEvents();

    PalletExport(app, out, init).run();
    out.finish();
    // An unattended run never waits for a person.
    if (!s.p_autoPrepare && !s.pAutomatika) {
        app.port().message("PRIPRAVA PALET NAREJENA!");
    }
}

}  // namespace zut::families
