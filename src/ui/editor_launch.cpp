#include "ui/editor_launch.h"

#include "ui/main_window.h"
#include "ui/structure_editor.h"

namespace zut::ui {

void openStructureEditor(TfmZUT& window, bool masterDetail) {
    if (masterDetail) {
        TfmNastMast editor(window.app(), &window);
        editor.exec();
    } else {
        TfmNastavi editor(window.app(), &window);
        editor.exec();
    }
    // Opening a structure file replaces the loaded structure and may change "Detail tabela"
    // of the page behind the window.
    window.showCurrentPageState();
}

}  // namespace zut::ui
