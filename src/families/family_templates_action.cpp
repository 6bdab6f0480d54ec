/*
 * Makes the missing DBF templates in the working directory and tells the person what was made.
 */
#include "families/family_templates_action.h"

#include "families/templates/work_templates.h"
#include "transfer/transfer_run.h"

namespace zut::families {

void narediPredloge(app::ZutApp& app) {
    const std::string& directory = app.state().currSaveDir;
    const std::vector<std::string> made = createMissingTemplates(directory, allTemplates());
    if (made.empty()) {
        transfer::tell(app, "Vse predloge DBF so že v " + directory);
        return;
    }
    // Each made path goes on its own line after the heading.
    std::string text = "Narejene predloge DBF:";
    for (const std::string& path : made) {
        text += "\r\n" + path;
    }
    transfer::tell(app, text);
}

}  // namespace zut::families
