#include "general/structure_file.h"

#include <limits>
#include <stdexcept>

#include "error/zut_error.h"
#include "general/column_check.h"
#include "general/value_binding.h"
#include "script/installations.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::general {
namespace {

constexpr std::size_t kRestLength = 100;

std::string trimmed(std::string_view s) {
    return std::string(text::trim(s));
}

// A whole number item, as the runtime reads one: anything else stops the parse, with the
// runtime's text followed by what the item is and where it stands.
int wholeNumber(const std::string& item, const std::string& what, const ErrorPlace& place) {
    const std::string refused = "'" + item + "' is not a valid integer value";
    std::int64_t value = 0;
    try {
        value = integerValue(item);
    } catch (const std::runtime_error&) {
        throw ZutError::at(ErrorKind::DamagedInput, refused + "; " + what, place);
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw ZutError::at(ErrorKind::DamagedInput, refused + "; " + what, place);
    }
    return static_cast<int>(value);
}

// The place of a structure file's line (1-based), or none when the lines came from no file.
ErrorPlace linePlace(const std::string& file, std::size_t index) {
    ErrorPlace place;
    place.file = file;
    place.line = static_cast<std::int64_t>(index) + 1;
    return place;
}

// Items of a column line: the trimmed text before the next ',' each time; the rest keeps at
// most 100 characters; without a further ',' the rest is the last item, then empty items.
class ItemReader {
  public:
    explicit ItemReader(std::string line) : rest_(std::move(line)) {}
    std::string next() {
        const std::size_t comma = rest_.find(',');
        if (comma == std::string::npos) {
            std::string item = trimmed(rest_);
            rest_.clear();
            return item;
        }
        std::string item = trimmed(std::string_view(rest_).substr(0, comma));
        rest_ = rest_.substr(comma + 1, kRestLength);
        return item;
    }
    bool done() const { return rest_.empty(); }

  private:
    std::string rest_;
};

struct HeaderParse {
    app::ZutApp& app;
    std::string owner{};
    std::string file{};    // the structure file, for messages; empty when unknown
    std::string table{};   // the table of the column checks
    std::size_t line = 0;  // index of the line being read
    bool failed = false;
    bool tableNamed = false;
    std::size_t keys = 0;

    // The column check; a column that does not exist is shown with the system's text and,
    // when the file is known, the file and line where it is named.
    bool check(const std::string& column) {
        const bool exists = obstajaKolona(app, owner, "", column, false);
        if (!exists) {
            const std::string text = owner + "." + table + "  polje: " + column + "  NE OBSTAJA!";
            app.port().message(file.empty() ? text : withPlace(text, linePlace(file, line)));
        }
        failed = failed || !exists;
        return exists;
    }

    void setTable(const std::string& value) {
        app::RunState& s = app.state();
        s.tabela = value;
        tableNamed = true;
        table = value;
        if (const std::size_t dot = value.find('.'); dot != std::string::npos) {
            owner = trimmed(std::string_view(value).substr(0, dot));
            table = trimmed(std::string_view(value).substr(dot + 1)).substr(0, 30);
        } else {
            owner = text::upperAscii(app.osOracle.LogonUsername());
        }
        obstajaKolona(app, owner, owner + "." + table, kPrepareColumnCheck, false);
    }

    void key(std::string value) {
        if (value.empty() || value.back() != ',') {
            value += ',';
        }
        ItemReader items(std::move(value));
        while (!items.done()) {
            const std::string item = items.next();
            app::tipKljuc entry;
            if (const std::size_t space = item.find(' '); space != std::string::npos) {
                entry.imePolja = trimmed(std::string_view(item).substr(0, space));
                entry.tipPolja = text::upperAscii(
                    trimmed(std::string_view(item).substr(space + 1, kRestLength)));
            } else {
                entry.tipPolja = text::upperAscii(item);
            }
            check(entry.imePolja);
            app::RunState& s = app.state();
            if (keys < s.aKljuc.size()) {
                s.aKljuc[keys++] = entry;
            } else {
                app.port().message("Ključ ima več kot " + std::to_string(s.aKljuc.size()) +
                                   " polj; polje " + entry.imePolja + " ni upoštevano.");
                failed = true;
            }
        }
    }

