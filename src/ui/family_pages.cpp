#include "ui/family_pages.h"

#include "families/code_lists/code_lists.h"
#include "families/print_forms/print_forms.h"

namespace zut::ui {
namespace {

using Box = FamilyPageControls::Box;
using Group = FamilyPageControls::Group;

// The four counters of one table on a refresh page.
Group counterGroup(const char* title, std::vector<const char*> labels,
                   std::vector<std::pair<const char*, std::string*>> boxes) {
    Group group{title, {}};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        group.boxes.push_back({boxes[i].first, labels[i], boxes[i].second});
    }
    return group;
}

}  // namespace

FamilyPage* codeListsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::CodeListsPreparationPageState& s = app.pages().tabPripravaSKS;
    FamilyPageControls c{"tabPripravaSKS", "Priprava sistemskih skupnih šifrantov "};
    c.filter = Box{"edFilterSKS", "Filter:", &s.edFilterSKS};
    c.filterHint = "primer:    Z%,P1%,G34";
    c.groups = {{"",
                 {{"edGlav", "Glav šifrantov: ", &s.edGlav},
                  {"edVred", "Vrednosti:", &s.edVred}}}};
    c.run = {"btPripravaSKS", "PripravaSKS", &s.btPripravaSKSEnabled};
    c.action = [&app] { families::pripraviSKS(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* codeListsRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::CodeListsRefreshPageState& s = app.pages().tabOsveziSKS;
    FamilyPageControls c{"tabOsveziSKS", "Osveževanje skupnih šifrantov :"};
    c.path = Box{"edPotSKS", "Pot:", &s.edPotSKS};
    c.checks = {{"cbSKSsamoPreverjanje", "samo pregled", &s.cbSKSsamoPreverjanje},
                {"cbBrez", "brez sporočil", &s.cbBrez}};
    const std::vector<const char*> labels = {"Števec: ", "Novih:", "Popravkov", "Napak:"};
    c.groups = {counterGroup("Glave šifrantov", labels,
                             {{"edStGlSKS", &s.edStGlSKS},
                              {"edInsGlSKS", &s.edInsGlSKS},
                              {"edUpdGlSKS", &s.edUpdGlSKS},
                              {"edErrGlSKS", &s.edErrGlSKS}}),
                counterGroup("Vrednosti", labels,
                             {{"edStVrSKS", &s.edStVrSKS},
                              {"edInsVrSKS", &s.edInsVrSKS},
                              {"edUpdVrSKS", &s.edUpdVrSKS},
                              {"edErrVrSKS", &s.edErrVrSKS}})};
    c.run = {"btOsveziSKS", "Osveži", &s.btOsveziSKSEnabled};
    c.action = [&app] { families::osveziSKS(app); };
    c.stop = FamilyPageControls::Button{"btSKSPrekini", "Prekini", &s.btSKSPrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* printFormsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::PrintFormsPreparationPageState& s = app.pages().tabPripravaObr;
    FamilyPageControls c{"tabPripravaObr", "Priprava izpisnih obrazcev"};
    c.filter = Box{"edFilterObr", "Filter:", &s.edFilterObr};
    c.filterHint = "40,41,42,43,44    ali % za VSE";
    // One row: the forms, their fields and their texts, as written to the three files.
    c.groups = {{"",
                 {{"ed900PrObr", "Obrazcev:", &s.ed900PrObr, "KA900REP.DBF"},
                  {"ed901PrObr", nullptr, &s.ed901PrObr, "KA901RAT.DBF"},
                  {"ed902PrObr", nullptr, &s.ed902PrObr, "KA902RPR.DBF"}}}};
    c.run = {"btPripraviObr", "Priprava", &s.btPripraviObrEnabled};
    c.action = [&app] { families::pripraviObrazce(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* printFormsRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::PrintFormsRefreshPageState& s = app.pages().tabOsveziOBR;
    FamilyPageControls c{"tabOsveziOBR", "Osveževanje obrazcev"};
    c.path = Box{"edPotOBR", "Pot:", &s.edPotOBR};
    c.checks = {{"cbOBRsamoPreverjanje", "samo preveri", &s.cbOBRsamoPreverjanje}};
    const std::vector<const char*> labels = {"Števec:", "Novih:", "Popravljenih:", "Napak:"};
    c.groups = {
        counterGroup("tabela 900", labels,
                     {{"edSt900", &s.edSt900}, {"edIns900", &s.edIns900},
                      {"edUp900", &s.edUp900}, {"edErr900", &s.edErr900}}),
        counterGroup("tabela 901", labels,
                     {{"edSt901", &s.edSt901}, {"edIns901", &s.edIns901},
                      {"edUp901", &s.edUp901}, {"edErr901", &s.edErr901}}),
        counterGroup("tabela 902", labels,
                     {{"edSt902", &s.edSt902}, {"edIns902", &s.edIns902},
                      {"edUp902", &s.edUp902}, {"edErr902", &s.edErr902}})};
    c.run = {"btOsveziOBR", "Osveži", &s.btOsveziOBREnabled};
    c.action = [&app] { families::osveziObrazce(app); };
    c.stop = FamilyPageControls::Button{"btPrekiniObr", "Prekini", &s.btPrekiniObrEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

}  // namespace zut::ui
