/*
 * Builds the preparation page and the refresh page of each fixed transfer family. Each function
 * fills a FamilyPageControls with pointers into that page's state in app.pages() and hands it to a
 * new FamilyPage under parent. Preparation pages carry filters and counters of the rows written,
 * or a settings memo with load and save buttons. Refresh pages carry check boxes, sometimes the
 * path, counters for each table in labelled groups or in one grid, and a Prekini button. On every
 * page the run button calls the family's own function with app, and its enabled flag, like every
 * control, comes from the page state.
 */
#include "ui/family_pages.h"

#include <array>

#include "families/analyses/analyses.h"
#include "families/code_lists/code_lists.h"
#include "families/groups/groups.h"
#include "families/groups/groups023.h"
#include "families/pallets/pallets.h"
#include "families/parameters/parameters.h"
#include "families/print_forms/print_forms.h"

namespace zut::ui {
namespace {

using Box = FamilyPageControls::Box;
using Group = FamilyPageControls::Group;

// The counters of one table on a refresh page, each under its label.
Group counterGroup(const char* title, std::vector<const char*> labels,
                   std::vector<std::pair<const char*, std::string*>> boxes) {
    // Pairs labels[i] with boxes[i], so labels needs at least as many entries as boxes. Every box
    // gets a label, so each box starts its own row: four boxes give four rows of label and box. No
    // column headings are set, so the group has no heading row.
    Group group{title, {}};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        group.boxes.push_back({boxes[i].first, labels[i], boxes[i].second});
    }
    return group;
}

// A row of a refresh page's grid: the table's label and its four counters, "vseh", "novih",
// "popravljenih" and "napak".
struct GridRow {
    const char* label;
    // The array holds exactly four pairs of box name and state field, one for each column heading,
    // so a row cannot carry more boxes than there are headings.
    std::array<std::pair<const char*, std::string*>, 4> boxes;
};

// The counters of a refresh page in one grid under the column headings, a row per table in
// the order the refresh takes them.
Group counterGrid(std::initializer_list<GridRow> rows) {
    // The empty title gives an unframed grid, and the headings take row 0. Example: the row
    // {"PALETE", ...} becomes the label PALETE in column 0, with edPalVseh, edPalN, edPalPopr and
    // edPalNap in columns 1 to 4 under the four headings.
    Group grid{"", {}, {"vseh", "novih", "popravljenih", "napak"}};
    for (const GridRow& row : rows) {
        const char* label = row.label;  // the first box of a row begins it
        for (const auto& [name, field] : row.boxes) {
            grid.boxes.push_back({name, label, field});
            // The later boxes of the row get a null label, which groupWidget reads as staying on
            // the same row.
            label = nullptr;
        }
    }
    return grid;
}

}  // namespace

