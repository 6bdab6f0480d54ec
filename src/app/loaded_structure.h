// The structure of the general table the main window works on: what a structure file
// (.str, or .mst for a detail table) says about the table, its key, its auto-numbered
// column and its columns. Exactly one is loaded at a time; the export and the import of
// general tables read it.
#pragma once

#include <array>
#include <string>

namespace zut::app {

// One key column of the KLJUC line: its name and the type word written after it.
struct tipKljuc {
    std::string imePolja;
    std::string tipPolja;
};

// One column line.
struct tipKolone {
    std::string imePolja;
    bool update = false;   // "U": updated on rows that already exist
    std::string tipPolja;  // type word, upper-cased
    int dolzina = 0;
    int decMest = 0;
    int pozOd = 0;        // 1-based position in a fixed-width line
    std::string mKolona;  // master column: the code both installations share
    std::string mTabela;  // master table (without owner) whose DBF maps the value to the code
};

struct LoadedStructure {
    static constexpr std::size_t kKeySlots = 6;
    static constexpr std::size_t kColumnSlots = 101;

    std::string tabela;  // [owner.]table as given by TABELA
    // Key and column entries in file order; the first entry with an empty name ends a list.
    std::array<tipKljuc, kKeySlots> aKljuc;
    std::string poljeAuto;  // empty: no auto-numbered column
    std::string sekAuto;    // the numbering statement, upper-cased
    std::array<tipKolone, kColumnSlots> aKolone;

    void clearKeys() { aKljuc.fill(tipKljuc{}); }
    void clearColumns() { aKolone.fill(tipKolone{}); }
    // Entries up to the first empty name.
    std::size_t keyCount() const;
    std::size_t columnCount() const;
};

inline std::size_t LoadedStructure::keyCount() const {
    std::size_t n = 0;
    while (n < aKljuc.size() && !aKljuc[n].imePolja.empty()) {
        ++n;
    }
    return n;
}

inline std::size_t LoadedStructure::columnCount() const {
    std::size_t n = 0;
    while (n < aKolone.size() && !aKolone[n].imePolja.empty()) {
        ++n;
    }
    return n;
}

}  // namespace zut::app
