/*
 * Holds the fixed word lists the demo builds its rows from. Each list is a constexpr array in an
 * anonymous namespace, and an accessor hands it out as a std::span. The spans point into static
 * storage, so they stay valid for the whole run, and nothing here changes after start-up. Callers
 * pick an entry with cycled from the header, which takes the index modulo the list's size; every
 * list here has at least one entry, so that modulo never divides by zero. Because the arrays are
 * fixed, the same index always gives the same entry: index 25 of the 20 first names gives entry 5,
 * "Luka".
 */
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

// Each department carries the Difference a target is given for it. Of the twelve, GIN is Changed,
// NEV and DER are Missing, ORT is Inactive and the other eight are Equal, so every state appears
// at least once among the departments.
constexpr DepartmentWords kDepartments[] = {
    {"INT", "Interna klinika", Difference::Equal},
    {"KIR", "Kirurška klinika", Difference::Equal},
    {"PED", "Pediatrična klinika", Difference::Equal},
    {"GIN", "Ginekološka klinika", Difference::Changed},
    {"NEV", "Nevrološka klinika", Difference::Missing},
    {"OKB", "Klinični inštitut za klinično kemijo in biokemijo", Difference::Equal},
    {"MIK", "Inštitut za mikrobiologijo in imunologijo", Difference::Equal},
    {"HEM", "Hematološki laboratorij", Difference::Equal},
    {"URG", "Urgentni center", Difference::Equal},
    {"RTG", "Klinični inštitut za radiologijo", Difference::Equal},
    {"DER", "Dermatovenerološka klinika", Difference::Missing},
    {"ORT", "Ortopedska klinika", Difference::Inactive},
};

// Groups by letter: B biochemistry, H haematology, K coagulation, I internal medicine,
// U emergency centre, T therapeutic drug monitoring.
constexpr AnalyteWords kAnalytes[] = {
    {"GLU", "Glukoza", "mmol/L", 3.6, 6.1, "BUI"},
    {"HBA1C", "Glikirani hemoglobin (HbA1c)", "%", 4.0, 6.0, "BI"},
    {"KREA", "Kreatinin", "µmol/L", 44, 97, "BU"},
    {"SEC", "Sečnina", "mmol/L", 2.8, 7.5, "B"},
    {"URAT", "Sečna kislina", "µmol/L", 202, 417, "B"},
    {"NA", "Natrij", "mmol/L", 135, 145, "BU"},
    {"K", "Kalij", "mmol/L", 3.8, 5.5, "BU"},
    {"CL", "Klorid", "mmol/L", 97, 108, "B"},
    {"CA", "Kalcij", "mmol/L", 2.1, 2.6, "B"},
    {"MG", "Magnezij", "mmol/L", 0.66, 1.07, "B"},
    {"FE", "Železo", "µmol/L", 11, 32, "BH"},
    {"FERI", "Feritin", "µg/L", 15, 150, "H"},
    {"HOL", "Holesterol", "mmol/L", 0, 5.0, "BI"},
    {"HDL", "HDL-holesterol", "mmol/L", 1.0, 2.5, "B"},
    {"LDL", "LDL-holesterol", "mmol/L", 0, 3.0, "B"},
    {"TRIG", "Trigliceridi", "mmol/L", 0, 1.7, "B"},
    {"AST", "Aspartat-aminotransferaza (AST)", "µkat/L", 0, 0.52, "B"},
    {"ALT", "Alanin-aminotransferaza (ALT)", "µkat/L", 0, 0.58, "B"},
    {"GGT", "Gama-glutamiltransferaza (GGT)", "µkat/L", 0, 0.92, "B"},
    {"ALP", "Alkalna fosfataza", "µkat/L", 0.58, 1.74, "B"},
    {"BIL", "Celokupni bilirubin", "µmol/L", 3, 17, "BU"},
    {"CRP", "C-reaktivni protein", "mg/L", 0, 5, "BUI"},
    {"PCT", "Prokalcitonin", "µg/L", 0, 0.5, "U"},
    {"TSH", "Tirotropin (TSH)", "mE/L", 0.27, 4.2, "I"},
    {"FT4", "Prosti tiroksin (fT4)", "pmol/L", 12, 22, "I"},
    {"TROP", "Troponin T (visoko občutljivi)", "ng/L", 0, 14, "U"},
    {"DDIM", "D-dimer", "mg/L FEU", 0, 0.5, "KU"},
    {"INR", "Protrombinski čas (INR)", "", 0.8, 1.2, "K"},
    {"APTC", "Aktivirani parcialni tromboplastinski čas", "s", 24, 36, "K"},
    {"HB", "Hemoglobin", "g/L", 120, 160, "HU"},
    {"L", "Levkociti", "10^9/L", 4, 10, "HU"},
    {"E", "Eritrociti", "10^12/L", 4.2, 5.4, "H"},
    {"TR", "Trombociti", "10^9/L", 150, 410, "H"},
    {"HT", "Hematokrit", "", 0.37, 0.47, "H"},
    {"B12", "Vitamin B12", "pmol/L", 145, 569, "H"},
    {"PSA", "Prostatični specifični antigen", "µg/L", 0, 4, "I"},
    {"DIG", "Digoksin", "nmol/L", 1.0, 2.6, "T"},
    {"LIT", "Litij", "mmol/L", 0.6, 1.2, "T"},
    {"VANK", "Vankomicin", "mg/L", 10, 20, "T"},
};

