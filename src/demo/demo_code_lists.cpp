// The common code lists: headers KA000HED and their values KG000SS0, the table the demo scales
// for benchmarks. The values go round the lists, each list giving its real values in turn;
// when a list has given all of them, the rest of that turn's values go to the big list of
// post offices, which grows as long as the demo asks.
//
// Besides the ordinary kinds of difference, the target holds the rows that a refresh must treat
// with care (the keys of a value are the list's code and KLJUC000, and the key is not unique):
// a changed value whose key ends in a blank, keys with inactive duplicates, an inactive header
// that differs, and a list whose code holds a quote. They all stand in the first turn of the
// lists, so the smallest demo holds every one of them.
#include <array>
#include <span>

#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

struct Entry {
    const char* key;
    const char* description;
    const char* second;  // OPIS1000
};

struct Header {
    const char* code;
    const char* description;
    char type;    // 'S' system list, 'U' a user's own
    char status;  // in the source
    Difference target;
    std::span<const Entry> values;
    // Gives all its values in the first turn, so that the smallest demo holds the whole list.
    bool givenWhole = false;
};

constexpr Entry kSexes[] = {
    {"M", "moški", "moški spol"}, {"Ž", "ženski", "ženski spol"}, {"N", "neznano", ""}};
constexpr Entry kBloodGroups[] = {{"A+", "A, Rh pozitivna", ""},   {"A-", "A, Rh negativna", ""},
                                  {"B+", "B, Rh pozitivna", ""},   {"B-", "B, Rh negativna", ""},
                                  {"AB+", "AB, Rh pozitivna", ""}, {"AB-", "AB, Rh negativna", ""},
                                  {"0+", "0, Rh pozitivna", ""},   {"0-", "0, Rh negativna", ""}};
constexpr Entry kSpecimens[] = {
    {"KRI", "polna kri", "EDTA"}, {"SER", "serum", "z gelom"},
    {"PLA", "plazma", "citrat"},  {"URI", "urin", "srednji curek"},
    {"LIK", "likvor", ""},        {"BRI", "bris", "transportno gojišče"}};
constexpr Entry kUnits[] = {{"MMOL", "mmol/L", "milimol na liter"},
                            {"UMOL", "µmol/L", "mikromol na liter"},
                            {"GL", "g/L", "gram na liter"},
                            {"MGL", "mg/L", "miligram na liter"},
                            {"PROC", "%", "odstotek"}};
constexpr Entry kUrgencies[] = {
    {"R", "redno", "v 14 dneh"}, {"N", "nujno", "v 24 urah"}, {"ZN", "zelo nujno", "takoj"}};
constexpr Entry kReportStates[] = {{"NAR", "naročeno", ""},
                                   {"VDE", "v delu", ""},
                                   {"POT", "potrjeno", "biokemično potrjeno"},
                                   {"IZD", "izdano", ""},
                                   {"STO", "stornirano", "preklicano naročilo"}};
constexpr Entry kInsurances[] = {{"OZZ", "obvezno zdravstveno zavarovanje", "ZZZS"},
                                 {"DZZ", "dopolnilno zdravstveno zavarovanje", ""},
                                 {"SAM", "samoplačnik", "plačilo ob storitvi"},
                                 {"TUJ", "tuje zavarovanje", "evropska kartica"}};
constexpr Entry kColours[] = {{"MOD", "modra", ""}, {"ZEL", "zelena", ""}};
constexpr Entry kSpecialAreas[] = {{"OBM", "obmejno območje", "dodatek za oddaljenost"},
                                   {"DVO", "narodnostno mešano območje", "dvojezično poslovanje"}};

// The index in kHeaders of the list of post offices, the one that grows (from places()).
constexpr std::size_t kPostOffices = 6;

constexpr std::array<Header, 11> kHeaders = {{
    {"SPOL", "Spol", 'S', '1', Difference::Equal, kSexes},
    {"KRVSK", "Krvna skupina", 'S', '1', Difference::Changed, kBloodGroups},
    {"VZOREC", "Vrsta vzorca", 'S', '1', Difference::Missing, kSpecimens},
    {"ENOTA", "Merske enote", 'S', '1', Difference::Newer, kUnits},
    // Inactive in the target, with an older description: the refresh must find the header
    // whatever its status, update it and make it active again (inserting it is refused by its
    // key).
    {"NUJNOST", "Nujnost naročila", 'S', '1', Difference::Inactive, kUrgencies},
    {"STATIZV", "Status izvida", 'S', '1', Difference::Older, kReportStates},
    {"POSTA", "Poštne številke in kraji", 'S', '1', Difference::Equal, {}},
    {"ZAVAR", "Vrsta zavarovanja", 'S', '1', Difference::Equal, kInsurances},
    // A code that holds a quote, with two values, new in the target: the refresh must bind it
    // or double the quote, never close the SQL text's quotes with it.
    {"KRAJ'S", "Kraji s posebnim statusom", 'S', '1', Difference::Missing, kSpecialAreas, true},
    {"BARVE", "Barve zaslona (uporabniški šifrant)", 'U', '1', Difference::Equal, kColours},
    {"OPUSC", "Opuščeni šifrant čakalnih vrst", 'S', '0', Difference::Missing, {}},
}};

// Values of the target that a refresh must treat with care, by their index in the source (all
// in the first turn). Each is a value of a system list that the target holds.
// - POSTA's first post office: the target wrote its key with a trailing blank, and its
//   description is older. The lookup trims the key and finds the row; the update must reach
//   exactly that row by its ID___000 (a condition on the untrimmed key changes no row).
constexpr int kBlankEndedKey = 6;
// - KRVSK A+: the target holds the key only as two inactive duplicates with an older
//   description. Only the one row the lookup finds may be updated and made active again.
constexpr int kOnlyInactiveTwice = 1;
// - NUJNOST R: an active value that differs (its second description) beside an inactive
//   duplicate; the update must leave the duplicate inactive. (SPOL M, the first value, and
//   every 12th one have an inactive duplicate beside an equal active value.)
constexpr int kChangedBesideInactive = 4;

