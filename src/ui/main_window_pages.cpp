// The pages of the main window, one per task, in the stack whose tabs are never shown.
#include <QStackedWidget>

#include "ui/family_pages.h"
#include "ui/general_export_page.h"
#include "ui/general_import_page.h"
#include "ui/main_window.h"
#include "ui/settings_page.h"
#include "ui/simple_pages.h"

namespace zut::ui {

// Fills the stack pcZUT_ and the map pages_ with one view per app::Page. Each view is parented to
// the stack, and pages_ keeps the same pointers for lookup by page. This must run once app_
// exists, because most pages hold *app_ by reference.
void TfmZUT::buildPages() {
    using app::Page;
    // Registers the view under its page in the map and also appends it to the stack, so the two
    // always hold the same views.
    const auto add = [this](Page page, PageView* view) {
        pages_[page] = view;
        pcZUT_->addWidget(view);
    };
    add(Page::TabNull, new StartPage(pcZUT_));
    add(Page::tabNastavi, new SettingsPage(pcZUT_, *app_));
    add(Page::tabHelp, new HelpPage(pcZUT_));
    // The export page gets a callback instead of the window itself. Opening a file for review then
    // goes through openDbfReview.
    add(Page::tabPrSplosne, new GeneralExportPage(pcZUT_, *app_, [this](const std::string& path) {
            openDbfReview(path);
        }));
    add(Page::tabOsSplosno, new GeneralImportPage(pcZUT_, *app_));
    // The other pages come from factory functions, in preparation/refresh pairs for each kind of
    // data.
    add(Page::tabPripravaSKS, codeListsPreparationPage(pcZUT_, *app_));
    add(Page::tabOsveziSKS, codeListsRefreshPage(pcZUT_, *app_));
    add(Page::tabPripravaObr, printFormsPreparationPage(pcZUT_, *app_));
    add(Page::tabOsveziOBR, printFormsRefreshPage(pcZUT_, *app_));
    add(Page::tabPripravaParametri, parametersPreparationPage(pcZUT_, *app_));
    add(Page::tabOsveziParametri, parametersRefreshPage(pcZUT_, *app_));
    add(Page::tabPrAnaMedHC, analysesPreparationPage(pcZUT_, *app_));
    add(Page::tabOsveziAnaMedHC, analysesRefreshPage(pcZUT_, *app_));
    add(Page::tabPrGrupe, groupsPreparationPage(pcZUT_, *app_));
    add(Page::tabOsveziGrupe, groupsRefreshPage(pcZUT_, *app_));
    add(Page::tabPrPalete, palletsPreparationPage(pcZUT_, *app_));
    add(Page::tabOsvPal, palletsRefreshPage(pcZUT_, *app_));
    add(Page::tabPripr023, groups023PreparationPage(pcZUT_, *app_));
    add(Page::TabOsvezi023, groups023RefreshPage(pcZUT_, *app_));
}

}  // namespace zut::ui
