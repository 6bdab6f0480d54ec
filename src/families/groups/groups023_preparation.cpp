// pripraviGrupe023: the groups 023 the page's init text names, with their codes and services,
// into the three files of the working directory. Missing templates are made first; the rows
// go into new files beside them, which take their place only when the run ends well. The list of groups is bound, never placed in the
// statement's text: a code is found as a whole item between commas, and a quote in it cannot
// end the text.
#include <string>
#include <vector>

#include "db/schema_substitution.h"
#include "families/family_preparation.h"
#include "families/family_sql.h"
#include "families/groups/group_dates.h"
#include "families/groups/groups023.h"
#include "families/groups/groups023_files.h"
#include "families/templates/work_templates.h"
#include "transfer/transfer_run.h"

namespace zut::families {
namespace {

struct Export023 {
    Group023File file;
    std::vector<std::string> sql;
    std::vector<std::string> fields;
};

// Integer columns, written in digits; a NULL one as 0.
bool isInteger(const std::string& field) {
    return field == "SIFRA023" || field == "SIFRA055" || field == "ORDIN011" ||
           field == "CARD_011" || field == "SIFRA011";
}

const std::vector<Export023>& exports() {
    static const std::vector<Export023> kExports = {
        {Group023File::Groups,
         {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,"
          "to_char(grp.datumcre,'DD.MM.YYYY HH24:MI:SS') datcre from vork.ka023grp grp where "
          "code_023 is not null and instr(:seznam, ','||code_023||',')>0"},
         {"SIFRA023", "CODE_023", "DESC_023", "TYPE_023", "STAT_023", "USER_CRE", "USER_IPL",
          "DATUMIPL", "DATUMCRE"}},
        {Group023File::Codes,
         {"select hc.*,to_char(hc.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,"
          "to_char(hc.datumcre,'DD.MM.YYYY HH24:MI:SS') datcre, kat.code_055,grp.code_023  from "
          "vork.po011hc0 hc, vork.ka055hc0 kat , vork.ka023grp grp where hc.sifra023 in (select "
          "sifra023 from vork.ka023grp where instr(:seznam, ','||code_023||',')>0 ) ",
          "       and kat.sifra055=hc.sifra055  and grp.sifra023=hc.sifra023"},
         {"SIFRA023", "CODE_023", "SIFRA055", "CODE_055", "ORDIN011", "CARD_011", "INF__011",
          "STAT_011", "USER_IPL", "USER_CRE", "DATUMIPL", "DATUMCRE"}},
        {Group023File::Services,
         {"select grp.*,to_char(grp.datumipl,'DD.MM.YYYY HH24:MI:SS') datipl,"
          "to_char(grp.datumcre,'DD.MM.YYYY HH24:MI:SS') datcre, hc.code_011, kat.code_023  from "
          "vork.po023grp grp, vork.ka011nhc hc, vork.ka023grp kat  where grp.sifra023 in (select "
          "sifra023 from vork.ka023grp where instr(:seznam, ','||code_023||',')>0 ) ",
          "       and hc.sifra011=grp.sifra011  and kat.sifra023=grp.sifra023 "},
         {"SIFRA023", "CODE_023", "SIFRA011", "CODE_011", "STAT_023", "USER_CRE", "USER_IPL",
          "DATUMIPL", "DATUMCRE"}},
    };
    return kExports;
}

// The file's values from the query's current row: DATUMIPL by datumZaDBF from DATIPL, DATUMCRE
// the creation date as text, every other field from the column of its name.
std::vector<std::string> valuesOf(const db::TOracleDataSet& query,
                                  const std::vector<std::string>& fields) {
    std::vector<std::string> values;
    for (const std::string& field : fields) {
        if (field == "DATUMIPL") {
            values.push_back(datumZaDBF(query.FieldByName("DATIPL").AsString()));
        } else if (field == "DATUMCRE") {
            values.push_back(query.FieldByName("DATCRE").AsString());
        } else {
            const db::TField column = query.FieldByName(field);
            values.push_back(column.IsNull() && isInteger(field) ? std::string(1, '0')
                                                                 : column.AsString());
        }
    }
    return values;
}

}  // namespace

void pripraviGrupe023(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::Groups023PreparationPageState& page = app.pages().tabPripr023;
    page.btPripravi023Enabled = false;
    FamilyPreparation out(app, [&page] { page.btPripravi023Enabled = true; });
    const std::string list = seznam023(page.meGrupInit023);
    const std::string& directory = s.currSaveDir;

    const std::vector<std::string> made =
        createMissingTemplates(directory, templatesOf("GRUPE023"));
    if (!made.empty()) {
        std::string names;
        for (const std::string& path : made) {
            names += (names.empty() ? "" : ", ") + path;
        }
        transfer::tell(app, "Datotek ni bilo, narejene so prazne: " + names);
    }
    if (!out.replaceFiles(group023Files(app))) {
        return;
    }
    app.port().processEvents();

    db::TOracleDataSet& query = app.quDyn;
    for (const Export023& e : exports()) {
        query.Close();
        query.ClearSQL();
        query.DeleteVariables();
        for (const std::string& line : e.sql) {
            query.AddSQL(db::zamenjave(line, "SQL", s));
        }
        query.DeclareVariable("seznam", kString);
        query.SetVariable("seznam", list);
        query.Open();
        long long written = 0;
        for (; !query.Eof(); query.Next()) {
            out.writeValues(group023Table(app, e.file), e.fields, valuesOf(query, e.fields), "");
            app.port().progress(kGroup023FileNames[static_cast<std::size_t>(e.file)], ++written,
                                0);
            app.port().processEvents();
        }
        query.Close();
    }
    out.finish();
    // A script's run waits for no one.
    if (!s.p_autoPrepare && !s.pAutomatika) {
        app.port().message("KONČANA PRIPRAVA GRUP 023!");
    }
}

}  // namespace zut::families
