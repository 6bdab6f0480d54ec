// Opening the structure editors from the main window's menu Priprava.
#pragma once

namespace zut::ui {

class TfmZUT;

// "Kreiranje strukture za splošne tabele" (masterDetail false) or "Kreiranje Master/Detail
// strukture" (true): the editor, modal over the main window.
void openStructureEditor(TfmZUT& window, bool masterDetail);

}  // namespace zut::ui
