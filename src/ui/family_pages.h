// The pages of the fixed families: each a FamilyPage bound to its page state and running the
// family's transfer.
#pragma once

#include "app/zut_app.h"
#include "ui/family_page.h"

namespace zut::ui {

// tabPripravaSKS and tabOsveziSKS: the common code lists.
FamilyPage* codeListsPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* codeListsRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPripravaObr and tabOsveziOBR: the print forms.
FamilyPage* printFormsPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* printFormsRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPripravaParametri and tabOsveziParametri: the parameters.
FamilyPage* parametersPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* parametersRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPrAnaMedHC and tabOsveziAnaMedHC: the medical-data analyses.
FamilyPage* analysesPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* analysesRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPrGrupe and tabOsveziGrupe: the groups and activities.
FamilyPage* groupsPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* groupsRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPrPalete and tabOsvPal: the pallets and their services.
FamilyPage* palletsPreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* palletsRefreshPage(QWidget* parent, app::ZutApp& app);
// tabPripr023 and TabOsvezi023: the groups 023.
FamilyPage* groups023PreparationPage(QWidget* parent, app::ZutApp& app);
FamilyPage* groups023RefreshPage(QWidget* parent, app::ZutApp& app);

}  // namespace zut::ui
