#include "general/structure_file.h"

#include <limits>
#include <stdexcept>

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

// A whole number item, as the runtime reads one: anything else stops the parse.
int wholeNumber(const std::string& item) {
    const std::int64_t value = integerValue(item);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::runtime_error("'" + item + "' is not a valid integer value");
    }
    return static_cast<int>(value);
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
    std::string owner;
    bool failed = false;
    std::size_t keys = 0;

    bool check(const std::string& column) {
        const bool exists = obstajaKolona(app, owner, "", column, true);
        failed = failed || !exists;
        return exists;
    }

    void table(const std::string& value) {
        app::RunState& s = app.state();
        s.tabela = value;
        std::string table = value;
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
    app.meDyn = script::readWindows1250Lines(path, "the structure file");
}

int razcleniStrukturo(app::ZutApp& app) {
    app::RunState& s = app.state();
    s.clearColumns();
    // A structure names its own table and numbering: nothing of the one parsed before may
    // carry over to a file that lacks those lines.
    s.tabela.clear();
    s.poljeAuto.clear();
    s.sekAuto.clear();
    HeaderParse header{app, text::upperAscii(app.osOracle.LogonUsername())};
    // Until a TABELA line names the table, every column fails its check.
    std::string noTable = header.owner;
    noTable += '.';
    obstajaKolona(app, header.owner, noTable, kPrepareColumnCheck, false);
    std::size_t line = 0;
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
            header.table(value);
        } else if (keyword == "KLJUC") {
            header.key(value);
        } else if (keyword == "AUTO") {
            header.autoColumn(value);
        } else {
            s.poljeAuto.clear();
            s.sekAuto.clear();
        }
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
        column.update = items.next() == "U";
        column.tipPolja = text::upperAscii(items.next());
        column.dolzina = wholeNumber(items.next());
        const std::string decimals = items.next();
        column.decMest = decimals.empty() ? 0 : wholeNumber(decimals);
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
