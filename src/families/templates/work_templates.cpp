/*
 * Holds a fixed table of empty DBF work files, each tied to a family name ("GRUPE", "PALETE",
 * "GRUPE023") and given as a file name plus column specs of the form NAME=C and a width.
 * templatesOf and allTemplates hand out pointers into that one static table, which stay valid for
 * the life of the program. createMissingTemplates takes such a list and a directory and creates
 * only the files not already present, calling createTemplate for each and returning the paths it
 * made; a creation failure ends it with a ZutError.
 */
#include "families/templates/work_templates.h"

#include <filesystem>

#include "dbf/txbase.h"
#include "error/zut_error.h"
#include "text/path_case.h"

namespace zut::families {

const std::vector<WorkTemplate>& workTemplates() {
    // Built once, on the first call, and returned by reference, so the pointers given out by
    // templatesOf and allTemplates never dangle. Within a family, files are made in the order
    // listed here.
    static const std::vector<WorkTemplate> kTemplates = {
        {"GRUPE", "xgk61grp.dbf",
         {"POPRAVI=C1", "CODE_061=C10", "DESC_061=C60", "LEVEL231=C10", "EMPTY061=C1",
          "TYPE_061=C1", "STAT_061=C1", "SIFRA038=C10", "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgk60ak0.dbf",
         {"POPRAVI=C1",    "CODE_060=C10", "CODE_031=C10", "SIFR1061=C10",  "TIP__060=C1",
          "OPIS_060=C100", "TIPIZ060=C1",  "DOD__060=C10", "IZVID060=C10",  "TRAJ_060=C6",
          "SOCT_060=C10",  "CASE_060=C10", "SSIF_NE4=C10", "PREV_060=C30",  "EXSTC060=C10",
          "STAT_060=C1",   "TR_TP060=C6",  "TR_PA060=C6",  "TRTPR060=C6",   "TRTEX060=C6",
          "TRTAD060=C6",   "TEZ__060=C6",  "TTER_060=C10", "INFO_060=C250", "SIFR2060=C10",
          "DATUMIPL=C19",  "USER_IPL=C10"}},
        {"GRUPE", "xgo61grp.dbf",
         {"POPRAVI=C1", "CODE_061=C10", "CODE_060=C10", "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgo61spg.dbf",
         {"POPRAVI=C1", "CODE_061=C10", "CODE_031=C10", "ORDR_061=C4", "PERF_061=C1", "LABG_061=C1",
          "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgo65hc0.dbf",
         {"POPRAVI=C1", "CODE_061=C10", "ORDIN065=C4", "CODE_055=C10", "CARD_065=C4",
          "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgo55shc.dbf",
         {"POPRAVI=C1", "CODE_055=C10", "CODEN055=C10", "ORDIN055=C4", "CARD_055=C4",
          "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgk55hc0.dbf",
         {"POPRAVI=C1", "KONC_055=C1", "STRU_055=C30", "SIFRA000=C10", "TYPE_055=C1",
          "VALID055=C30", "DESC_055=C100", "STAT_055=C1", "CODE_055=C10", "INFO_055=C250",
          "CRIT_055=C250", "COTX_055=C30", "COTXD055=C60", "COTXL055=C6", "DATUMIPL=C19",
          "USER_IPL=C10"}},
        {"GRUPE", "xgk62nhc.dbf",
         {"POPRAVI=C1", "CODE_060=C10", "CODE_011=C15", "KOL1_062=C6", "STAT_062=C1",
          "OBV__110=C10", "DAY__231=C4", "TYPE_231=C1", "TYPES231=C10", "DATUMIPL=C19",
          "USER_IPL=C10"}},
        {"GRUPE", "xgk55lab.dbf",
         {"POPRAVI=C1",   "IZVID055=C10", "SSIF_GP1=C10",  "REF__055=C60", "REFMI055=C14",
          "REFMA055=C14", "VRMIN055=C14", "VRMAX055=C14",  "VRED_055=C60", "TOL__055=C14",
          "OPOZ_055=C14", "PREV_055=C30", "STIZP055=C10",  "STDEC055=C2",  "CODE_055=C10",
          "RESUL055=C60", "SIFRA031=C10", "SIFRA=C10",     "INSTRU=C10",   "INSTR=C10",
          "LAB=C10",      "ULAB=C10",     "TIP_IZPIS=C10", "SK_IZPIS=C10", "RSIFRA=C20",
          "PIKE=C10",     "RED=C10",      "VKLOP=C10",     "RMIMO055=C14", "RMAMO055=C14",
          "RMIZE055=C14", "RMAZE055=C14", "SIFRA069=C10",  "DATUMIPL=C19", "USER_IPL=C10"}},
        {"GRUPE", "xgk62nhh.dbf",
         {"POPRAVI=C1", "CODE_055=C10", "SIFRA062=C10", "KOL1_062=C10", "STAT_062=C1",
          "DATUMIPL=C19", "USER_IPL=C10", "CODE_011=C15"}},
        {"PALETE", "xp116pal.dbf",
         {"POPRAVI=C1", "CODE_116=C10", "DESC_116=C60", "SERV_116=C1", "STAT_116=C1",
          "CODE_031=C10"}},
        {"PALETE", "xp116nhc.dbf", {"POPRAVI=C1", "CODE_116=C10", "CODE_011=C15"}},
        {"PALETE", "xp011nhc.dbf",
         {"POPRAVI=C1",   "CODE_011=C15", "TYPE_011=C1",  "OPIS_011=C100", "SSIF_K05=C10",
          "KOL__011=C8",  "SSIF_P23=C10", "SIFRA081=C10", "SSIF_P11=C10",  "SSIF_Z07=C10",
          "CODE_170=C10", "SSIF_Z17=C10", "COEF_011=C12", "SIFRA013=C10",  "KONTO011=C20",
          "DATOD011=C19", "DATDO011=C19", "SSIF_Z68=C10", "SSIF_Z67=C10",  "DODOP011=C10",
          "DEJOB011=C10", "CODE_010=C15", "STAT_011=C1",  "DECL_011=C60",  "SSIF_P20=C10",
          "INFO_011=C250"}},
        {"GRUPE023", "xgk23grp.dbf",
         {"POPRAVI=C1", "SIFRA023=C10", "CODE_023=C10", "DESC_023=C60", "TYPE_023=C1",
          "STAT_023=C1", "USER_CRE=C10", "USER_IPL=C10", "DATUMIPL=C19", "DATUMCRE=C19"}},
        {"GRUPE023", "xgp11hc0.dbf",
         {"POPRAVI=C1", "SIFRA023=C10", "CODE_023=C10", "SIFRA055=C10", "CODE_055=C10",
          "ORDIN011=C4", "CARD_011=C4", "INF__011=C60", "STAT_011=C1", "USER_IPL=C10",
          "USER_CRE=C10", "DATUMIPL=C19", "DATUMCRE=C19"}},
        {"GRUPE023", "xgp23grp.dbf",
         {"POPRAVI=C1", "SIFRA023=C10", "CODE_023=C10", "SIFRA011=C10", "CODE_011=C15",
          "STAT_023=C1", "USER_CRE=C10", "USER_IPL=C10", "DATUMIPL=C19", "DATUMCRE=C19"}},
    };
    return kTemplates;
}

// The family must match exactly. An unknown family gives an empty list, and createMissingTemplates
// then makes nothing.
std::vector<const WorkTemplate*> templatesOf(std::string_view family) {
    std::vector<const WorkTemplate*> found;
    for (const WorkTemplate& t : workTemplates()) {
        if (t.family == family) {
            found.push_back(&t);
        }
    }
    return found;
}

std::vector<const WorkTemplate*> allTemplates() {
    std::vector<const WorkTemplate*> all;
    for (const WorkTemplate& t : workTemplates()) {
        all.push_back(&t);
    }
    return all;
}

void createTemplate(const std::string& directory, const WorkTemplate& workTemplate) {
    // The same joined path that createMissingTemplates records for the file.
    const std::string path = (std::filesystem::path(directory) / workTemplate.file).string();
    dbf::TXBase table;
    // A failure throws, so the caller in createMissingTemplates stops at that template and never
    // receives the list of files already made.
    if (!table.DBFCreate(path, workTemplate.fields)) {
        throw ZutError(ErrorKind::InputOutput, "ne morem narediti predloge " + path);
    }
}

std::vector<std::string> createMissingTemplates(
    const std::string& directory, const std::vector<const WorkTemplate*>& templates) {
    std::vector<std::string> made;
    for (const WorkTemplate* t : templates) {
        const std::string path = (std::filesystem::path(directory) / t->file).string();
        std::error_code error;
        // With an error_code, exists does not throw: a path it cannot examine counts as missing,
        // and creating that file is attempted. Only the existence test uses resolvePathCase; the
        // file is created and recorded at the joined path.
        if (std::filesystem::exists(text::resolvePathCase(path), error)) {
            continue;
        }
        createTemplate(directory, *t);
        // Only paths actually created are returned; existing files are passed over silently.
        made.push_back(path);
    }
    return made;
}

}  // namespace zut::families
