// The pages' controls that transfers and settings read or write, as data under the controls'
// own names. Front ends bind their widgets to these fields; the console front end prints
// the counters. A counter box is text: empty until its counter first grows. Each page's
// struct grows with the transfers that use it.
#pragma once

#include <string>
#include <vector>

namespace zut::app {

// tabNastavi, "Nastavitve:".
struct SettingsPageState {
    std::string edOwner;              // "Lastnik tabel:"
    bool cbReplikacija = false;       // "Replikacija"
    std::string edNPot;               // "Pot za datoteke:"
    std::string edNPotLog;            // "Pot za Log datoteko"
    bool cbNSamoPreverjanje = false;  // "Samo preverjanje:"
    std::string edNReplPot;           // under "Replikacija": "Pot za datoteke:"
    std::string edNReplPotLog;        // under "Replikacija": "Pot za Log datoteko:"
};

// tabPrSplosne, "Priprava splošnih tabel" (or "Priprava Master/Detail tabel").
struct GeneralExportPageState {
    std::string laSplosne;        // the page title
    std::string edSplFile;        // "Strukturna datoteka:"
    std::string edSplosnoFilter;  // "Filter:"
    bool cbDetail = false;        // "Detail tabela"
    std::string gbSplosni;        // group caption: the table
    std::string edKljuc;          // "Ključ:"
    std::string edAutoPolje;      // "Auto polje"
    std::string edPrStevec;       // "Zapisov:"
    bool btPrSplosnoEnabled = false;
    bool btPrSplosnoShraniVisible = false;
    bool btPrSplosnoShraniEnabled = false;
    bool btDBFPregledVisible = false;
};

// tabOsSplosno, "Osveževanje splošnih tabel:".
struct GeneralImportPageState {
    std::string edOsvFile;       // "Strukturna datoteka:"
    std::string gbOsvOst;        // group caption: the table
    std::string edOsvKljuc;      // "Ključ:"
    std::string edOsvAuto;       // "Auto polje"
    std::string edOsSplStevec;   // "Zapisov:"
    std::string edOsSplNovih;    // "Novih:"
    std::string edOsSplInsert;   // "Dodanih:"
    std::string edOsSplPopr;     // "Različnih:"
    std::string edOsSplUpdate;   // "Popravljenih :"
    std::string edOsSplError;    // "Napak:"
    bool cbSamoPregled = false;  // "Samo preverjanje"
    bool btOsSplosnoEnabled = false;
    bool btOsvPrekiniEnabled = false;