// The first of the five entries has an empty suffix and an empty name, which the header gives as
// the serum's. An empty suffix adds nothing to an analyte's code, so cycled indexes 0, 5, 10 and
// so on give the plain code.
constexpr SpecimenWords kSpecimens[] = {
    {"", ""}, {"P", "plazma"}, {"U", "urin"}, {"K", "polna kri"}, {"L", "likvor"},
};

// Every non-empty article code here names an entry of kArticles, from MAT05 to MAT08. "Namestitev
// mavca" points at MAT07, which kArticles marks Missing, so a target lacks the material of that
// service.
constexpr ClinicalServiceWords kClinicalServices[] = {
    {"Prvi specialistični pregled", ""},
    {"Kontrolni specialistični pregled", ""},
    {"Odvzem venske krvi", "MAT05"},
    {"Odvzem kapilarne krvi", "MAT08"},
    {"Posnetek EKG", ""},
    {"Ultrazvok trebuha", ""},
    {"Rentgen prsnih organov", ""},
    {"Preveza rane", "MAT06"},
    {"Aplikacija infuzije", "MAT08"},
    {"Cepljenje proti gripi", "MAT08"},
    {"Fizioterapevtska obravnava", ""},
    {"Posvet z dietetikom", ""},
    {"Spirometrija", ""},
    {"Gastroskopija", "MAT08"},
    {"Kolonoskopija", "MAT08"},
    {"Holter EKG (24 ur)", ""},
    {"Obremenitveno testiranje", ""},
    {"Namestitev mavca", "MAT07"},
    {"Šivanje rane", "MAT06"},
    {"Merjenje krvnega tlaka (24 ur)", ""},
    {"Triaža v urgentnem centru", ""},
    {"Zdravstvenovzgojna delavnica", ""},
    {"Nevrološki pregled", ""},
    {"Čiščenje sluhovoda", ""},
};

// Codes run MAT01 to MAT08 in order; MAT04 is Changed and MAT07 Missing for a target. Every name
// but MAT07's also appears word for word in kMaterials.
constexpr ArticleWords kArticles[] = {
    {"MAT01", "Epruveta EDTA, 3 ml", Difference::Equal},
    {"MAT02", "Epruveta za serum z gelom, 5 ml", Difference::Equal},
    {"MAT03", "Epruveta s citratom, 2,7 ml", Difference::Equal},
    {"MAT04", "Lonček za urin, 100 ml", Difference::Changed},
    {"MAT05", "Igla za odvzem krvi, 21 G", Difference::Equal},
    {"MAT06", "Zloženci iz gaze, 10 × 10 cm", Difference::Equal},
    {"MAT07", "Mavčni povoj, 10 cm", Difference::Missing},
    {"MAT08", "Rokavice nitrilne, vel. M", Difference::Equal},
};