// How the target's copy of value `index` differs: the plan's kind, but changed for the values
// above that must differ.
Difference valueDifference(int index) {
    if (index == kBlankEndedKey || index == kOnlyInactiveTwice) {
        return Difference::Changed;
    }
    return differenceOf(index);
}

void writeHeaders(DemoContext& c) {
    int index = 0;
    for (const Header& h : kHeaders) {
        const int i = index++;
        if (!c.source() && !targetHas(h.target)) {
            continue;
        }
        const bool target = !c.source();
        const bool changed = target && h.target == Difference::Changed;
        const bool newer = target && h.target == Difference::Newer;
        const bool inactive = target && h.target == Difference::Inactive;
        c.writer.insert("KA000HED", {{"SIFRA000", h.code},
                                     {"DOL__000", h.code == std::string("POSTA") ? 4 : 3},
                                     {"DESC_000", changed || inactive ? targetVersion(h.description)
                                                                      : h.description},
                                     {"TYPE_000", std::string(1, h.type)},
                                     {"PROD1000", newer ? "ŠIFRA" : "KLJUČ"},
                                     {"PROD2000", "OPIS"},
                                     {"PROD3000", nullptr},
                                     {"PROD4000", i % 3 == 0 ? "Čakalna vrsta" : ""},
                                     {"STAT_000", inactive ? "0" : std::string(1, h.status)},
                                     {"DATUMIPL", changeDate(c.side, h.target, i)},
                                     {"USER_IPL", changeUser(i)}});
    }
}

struct ListValue {
    std::size_t header;
    std::string key;
    std::string description;
    std::string second;
};

// The source's values in the order they are numbered: round the lists with values (the
// active system lists and the user's list), one value of each per turn.
std::vector<ListValue> sourceValues(int rows) {
    std::vector<std::size_t> lists;
    for (std::size_t h = 0; h < kHeaders.size(); ++h) {
        if (h == kPostOffices || !kHeaders[h].values.empty()) {
            lists.push_back(h);
        }
    }
    std::vector<ListValue> values;
    long long postOffice = 0;
    for (std::size_t turn = 0; static_cast<int>(values.size()) < rows; ++turn) {
        for (std::size_t h : lists) {
            if (static_cast<int>(values.size()) == rows) {
                break;
            }
            const auto own = kHeaders[h].values;
            if (kHeaders[h].givenWhole && turn == 0) {
                for (const Entry& e : own) {
                    if (static_cast<int>(values.size()) < rows) {
                        values.push_back({h, e.key, e.description, e.second});
                    }
                }
                continue;
            }
            if (h != kPostOffices && !kHeaders[h].givenWhole && turn < own.size()) {
                values.push_back({h, own[turn].key, own[turn].description, own[turn].second});
                continue;
            }
            const auto all = places();
            const PlaceWords& place = cycled(all, postOffice);
            const long long round = postOffice / static_cast<long long>(all.size());
            ListValue value{kPostOffices, place.postCode, place.name, place.region};
            if (round > 0) {
                // Past the real post offices: their delivery units, numbered.
                value.key += "-" + std::to_string(round);
                value.description += " – dostavna enota " + std::to_string(round);
            }
            values.push_back(value);
            ++postOffice;
        }
    }
    return values;
}

void writeValue(DemoContext& c, const ListValue& v, int index, Difference difference,
                const std::string& status, const std::string& key) {
    const bool target = !c.source();
    const bool changed = target && difference == Difference::Changed;
    const bool newer = target && difference == Difference::Newer;
    c.writer.insert("KG000SS0",
                    {{"ID___000", c.writer.nextId("KG000SS0")},
                     {"SIFRA000", kHeaders[v.header].code},
                     {"KLJUC000", key},
                     {"OPIS_000", changed ? targetVersion(v.description) : v.description},
                     {"OPIS1000", newer ? laterTargetVersion(v.second) : v.second},
                     {"STAT_000", status},
                     {"DATUMIPL", changeDate(c.side, difference, index)},
                     {"USER_IPL", changeUser(index)}});
}

void writeValues(DemoContext& c) {
    const std::vector<ListValue> values = sourceValues(c.rows);
    if (!c.source()) {
        // A value only the target has.
        writeValue(c, {0, "X", "drugo", "spol ni opredeljen"}, 0, Difference::Equal, "1", "X");
    }
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const ListValue& v = values[static_cast<std::size_t>(i)];
        const Difference difference = valueDifference(i);
        if (c.source()) {
            writeValue(c, v, i, difference, "1", v.key);
            continue;
        }
        if (!targetHas(difference) || !targetHas(kHeaders[v.header].target)) {
            continue;
        }
        if (i == kOnlyInactiveTwice) {
            writeValue(c, v, i, difference, "0", v.key);
            writeValue(c, v, i, difference, "0", v.key);
            continue;
        }
        if (i % 12 == 0 || i == kChangedBesideInactive) {
            // An older inactive duplicate of the key beside the active value.
            writeValue(c, v, i, Difference::Changed, "0", v.key);
        }
        const std::string key = i == kBlankEndedKey ? v.key + " " : v.key;
        writeValue(c, v, i, difference, difference == Difference::Inactive ? "0" : "1", key);
    }
}

}  // namespace

void writeCodeLists(DemoContext& c) {
    writeHeaders(c);
    writeValues(c);
}

}  // namespace zut::db::demo
