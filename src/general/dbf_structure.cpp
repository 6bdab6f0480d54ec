/*
 * Maps dictionary column types to DBF field definitions and creates DBF files from them.
 * definitionsOfTable reads the columns through app.quCol and converts each with prirediTip, behind
 * a leading POPRAVI field. kreirajDBF turns the definitions into "NAME=Tn" lines and creates the
 * file through the shared app.taDBF object. generirajDBF chains the two into the current save
 * directory. quCol must already hold a statement that takes the UPOR and TABELA variables.
 */
#include "general/dbf_structure.h"

#include "general/dbf_open.h"

namespace zut::general {
namespace {

bool isNumberType(const std::string& tip) {
    return tip == "INTEGER" || tip == "NUMBER";
}

// Whether a non-empty type word is part of a list text such as "LONG,CLOB,BLOB".
bool partOf(const std::string& tip, std::string_view list) {
    // A match anywhere in the list counts: "LONG" and "CLOB" match, while "LONG RAW" is not found
    // in the list and stays C.
    return !tip.empty() && list.find(tip) != std::string_view::npos;
}

// Numbers travel as text: one place more for a minus sign, and one for the decimal point when
// there are decimals, so that -1234 of a NUMBER(4) is not cut to "-123".
void numberAsText(std::string& tip, int& dolzina, int& decimalk) {
    tip.assign(1, 'C');
    // Example: NUMBER(4) becomes C 5, and NUMBER(8,2) becomes 8+1+1 = C 10. The decimals are
    // cleared because a character field has none.
    dolzina += 1 + (decimalk != 0 ? 1 : 0);
    decimalk = 0;
}

}  // namespace

void prirediTip(std::string& tip, int& dolzina, int& decimalk) {
    if (isNumberType(tip)) {
        numberAsText(tip, dolzina, decimalk);
    } else if (tip == "DATE") {
        tip.assign(1, 'C');
        // The 19 places hold "DD.MM.YYYY HH:MI:SS".
        dolzina = 19;
        decimalk = 0;
    } else if (partOf(tip, "LONG,CLOB,BLOB")) {
        tip.assign(1, 'M');
        dolzina = 10;
        decimalk = 0;
    } else {
        // Other types keep their length and decimals untouched, e.g. VARCHAR2(40) becomes C 40.
        tip.assign(1, 'C');
    }
}

void prirediTipMasterDetail(std::string& tip, int& dolzina, int& decimalk) {
    // A wide VARCHAR2 is renamed LONG so that the memo branch below takes it: VARCHAR2(300)
    // becomes M 10, while VARCHAR2(255) stays C 255.
    if (tip == "VARCHAR2" && dolzina >= 256) {
        tip = "LONG";
    }
    if (isNumberType(tip)) {
        numberAsText(tip, dolzina, decimalk);
    } else if (tip == "DATE") {
        tip.assign(1, 'D');
        dolzina = 8;
        decimalk = 0;
    } else if (tip.find("LONG") != std::string::npos || tip.find("BLOB") != std::string::npos) {
        tip.assign(1, 'M');
        dolzina = 10;
        decimalk = 0;
    } else {
        tip.assign(1, 'C');
    }
}

std::string definitionLine(const tipDBFStruktura& definition) {
    std::string line = definition.polje;
    line += '=';
    line += definition.tip;
    // Decimals are not written. Example: {"CODE_061", "C", 10, 0} gives "CODE_061=C10".
    line += std::to_string(definition.dolzina);
    return line;
}

bool kreirajDBF(app::ZutApp& app, const std::string& name,
                const std::vector<tipDBFStruktura>& definitions, std::size_t count) {
    std::vector<std::string> lines;
    // A count larger than the vector is held to its size.
    for (std::size_t i = 0; i < count && i < definitions.size(); ++i) {
        lines.push_back(definitionLine(definitions[i]));
    }
    bool created = false;
    try {
        // The general table object may still hold the table of an earlier transfer.
        if (app.taDBF.Active()) {
            app.taDBF.Close();
        }
        app.taDBF.SetFilename(name);
        // Any exception from closing, naming or creating becomes the same false result and
        // message.
        created = app.taDBF.DBFCreate(name, lines);
    } catch (const std::exception&) {
        created = false;
    }
    if (!created) {
        app.port().message("Neuspešno kreiranje tabele:" + name);
    }
    return created;
}

std::vector<tipDBFStruktura> definitionsOfTable(app::ZutApp& app, const std::string& upor,
                                                const std::string& tabela) {
    // POPRAVI C 1 always comes first, ahead of every column.
    std::vector<tipDBFStruktura> definitions{{"POPRAVI", "C", 1, 0}};
    db::TOracleDataSet& quCol = app.quCol;
    quCol.Close();
    quCol.SetVariable("UPOR", upor);
    quCol.SetVariable("TABELA", tabela);
    quCol.Open();
    for (; !quCol.Eof(); quCol.Next()) {
        const std::int64_t precision = quCol.FieldByName("data_precision").AsInteger();
        tipDBFStruktura d;
        d.polje = quCol.FieldByName("column_name").AsString();
        d.tip = quCol.FieldByName("data_type").AsString();
        // A positive data_precision wins over data_length. NUMBER(6,2) takes 6 and prirediTip then
        // makes it C 8; a VARCHAR2, which has no precision, takes its data_length.
        d.dolzina = static_cast<int>(precision >= 1 ? precision
                                                    : quCol.FieldByName("data_length").AsInteger());
        d.decimalk = static_cast<int>(quCol.FieldByName("data_scale").AsInteger());
        prirediTip(d.tip, d.dolzina, d.decimalk);
        definitions.push_back(d);
    }
    quCol.Close();
    // For this one table a CODE_055 C 10 field follows the dictionary's columns.
    if (tabela == "PR908CXR") {
        definitions.push_back({"CODE_055", "C", 10, 0});
    }
    return definitions;
}

void generirajDBF(app::ZutApp& app, const std::string& upor, const std::string& tabela) {
    const std::vector<tipDBFStruktura> definitions = definitionsOfTable(app, upor, tabela);
    // Nothing is returned: kreirajDBF's message is the only report of a failure.
    kreirajDBF(app, inDirectory(app.state().currSaveDir, tabela), definitions, definitions.size());
}

}  // namespace zut::general