// rate is the percentage written in the name, as a number: DDV95 holds 9.5, and DDV0 holds 0 for
// the exempt case. Only DDV5 is marked Missing, so a target lacks that one rate.
constexpr TaxWords kTaxes[] = {
    {"DDV0", "Oproščeno plačila DDV", 0, Difference::Equal},
    {"DDV95", "Znižana stopnja DDV 9,5 %", 9.5, Difference::Equal},
    {"DDV22", "Splošna stopnja DDV 22 %", 22, Difference::Equal},
    {"DDV5", "Posebna znižana stopnja DDV 5 %", 5, Difference::Missing},
};

// Twenty-four materials, each with a package description and a price with at most two decimals.
// Several names repeat those of kArticles, and the three glove sizes differ only in their last
// letter and, for L, in price.
constexpr MaterialWords kMaterials[] = {
    {"Rokavice nitrilne, vel. S", "škatla po 100 kosov", 7.90},
    {"Rokavice nitrilne, vel. M", "škatla po 100 kosov", 7.90},
    {"Rokavice nitrilne, vel. L", "škatla po 100 kosov", 8.20},
    {"Epruveta EDTA, 3 ml", "paket po 100 kosov", 14.50},
    {"Epruveta za serum z gelom, 5 ml", "paket po 100 kosov", 18.30},
    {"Epruveta s citratom, 2,7 ml", "paket po 50 kosov", 11.75},
    {"Igla za odvzem krvi, 21 G", "škatla po 100 kosov", 9.60},
    {"Lonček za urin, 100 ml", "paket po 50 kosov", 6.40},
    {"Zloženci iz gaze, 10 × 10 cm", "paket po 100 kosov", 4.85},
    {"Razkužilo za roke, 500 ml", "steklenica", 5.20},
    {"Razkužilo za površine, 1 l", "steklenica", 6.95},
    {"Čistilo za laboratorijsko steklovino", "kanister 5 l", 23.40},
    {"Škatla za ostre predmete, 2 l", "kos", 2.15},
    {"Žlička za odvzem blata", "paket po 100 kosov", 12.00},
    {"Brisalna palčka s transportnim gojiščem", "paket po 50 kosov", 31.50},
    {"Kontrolni serum, raven 1", "stekleničke 6 × 5 ml", 96.00},
    {"Kontrolni serum, raven 2", "stekleničke 6 × 5 ml", 96.00},
    {"Reagent za glukozo", "komplet za 500 določitev", 142.80},
    {"Reagent za kreatinin", "komplet za 400 določitev", 118.60},
    {"Papir za termični tiskalnik", "rola 57 mm", 1.10},
    {"Nalepke za epruvete", "rola po 1000 kosov", 13.90},
    {"Pipetni nastavki, 200 µl", "stojalo po 96 kosov", 5.75},
    {"Objektna stekelca", "škatla po 50 kosov", 3.30},
    {"Žilni kateter, 20 G", "škatla po 50 kosov", 41.20},
};

