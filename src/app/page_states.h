// The pages' controls that transfers and settings read or write, as data under the controls'
// own names. Front ends bind their widgets to these fields; the console front end prints
// the counters. A counter box is text: empty until its counter first grows. Each page's
// struct grows with the transfers that use it.
#pragma once

#include <string>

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

// tabOsSplosno, "Osveževanje splošnih tabel:".
struct GeneralImportPageState {
    bool cbSamoPregled = false;  // "Samo preverjanje"
};

// tabOsveziSKS, "Osveževanje skupnih šifrantov :".
struct CodeListsRefreshPageState {
    std::string edPotSKS;               // "Pot:"
    bool cbSKSsamoPreverjanje = false;  // "samo pregled"
    bool cbBrez = false;                // "brez sporočil"
};

// tabOsveziOBR, "Osveževanje obrazcev".
struct PrintFormsRefreshPageState {
    std::string edPotOBR;               // "Pot:"
    bool cbOBRsamoPreverjanje = false;  // "samo preveri"
};

struct PageStates {
    SettingsPageState tabNastavi;
    GeneralImportPageState tabOsSplosno;
    CodeListsRefreshPageState tabOsveziSKS;
    PrintFormsRefreshPageState tabOsveziOBR;
};

}  // namespace zut::app