    void autoColumn(const std::string& value) {
        app::RunState& s = app.state();
        if (const std::size_t space = value.find(' '); space != std::string::npos) {
            s.poljeAuto = trimmed(std::string_view(value).substr(0, space));
            s.sekAuto =
                text::upperAscii(trimmed(std::string_view(value).substr(space + 1, kRestLength)));
        } else {
            s.poljeAuto.clear();
            s.sekAuto = text::upperAscii(value);
        }
        check(s.poljeAuto);
    }
};

}  // namespace

void loadStructureFile(app::ZutApp& app, const std::string& path) {
    app.meDyn = script::readWindows1250Lines(path, "Strukturna datoteka");
}

int razcleniStrukturo(app::ZutApp& app, const std::string& file) {
    app::RunState& s = app.state();
    s.clearColumns();
    // A structure names its own table and numbering: nothing of the one parsed before may
    // carry over to a file that lacks those lines.
    s.tabela.clear();
    s.poljeAuto.clear();
    s.sekAuto.clear();
    HeaderParse header{app};
    header.owner = text::upperAscii(app.osOracle.LogonUsername());
    header.file = file;
    // Until a TABELA line names the table, every column fails its check.
    std::string noTable = header.owner;
    noTable += '.';
    obstajaKolona(app, header.owner, noTable, kPrepareColumnCheck, false);
    std::size_t& line = header.line;
    for (; line < app.meDyn.size(); ++line) {
        const std::string& text = app.meDyn[line];
        if (text.find("STRUKTURA") != std::string::npos) {
            ++line;
            break;
        }
        const std::size_t eq = text.find('=');
        const std::string keyword =
            eq == std::string::npos ? "" : trimmed(std::string_view(text).substr(0, eq));
        // A space in front lets a schema name at the very start of the value be replaced.
        std::string value;
        if (eq != std::string::npos) {
            value = " ";
            value += std::string_view(text).substr(eq + 1, kRestLength);
            value = trimmed(db::zamenjave(value, "SQL", s));
        }
        if (keyword == "TABELA") {
            header.setTable(value);
        } else if (keyword == "KLJUC") {
            header.key(value);
        } else if (keyword == "AUTO") {
            header.autoColumn(value);
        } else {
            s.poljeAuto.clear();
            s.sekAuto.clear();
        }
    }
    if (!header.tableNamed) {
        // Nothing could be transferred: the table is unknown, and an import would fail only at
        // its end, on the run history's table column.
        throw ZutError::at(ErrorKind::DamagedInput,
                           app.meDyn.empty()
                               ? "Strukturna datoteka je prazna; pričakovana je vrstica "
                                 "TABELA=lastnik.tabela, nato STRUKTURA in vrstice kolon"
                               : "Strukturna datoteka nima vrstice TABELA=lastnik.tabela pred "
                                 "vrstico STRUKTURA",
                           placeInFile(file));
    }
    int columns = 0;
    int position = 1;
    for (; line < app.meDyn.size(); ++line) {
        ItemReader items(app.meDyn[line]);
        app::tipKolone column;
        column.imePolja = items.next();
        if (column.imePolja.empty()) {
            break;
        }
        ErrorPlace place = linePlace(file, line);
        place.field = column.imePolja;
        column.update = items.next() == "U";
        column.tipPolja = text::upperAscii(items.next());
        column.dolzina = wholeNumber(
            items.next(), "dolžina kolone (4. postavka vrstice) mora biti celo število", place);
        const std::string decimals = items.next();
        column.decMest =
            decimals.empty()
                ? 0
                : wholeNumber(decimals,
                              "decimalna mesta (5. postavka vrstice) so prazna ali celo število",
                              place);
        items.next();
        column.mKolona = items.next();
        column.mTabela = items.next();
        column.pozOd = position;
        position += column.dolzina;
        header.check(column.imePolja);
        if (static_cast<std::size_t>(columns) < s.aKolone.size()) {
            s.aKolone[static_cast<std::size_t>(columns)] = column;
            ++columns;
        } else {
            app.port().message("Struktura ima več kot " + std::to_string(s.aKolone.size()) +
                               " kolon; kolona " + column.imePolja + " ni upoštevana.");
            header.failed = true;
        }
    }
    return header.failed ? -1 : columns;
}

std::string structureOwner(app::ZutApp& app) {
    const std::string& tabela = app.state().tabela;
    if (const std::size_t dot = tabela.find('.'); dot != std::string::npos) {
        return trimmed(std::string_view(tabela).substr(0, dot));
    }
    return text::upperAscii(app.osOracle.LogonUsername());
}

}  // namespace zut::general
