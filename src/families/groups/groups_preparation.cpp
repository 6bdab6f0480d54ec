// pripraviGrupe: the groups of the page's init text, with everything they need at another
// installation, into the ten files of the groups in the working directory. The files' templates
// that are missing there are made first; the rows go into new files beside them, which take
// their place only when the run ends well, so that a file that cannot be opened or written
// leaves the last package whole.
#include "families/family_preparation.h"
#include "families/groups/group_export.h"
#include "families/groups/groups.h"
#include "families/templates/work_templates.h"
#include "transfer/transfer_run.h"

namespace zut::families {

void pripraviGrupe(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GroupsPreparationPageState& page = app.pages().tabPrGrupe;
    page.btPrGrupeEnabled = false;
    FamilyPreparation out(app, [&page] { page.btPrGrupeEnabled = true; });
    const GroupsInit init = preberiGrupeInit(page.meGrupInit);
    const std::string& directory = s.currSaveDir;

    const std::vector<std::string> made = createMissingTemplates(directory, templatesOf("GRUPE"));
    if (!made.empty()) {
        std::string names;
        for (const std::string& path : made) {
            names += (names.empty() ? "" : ", ") + path;
        }
        transfer::tell(app, "Datotek ni bilo, narejene so prazne: " + names);
    }
    if (!out.replaceFiles(groupFiles(app))) {
        return;
    }
    app.port().processEvents();

    GroupExport(app, out, init).run();
    out.finish();
    if (!s.p_autoPrepare) {
        app.port().message("PRIPRAVA GRUP NAREJENA!");
    }
}

}  // namespace zut::families