// A filter and two counters in one unframed group, one row each. No stop is set, so this page has
// no Prekini.
FamilyPage* codeListsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::CodeListsPreparationPageState& s = app.pages().tabPripravaSKS;
    FamilyPageControls c{"tabPripravaSKS", "Priprava sistemskih skupnih šifrantov "};
    // The tip shows the form a filter takes. It is written beside the box and is also the box's
    // tool tip.
    c.filters = {{"edFilterSKS", "Filter:", &s.edFilterSKS, "primer:    Z%,P1%,G34"}};
    c.groups = {{"",
                 {{"edGlav", "Glav šifrantov: ", &s.edGlav},
                  {"edVred", "Vrednosti:", &s.edVred}}}};
    c.run = {"btPripravaSKS", "PripravaSKS", &s.btPripravaSKSEnabled};
    // Captures app by reference. The page states outlive the page, so the reference stays valid
    // for as long as the button can be pressed.
    c.action = [&app] { families::pripraviSKS(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* codeListsRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::CodeListsRefreshPageState& s = app.pages().tabOsveziSKS;
    FamilyPageControls c{"tabOsveziSKS", "Osveževanje skupnih šifrantov :"};
    // The path is read-only; the page only shows what the state holds.
    c.path = Box{"edPotSKS", "Pot:", &s.edPotSKS};
    c.checks = {{"cbSKSsamoPreverjanje", "samo pregled", &s.cbSKSsamoPreverjanje},
                {"cbBrez", "brez sporočil", &s.cbBrez}};
    // Both groups share these labels, so each group has four rows, one per counter.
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
    // Prekini is enabled from btSKSPrekiniEnabled, and pressing it raises the shared stop request.
    c.stop = FamilyPageControls::Button{"btSKSPrekini", "Prekini", &s.btSKSPrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* printFormsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::PrintFormsPreparationPageState& s = app.pages().tabPripravaObr;
    FamilyPageControls c{"tabPripravaObr", "Priprava izpisnih obrazcev"};
    // Like every filter tip, this one is written beside the box as well as set as its tool tip.
    c.filters = {{"edFilterObr", "Filter:", &s.edFilterObr, "40,41,42,43,44    ali % za VSE"}};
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
    // Three groups side by side, one for each table, with four rows each.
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

FamilyPage* parametersPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::ParametersPreparationPageState& s = app.pages().tabPripravaParametri;
    FamilyPageControls c{"tabPripravaParametri", "Priprava parametrov"};
    // Two filters on two rows. The second has no tip, so nothing stands beside it.
    c.filters = {
        {"edFilterPar", "Filter (007):", &s.edFilterPar, "% za VSE, ali  pa cel WHERE pogoj "},
        {"edFIlter107", "Filter(107):", &s.edFIlter107}};
    // The check is written to cbSamoDef when toggled and again by storeState before the
    // preparation runs.
    c.checks = {{"cbSamoDef", "Samo default podatki iz PR107PAR", &s.cbSamoDef}};
    // The parameters, their values and their extended values written, each under its table.
    c.groups = {{"",
                 {{"ed007PrPar", "KA007PAR:", &s.ed007PrPar, "KA007PAR.DBF"},
                  {"ed107PrPar", "PR107PAR:", &s.ed107PrPar, "PR107PAR.DBF"},
                  {"ed207PrPar", "PR207EXT:", &s.ed207PrPar, "PR207EXT.DBF"}}}};
    c.run = {"btPripravaPar", "Priprava", &s.btPripravaParEnabled};
    c.action = [&app] { families::pripraviParametre(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* parametersRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::ParametersRefreshPageState& s = app.pages().tabOsveziParametri;
    FamilyPageControls c{"tabOsveziParametri", "Osveževanje parametrov"};
    c.checks = {{"cbOsveziParametri", "samo preveri", &s.cbOsveziParametri}};
    // Parameters are only added, never changed: no changed counter.
    const std::vector<const char*> labels = {"Števec:", "Novih:", "Napak:"};
    // counterGroup takes the labels by position, so each list of boxes must match the three labels
    // in length and order.
    c.groups = {
        counterGroup(
            "KA007PAR", labels,
            {{"edSt007", &s.edSt007}, {"edIns007", &s.edIns007}, {"edErr007", &s.edErr007}}),
        counterGroup(
            "PR107PAR", labels,
            {{"edSt107", &s.edSt107}, {"edIns107", &s.edIns107}, {"edErr107", &s.edErr107}}),
        counterGroup(
            "PR207EXT", labels,
            {{"edSt207", &s.edSt207}, {"edIns207", &s.edIns207}, {"edErr207", &s.edErr207}})};
    c.run = {"btOsveziParam", "Osveži", &s.btOsveziParamEnabled};
    c.action = [&app] { families::osveziParametre(app); };
    c.stop = FamilyPageControls::Button{"btParPrekini", "Prekini", &s.btParPrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* analysesPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::AnalysesPreparationPageState& s = app.pages().tabPrAnaMedHC;
    FamilyPageControls c{"tabPrAnaMedHC", "Priprava analiz medicinskih podatkov"};
    // The tip is a list of quoted codes, or % on its own.
    c.filters = {{"edAHCFilter", "Filter:", &s.edAHCFilter, "'POR','AND','BOD'    ali % za VSE"}};
    c.checks = {{"cbAHCUpdate", "tudi update", &s.cbAHCUpdate}};
    // Two counters, one row each, with the file names as tool tips.
    c.groups = {{"",
                 {{"edAHC908", "PR908CXR : ", &s.edAHC908, "PR908CXR.DBF"},
                  {"edAHCXML", "I_XML_X03 :", &s.edAHCXML, "I_XML_X03.DBF"}}}};
    c.run = {"btAHCPriprava", "Priprava", &s.btAHCPripravaEnabled};
    c.action = [&app] { families::pripraviAnalize(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* analysesRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::AnalysesRefreshPageState& s = app.pages().tabOsveziAnaMedHC;
    FamilyPageControls c{"tabOsveziAnaMedHC", "Osveževanje analiz medicinskih podatkov"};
    c.checks = {{"cbAHCTest", "samo preveri", &s.cbAHCTest}};
    // Two groups of four rows, laid out like the other refresh pages with counter groups.
    const std::vector<const char*> labels = {"Števec:", "Novih:", "Popr : ", "Napak:"};
    c.groups = {counterGroup("PR908CXR", labels,
                             {{"ed908Vseh", &s.ed908Vseh},
                              {"ed908Novih", &s.ed908Novih},
                              {"ed908Popr", &s.ed908Popr},
                              {"ed908Nap", &s.ed908Nap}}),
                counterGroup("I_XML_X03", labels,
                             {{"edXMLVseh", &s.edXMLVseh},
                              {"edXMLNovih", &s.edXMLNovih},
                              {"edXMLPopr", &s.edXMLPopr},
                              {"edXMLNap", &s.edXMLNap}})};
    c.run = {"btAHCOsvezi", "Osveži", &s.btAHCOsveziEnabled};
    c.action = [&app] { families::osveziAnalize(app); };
    c.stop = FamilyPageControls::Button{"btAHCPrekini", "Prekini", &s.btAHCPrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* groupsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::GroupsPreparationPageState& s = app.pages().tabPrGrupe;
    // The heading names the settings file in place of a title; the memo below holds its lines.
    FamilyPageControls c{"tabPrGrupe", "NASTAVITVE so v datoteki : XG_GRUPE.STR"};
    // The memo takes all spare height, and this page has no filters or counter groups.
    c.memo = FamilyPageControls::Memo{"meGrupInit", &s.meGrupInit};
    // Load and save sit to the left of Pripravi and also go through runAction. The memo is
    // therefore stored into meGrupInit before saving, and the lines are shown again after loading.
    c.actions = {
        {"btNaloziGrupeInit", "Naloži inicializacijo",
         [&app] { families::btNaloziGrupeInitClick(app); }},
        {"btShrGrupeInit", "Shrani inicializacijo", [&app] { families::shraniGrupeInit(app); }}};
    c.run = {"btPrGrupe", "Pripravi", &s.btPrGrupeEnabled};
    c.action = [&app] { families::pripraviGrupe(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* groupsRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::GroupsRefreshPageState& s = app.pages().tabOsveziGrupe;
    FamilyPageControls c{"tabOsveziGrupe", "Osveževanje grup in aktivnosti"};
    c.checks = {{"cbGrupeSamoPreverjanje", "Samo preverjanje", &s.cbGrupeSamoPreverjanje}};
    // In each row, the first brace after the label opens the std::array, the second its inner
    // array, and the third the first pair. Each row lists exactly four pairs.
    c.groups = {counterGrid({
        {"GRUPE",
         {{{"edGrupeVseh", &s.edGrupeVseh},
           {"edGrupeNovih", &s.edGrupeNovih},
           {"edGrupePopr", &s.edGrupePopr},
           {"edGrupeNap", &s.edGrupeNap}}}},
        {"AKTIVNOSTI",
         {{{"edAktVseh", &s.edAktVseh},
           {"edAktNovih", &s.edAktNovih},
           {"edAktPopr", &s.edAktPopr},
           {"edAktNap", &s.edAktNap}}}},
        {"PO061GRP",
         {{{"ed061Vseh", &s.ed061Vseh},
           {"ed061Novih", &s.ed061Novih},
           {"ed061Popr", &s.ed061Popr},
           {"ed061Nap", &s.ed061Nap}}}},
        {"HC-ji",
         {{{"ed055KVseh", &s.ed055KVseh},
           {"ed055KNovih", &s.ed055KNovih},
           {"ed055KPopr", &s.ed055KPopr},
           {"ed055KNap", &s.ed055KNap}}}},
        {"PO061SPG",
         {{{"ed061SVseh", &s.ed061SVseh},
           {"ed061SNovih", &s.ed061SNovih},
           {"ed061SPopr", &s.ed061SPopr},
           {"ed061SNap", &s.ed061SNap}}}},
        {"PO065HC0",
         {{{"ed065Vseh", &s.ed065Vseh},
           {"ed065Novih", &s.ed065Novih},
           {"ed065Popr", &s.ed065Popr},
           {"ed065Nap", &s.ed065Nap}}}},
        {"PO055SHC",
         {{{"ed055SVseh", &s.ed055SVseh},
           {"ed055SNovih", &s.ed055SNovih},
           {"ed055SPopr", &s.ed055SPopr},
           {"ed055SNap", &s.ed055SNap}}}},
        {"KA062NHC",
         {{{"ed062Vseh", &s.ed062Vseh},
           {"ed062Novih", &s.ed062Novih},
           {"ed062Popr", &s.ed062Popr},
           {"ed062Nap", &s.ed062Nap}}}},
        {"KA055LAB",
         {{{"edLabVseh", &s.edLabVseh},
           {"edLabNovih", &s.edLabNovih},
           {"edLabPopr", &s.edLabPopr},
           {"edLabNap", &s.edLabNap}}}},
        {"KA062NHH",
         {{{"edNhhVseh", &s.edNhhVseh},
           {"edNhhNovih", &s.edNhhNovih},
           {"edNhhPopr", &s.edNhhPopr},
           {"edNhhNap", &s.edNhhNap}}}},
    })};
    c.run = {"btOsveziGrupe", "Osveži", &s.btOsveziGrupeEnabled};
    c.action = [&app] { families::btOsveziGrupeClick(app); };
    // Prekini is enabled from btGrupePrekiniEnabled.
    c.stop = FamilyPageControls::Button{"btGrupePrekini", "Prekini", &s.btGrupePrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* palletsPreparationPage(QWidget* parent, app::ZutApp& app) {
    app::PalletsPreparationPageState& s = app.pages().tabPrPalete;
    // The heading names this family's settings file; the memo edits mePalInit.
    FamilyPageControls c{"tabPrPalete", "NASTAVITVE so v datoteki : XP_.PALET.STR"};
    c.memo = FamilyPageControls::Memo{"mePalInit", &s.mePalInit};
    // The same load and save pair as the groups page, going through runAction in the same way.
    c.actions = {
        {"btNaloziPalInit", "Naloži inicializacijo",
         [&app] { families::btNaloziPaletInitClick(app); }},
        {"btPrPalShr", "Shrani inicializacijo", [&app] { families::shraniPaletInit(app); }}};
    c.run = {"btPrPal", "Pripravi", &s.btPrPalEnabled};
    c.action = [&app] { families::pripraviPalete(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* palletsRefreshPage(QWidget* parent, app::ZutApp& app) {
    app::PalletsRefreshPageState& s = app.pages().tabOsvPal;
    FamilyPageControls c{"tabOsvPal", "Osveževanje palet"};
    c.checks = {{"cbPalSamoPreverjanje", "Samo preverjanje", &s.cbPalSamoPreverjanje}};
    // Three rows under the same four headings, one row per table.
    c.groups = {counterGrid({
        {"PALETE",
         {{{"edPalVseh", &s.edPalVseh},
           {"edPalN", &s.edPalN},
           {"edPalPopr", &s.edPalPopr},
           {"edPalNap", &s.edPalNap}}}},
        {"PO116NHC",
         {{{"ed116Vseh", &s.ed116Vseh},
           {"ed116N", &s.ed116N},
           {"ed116Popr", &s.ed116Popr},
           {"ed116Nap", &s.ed116Nap}}}},
        {"STORITVE",
         {{{"ed011Vseh", &s.ed011Vseh},
           {"ed011N", &s.ed011N},
           {"ed011Popr", &s.ed011Popr},
           {"ed011Nap", &s.ed011Nap}}}},
    })};
    c.run = {"btOsvPAL", "Osveži", &s.btOsvPALEnabled};
    c.action = [&app] { families::btOsvPALClick(app); };
    c.stop = FamilyPageControls::Button{"btPalPrekini", "Prekini", &s.btPalPrekiniEnabled};
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* groups023PreparationPage(QWidget* parent, app::ZutApp& app) {
    app::Groups023PreparationPageState& s = app.pages().tabPripr023;
    // The settings page of the 023 groups, built like the other memo pages.
    FamilyPageControls c{"tabPripr023", "NASTAVITVE so v datoteki : XG_023.STR"};
    c.memo = FamilyPageControls::Memo{"meGrupInit023", &s.meGrupInit023};
    // The loaded or saved lines pass through meGrupInit023 in the same way as on the other memo
    // pages.
    c.actions = {
        {"btNaloziInit023", "Naloži inicializacijo",
         [&app] { families::btNaloziGrupe023InitClick(app); }},
        {"btShrInit023", "Shrani inicializacijo", [&app] { families::shraniGrupe023Init(app); }}};
    c.run = {"btPripravi023", "Pripravi", &s.btPripravi023Enabled};
    c.action = [&app] { families::pripraviGrupe023(app); };
    return new FamilyPage(parent, app, std::move(c));
}

FamilyPage* groups023RefreshPage(QWidget* parent, app::ZutApp& app) {
    app::Groups023RefreshPageState& s = app.pages().TabOsvezi023;
    FamilyPageControls c{"TabOsvezi023", "Osveževanje grup 023"};
    c.checks = {{"cb023SamoPreverjanje", "Samo preverjanje", &s.cb023SamoPreverjanje}};
    // Three rows under the four headings: KA023GRO, PO011HC0 and PO023GRP.
    c.groups = {counterGrid({
        {"KA023GRO",
         {{{"ed023Vseh", &s.ed023Vseh},
           {"ed023Novih", &s.ed023Novih},
           {"ed023Popr", &s.ed023Popr},
           {"ed023Nap", &s.ed023Nap}}}},
        {"PO011HC0",
         {{{"edPo011Vseh", &s.edPo011Vseh},
           {"edPo011Novih", &s.edPo011Novih},
           {"edPo011Popr", &s.edPo011Popr},
           {"edPo011Nap", &s.edPo011Nap}}}},
        {"PO023GRP",
         {{{"edPo023Vseh", &s.edPo023Vseh},
           {"edPo023Novih", &s.edPo023Novih},
           {"edPo023Popr", &s.edPo023Popr},
           {"edPo023Nap", &s.edPo023Nap}}}},
    })};
    c.run = {"btOsvezi023", "Osveži", &s.btOsvezi023Enabled};
    c.action = [&app] { families::btOsvezi023Click(app); };
    // As on every refresh page, Prekini is bound to its own enabled flag in the page state.
    c.stop = FamilyPageControls::Button{"btPrekini023", "Prekini", &s.btPrekini023Enabled};
    return new FamilyPage(parent, app, std::move(c));
}

}  // namespace zut::ui