    void clearCounters() {
        for (std::string* box : {&edOsSplStevec, &edOsSplNovih, &edOsSplInsert, &edOsSplPopr,
                                 &edOsSplUpdate, &edOsSplError}) {
            box->clear();
        }
    }
};

// tabPripravaSKS, "Priprava sistemskih skupnih šifrantov ".
struct CodeListsPreparationPageState {
    std::string edFilterSKS = "%";  // hint "primer:    Z%,P1%,G34"
    std::string edGlav;             // "Glav šifrantov: "
    std::string edVred;             // "Vrednosti:"
    bool btPripravaSKSEnabled = true;
};

// tabOsveziSKS, "Osveževanje skupnih šifrantov :".
struct CodeListsRefreshPageState {
    std::string edPotSKS;               // "Pot:"
    bool cbSKSsamoPreverjanje = false;  // "samo pregled"
    bool cbBrez = false;                // "brez sporočil"
    bool btOsveziSKSEnabled = true;
    bool btSKSPrekiniEnabled = false;
    // group "Glave šifrantov"
    std::string edStGlSKS;   // "Števec: "
    std::string edInsGlSKS;  // "Novih:"
    std::string edUpdGlSKS;  // "Popravkov"
    std::string edErrGlSKS;  // "Napak:"
    // group "Vrednosti"
    std::string edStVrSKS;
    std::string edInsVrSKS;
    std::string edUpdVrSKS;
    std::string edErrVrSKS;
};

// tabPripravaObr, "Priprava izpisnih obrazcev".
struct PrintFormsPreparationPageState {
    std::string edFilterObr = "%";  // hint "40,41,42,43,44    ali % za VSE"
    std::string ed900PrObr;         // "Obrazcev:"
    std::string ed901PrObr;
    std::string ed902PrObr;
    bool btPripraviObrEnabled = true;
};

// tabOsveziOBR, "Osveževanje obrazcev".
struct PrintFormsRefreshPageState {
    std::string edPotOBR;               // "Pot:"
    bool cbOBRsamoPreverjanje = false;  // "samo preveri"
    bool btOsveziOBREnabled = true;
    bool btPrekiniObrEnabled = false;
    // groups "tabela 900", "tabela 901", "tabela 902": "Števec:", "Novih:", "Popravljenih:",
    // "Napak:"
    std::string edSt900, edIns900, edUp900, edErr900;
    std::string edSt901, edIns901, edUp901, edErr901;
    std::string edSt902, edIns902, edUp902, edErr902;
};

// tabPripravaParametri, "Priprava parametrov".
struct ParametersPreparationPageState {
    std::string edFilterPar = "%";  // "Filter (007):": "%" or the administrator's whole WHERE
    std::string edFIlter107 = "%";  // "Filter(107):"
    bool cbSamoDef = false;         // "Samo default podatki iz PR107PAR"
    std::string ed007PrPar;
    std::string ed107PrPar;
    std::string ed207PrPar;
    bool btPripravaParEnabled = true;
};

// tabOsveziParametri, "Osveževanje parametrov". Nothing is updated: no changed counters.
struct ParametersRefreshPageState {
    bool cbOsveziParametri = false;  // "samo preveri"
    bool btOsveziParamEnabled = true;
    bool btParPrekiniEnabled = false;
    // groups "KA007PAR", "PR107PAR", "PR207EXT": "Števec:", "Novih:", "Napak:"
    std::string edSt007, edIns007, edErr007;
    std::string edSt107, edIns107, edErr107;
    std::string edSt207, edIns207, edErr207;
};

// tabPrAnaMedHC, "Priprava analiz medicinskih podatkov".
struct AnalysesPreparationPageState {
    std::string edAHCFilter = "%";  // "Filter:", hint "'POR','AND','BOD'    ali % za VSE"
    bool cbAHCUpdate = true;        // "tudi update"
    std::string edAHC908;           // "PR908CXR : "
    std::string edAHCXML;           // "I_XML_X03 :"
    bool btAHCPripravaEnabled = true;
};

// tabOsveziAnaMedHC, "Osveževanje analiz medicinskih podatkov".
struct AnalysesRefreshPageState {
    bool cbAHCTest = false;  // "samo preveri"
    bool btAHCOsveziEnabled = true;
    bool btAHCPrekiniEnabled = false;
    // groups "PR908CXR" and "I_XML_X03": "Števec:", "Novih:", "Popr : ", "Napak:"
    std::string ed908Vseh, ed908Novih, ed908Popr, ed908Nap;
    std::string edXMLVseh, edXMLNovih, edXMLPopr, edXMLNap;
};

// tabPrGrupe, "NASTAVITVE so v datoteki : XG_GRUPE.STR".
struct GroupsPreparationPageState {
    std::vector<std::string> meGrupInit;  // the init text, a line each
    bool btPrGrupeEnabled = true;         // "Pripravi"
};

// tabOsveziGrupe: a row of counters per table, columns "vseh", "novih", "popravljenih",
// "napak". The check-only box and the stop button are this program's own.
struct GroupsRefreshPageState {
    bool cbGrupeSamoPreverjanje = false;  // "Samo preverjanje"
    bool btOsveziGrupeEnabled = true;     // "Osveži"
    bool btGrupePrekiniEnabled = false;   // "Prekini"
    std::string edGrupeVseh, edGrupeNovih, edGrupePopr, edGrupeNap;  // "GRUPE"
    std::string edAktVseh, edAktNovih, edAktPopr, edAktNap;          // "AKTIVNOSTI"
    std::string ed061Vseh, ed061Novih, ed061Popr, ed061Nap;          // "PO061GRP"
    std::string ed055KVseh, ed055KNovih, ed055KPopr, ed055KNap;      // "HC-ji"
    std::string ed061SVseh, ed061SNovih, ed061SPopr, ed061SNap;      // "PO061SPG"
    std::string ed065Vseh, ed065Novih, ed065Popr, ed065Nap;          // "PO065HC0"
    std::string ed055SVseh, ed055SNovih, ed055SPopr, ed055SNap;      // "PO055SHC"
    std::string ed062Vseh, ed062Novih, ed062Popr, ed062Nap;          // "KA062NHC"
    std::string edLabVseh, edLabNovih, edLabPopr, edLabNap;          // "KA055LAB"
    std::string edNhhVseh, edNhhNovih, edNhhPopr, edNhhNap;          // "KA062NHH"
};

// tabPrPalete, "NASTAVITVE so v datoteki : XP_.PALET.STR".
struct PalletsPreparationPageState {
    std::vector<std::string> mePalInit;  // the init text, a line each
    bool btPrPalEnabled = true;          // "Pripravi"
};

// tabOsvPal: rows "PALETE", "PO116NHC", "STORITVE", columns "vseh", "novih", "popravljenih",
// "napak"; nothing is updated, so the changed boxes stay empty. The check-only box and the
// stop button are this program's own.
struct PalletsRefreshPageState {
    bool cbPalSamoPreverjanje = false;  // "Samo preverjanje"
    bool btOsvPALEnabled = true;        // "Osveži"
    bool btPalPrekiniEnabled = false;   // "Prekini"
    std::string edPalVseh, edPalN, edPalPopr, edPalNap;
    std::string ed116Vseh, ed116N, ed116Popr, ed116Nap;
    std::string ed011Vseh, ed011N, ed011Popr, ed011Nap;
};

// tabPripr023, "NASTAVITVE so v datoteki : XG_023.STR".
struct Groups023PreparationPageState {
    std::vector<std::string> meGrupInit023;  // one group code a line
    bool btPripravi023Enabled = true;        // "Pripravi"
};

// TabOsvezi023: rows "KA023GRO", "PO011HC0", "PO023GRP", columns "vseh", "novih",
// "popravljenih", "napak". The check-only box and the stop button are this program's own.
struct Groups023RefreshPageState {
    bool cb023SamoPreverjanje = false;  // "Samo preverjanje"
    bool btOsvezi023Enabled = true;     // "Osveži"
    bool btPrekini023Enabled = false;   // "Prekini"
    std::string ed023Vseh, ed023Novih, ed023Popr, ed023Nap;
    std::string edPo011Vseh, edPo011Novih, edPo011Popr, edPo011Nap;
    std::string edPo023Vseh, edPo023Novih, edPo023Popr, edPo023Nap;
};

struct PageStates {
    // The open dialog the two pages of the general tables share: the export page sets its
    // filter when it chooses a structure, and the import page opens it as last set.
    std::string odOpenFilter = "Strukture|*.str";

    SettingsPageState tabNastavi;
    GeneralExportPageState tabPrSplosne;
    GeneralImportPageState tabOsSplosno;
    CodeListsPreparationPageState tabPripravaSKS;
    CodeListsRefreshPageState tabOsveziSKS;
    PrintFormsPreparationPageState tabPripravaObr;
    PrintFormsRefreshPageState tabOsveziOBR;
    ParametersPreparationPageState tabPripravaParametri;
    ParametersRefreshPageState tabOsveziParametri;
    AnalysesPreparationPageState tabPrAnaMedHC;
    AnalysesRefreshPageState tabOsveziAnaMedHC;
    GroupsPreparationPageState tabPrGrupe;
    GroupsRefreshPageState tabOsveziGrupe;
    PalletsPreparationPageState tabPrPalete;
    PalletsRefreshPageState tabOsvPal;
    Groups023PreparationPageState tabPripr023;
    Groups023RefreshPageState TabOsvezi023;
};

}  // namespace zut::app
