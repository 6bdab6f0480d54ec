// Filling the grid from the dictionary. The application schema names its tables with letters
// and a three-digit number (KA000HED) and its columns after that number: SIFRA000 is the
// row's identifier, STAT_000 its status, CODE_... its code; DATUMIPL and USER_IPL are the
// audit columns its triggers stamp. The grid starts out marked by these conventions.
#include <cctype>

#include "general/structure_builder.h"
#include "text/ascii_case.h"

namespace zut::general {
namespace {

struct Conventions {
    std::string candidate;  // the identifier, numbered on insert when it is a NUMBER
    std::string status;
};

Conventions conventionsOf(StructureKind kind, const std::string& table) {
    std::string number;
    if (kind == StructureKind::General) {
        std::size_t digit = 0;
        while (digit + 1 < table.size() &&
               std::isdigit(static_cast<unsigned char>(table[digit])) == 0) {
            ++digit;
        }
        if (digit + 1 >= table.size()) {
            return {"XXXXXXXX", "XXXXXXXX"};
        }
        number = table.substr(digit, 3);
    } else if (table.size() > 2) {
        number = table.substr(2, 3);
    }
    return {"SIFRA" + number, "STAT_" + number};
}

// The audit columns are named exactly; a column such as DATUM is an ordinary column even
// though its name is part of "DATUMIPL".
bool isAuditColumn(const std::string& name) {
    return name == "DATUMIPL" || name == "USER_IPL";
}

}  // namespace

void StructureBuilder::napolniStolpce() {
    const bool general = kind_ == StructureKind::General;
    const bool replikacija = app_.state().currReplikacija;
    const std::string table = tableName();
    const Conventions conventions = conventionsOf(kind_, table);
    state_.cbAuto.clear();
    state_.cbAutoItems.clear();
    resetGrid();

    std::string keyLine;
    db::TOracleDataSet& quCol = app_.quCol;
    quCol.Close();
    quCol.SetVariable("UPOR", state_.trenUser);
    quCol.SetVariable("TABELA", table);
    for (quCol.Open(); !quCol.Eof(); quCol.Next()) {
        const std::string name = quCol.FieldByName("column_name").AsString();
        const std::string type = quCol.FieldByName("data_type").AsString();
        const std::int64_t precision = quCol.FieldByName("data_precision").AsInteger();
        const std::int64_t scale = quCol.FieldByName("data_scale").AsInteger();
        if (state_.sgCol.size() == 1) {
            keyLine = name + " " + type;
        }
        GridRow row;
        const bool unmarked = isAuditColumn(name) && (!general || !replikacija);
        setMark(row[kPR], !unmarked);
        setMark(row[kUPD], !unmarked);
        row[kKolona] = name;
        row[kTip] = type;
        if (precision >= 1) {
            row[kDol] = std::to_string(precision + (scale >= 1 ? 1 : 0));
        } else if (type == "DATE") {
            row[kDol] = general ? "19" : "10";
        } else {
            row[kDol] = quCol.FieldByName("data_length").AsString();
        }
        row[kDec] = quCol.FieldByName("data_scale").AsString();
        if (general) {
            state_.cbAutoItems.push_back(name);
            row[kNull] = quCol.FieldByName("nullable").AsString();
            if (name.rfind("CODE_", 0) == 0) {
                keyLine = name + " " + type;
            }
            if (name == conventions.candidate) {
                if (type == "NUMBER") {
                    state_.cbAuto = name;
                }
                setMark(row[kPR], false);
                setMark(row[kUPD], false);
            }
            if (name == conventions.status) {
                setMark(row[kPR], true);
                setMark(row[kUPD], replikacija);
            }
        } else if (name == conventions.candidate && type == "NUMBER") {
            setMark(row[kPR], false);
            setMark(row[kUPD], false);
        }
        state_.sgCol.push_back(row);
    }
    quCol.Close();

    if (!general) {
        return;
    }
    state_.meKljuc.clear();
    state_.meSekvenca.clear();
    if (state_.sgCol.size() > 1) {
        state_.meKljuc.push_back(keyLine);
        if (keyLine.find(conventions.candidate) != std::string::npos) {
            state_.cbAuto.clear();
        } else {
            state_.meSekvenca = {"begin", ":naslednji:=",
                                 "   vork.getSequence('" + text::upperAscii(table) + "');", "end;"};
        }
    }
    cbAutoChange();
}

}  // namespace zut::general