// Forty places, each with a distinct four-digit post code kept as text rather than as a number,
// its name and its region. Regions recur across entries; gorenjska, for one, has six places.
constexpr PlaceWords kPlaces[] = {
    {"1000", "Ljubljana", "osrednjeslovenska"},
    {"2000", "Maribor", "podravska"},
    {"3000", "Celje", "savinjska"},
    {"4000", "Kranj", "gorenjska"},
    {"5000", "Nova Gorica", "goriška"},
    {"6000", "Koper", "obalno-kraška"},
    {"8000", "Novo mesto", "jugovzhodna Slovenija"},
    {"9000", "Murska Sobota", "pomurska"},
    {"1230", "Domžale", "osrednjeslovenska"},
    {"1290", "Grosuplje", "osrednjeslovenska"},
    {"3320", "Velenje", "savinjska"},
    {"4260", "Bled", "gorenjska"},
    {"6320", "Portorož", "obalno-kraška"},
    {"2250", "Ptuj", "podravska"},
    {"8250", "Brežice", "posavska"},
    {"1330", "Kočevje", "jugovzhodna Slovenija"},
    {"4220", "Škofja Loka", "gorenjska"},
    {"3210", "Slovenske Konjice", "savinjska"},
    {"5270", "Ajdovščina", "goriška"},
    {"9220", "Lendava", "pomurska"},
    {"2380", "Slovenj Gradec", "koroška"},
    {"1410", "Zagorje ob Savi", "zasavska"},
    {"8340", "Črnomelj", "jugovzhodna Slovenija"},
    {"6210", "Sežana", "obalno-kraška"},
    {"1360", "Vrhnika", "osrednjeslovenska"},
    {"4290", "Tržič", "gorenjska"},
    {"2310", "Slovenska Bistrica", "podravska"},
    {"8210", "Trebnje", "jugovzhodna Slovenija"},
    {"5220", "Tolmin", "goriška"},
    {"2390", "Ravne na Koroškem", "koroška"},
    {"1420", "Trbovlje", "zasavska"},
    {"3270", "Laško", "savinjska"},
    {"9250", "Gornja Radgona", "pomurska"},
    {"6250", "Ilirska Bistrica", "primorsko-notranjska"},
    {"1380", "Cerknica", "primorsko-notranjska"},
    {"4270", "Jesenice", "gorenjska"},
    {"8270", "Krško", "posavska"},
    {"2270", "Ormož", "podravska"},
    {"3230", "Šentjur", "savinjska"},
    {"4226", "Žiri", "gorenjska"},
};

// Twenty first names, against twenty-two surnames below. If both lists are indexed by the same row
// number, a first-name and surname pair first repeats after 220 rows, the least common multiple of
// 20 and 22.
constexpr const char* kFirstNames[] = {
    "Ana",   "Marko", "Špela", "Žiga",   "Nina",  "Luka",   "Maja", "Matej", "Tjaša", "Rok",
    "Urška", "Jure",  "Katja", "Gregor", "Mojca", "Primož", "Tina", "Aleš",  "Petra", "Boštjan",
};

constexpr const char* kSurnames[] = {
    "Novak", "Horvat", "Kovačič", "Krajnc", "Zupančič", "Potočnik", "Kovač",   "Mlakar",
    "Kos",   "Vidmar", "Golob",   "Turk",   "Kralj",    "Božič",    "Korošec", "Bizjak",
    "Zupan", "Hribar", "Kotnik",  "Čuk",    "Šuštar",   "Žagar",
};

}  // namespace

// Each accessor converts its array to a span whose size is the array's length, so adding an entry
// to an array needs no change here.
std::span<const DepartmentWords> departments() {
    return kDepartments;
}
std::span<const AnalyteWords> analytes() {
    return kAnalytes;
}
std::span<const SpecimenWords> specimens() {
    return kSpecimens;
}
std::span<const ClinicalServiceWords> clinicalServices() {
    return kClinicalServices;
}
std::span<const ArticleWords> articles() {
    return kArticles;
}
std::span<const TaxWords> taxes() {
    return kTaxes;
}
std::span<const MaterialWords> materials() {
    return kMaterials;
}
std::span<const PlaceWords> places() {
    return kPlaces;
}
// The names are C strings, so the span's element type is const char* const: neither the pointers
// nor the text can be changed through it.
std::span<const char* const> firstNames() {
    return kFirstNames;
}
std::span<const char* const> surnames() {
    return kSurnames;
}

}  // namespace zut::db::demo
