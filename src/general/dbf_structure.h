// DBF structures from database columns: one character field per transferred column (every
// value travels as text), a memo field for long text, and the row mark POPRAVI in front.
#pragma once

#include <string>
#include <vector>

#include "app/zut_app.h"

namespace zut::general {

struct tipDBFStruktura {
    std::string polje;
    std::string tip;  // the DBF type letter
    int dolzina = 0;
    int decimalk = 0;
};

// prirediTip of the general tables and the fixed families: NUMBER and INTEGER -> C with one
// more place for the sign and one more for the decimal point when there are decimals, DATE ->
// C 19, LONG, CLOB, BLOB -> M 10, anything else C of its length.
void prirediTip(std::string& tip, int& dolzina, int& decimalk);

// prirediTip of the master/detail structures: VARCHAR2 of 256 or more as LONG, DATE -> D 8,
// a type containing LONG or BLOB -> M 10, numbers and the rest as above.
void prirediTipMasterDetail(std::string& tip, int& dolzina, int& decimalk);

// The definition line the DBF engine takes: name "=" type letter and length.
std::string definitionLine(const tipDBFStruktura& definition);

// kreirajDBF: creates the DBF `name` from the first `count` definitions with the general
// table object. A failure shows "Neuspešno kreiranje tabele:" + name and gives false.
bool kreirajDBF(app::ZutApp& app, const std::string& name,
                const std::vector<tipDBFStruktura>& definitions, std::size_t count);

// The definitions of a table as the dictionary describes it: POPRAVI first, then one per
// column in column order through prirediTip.
std::vector<tipDBFStruktura> definitionsOfTable(app::ZutApp& app, const std::string& upor,
                                                const std::string& tabela);

// generirajDBF: creates currSaveDir + tabela from the definitions of the table.
void generirajDBF(app::ZutApp& app, const std::string& upor, const std::string& tabela);

}  // namespace zut::general
