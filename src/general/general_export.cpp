#include "general/general_export.h"

#include "general/column_check.h"
#include "general/dbf_open.h"
#include "general/structure_file.h"
#include "runlog/run_history.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::general {
namespace {

constexpr long long kShowEvery = 100;

// Where each structure column's value comes from and goes to, found once per run.
struct ColumnRoute {
    int queryColumn = 0;
    int dbfField = 0;  // 0: the DBF has no such field and the value is dropped
    bool memo = false;
    bool keepTrailingBlanks = false;
};

void addReplicationCondition(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    // The dynamic query may have served another statement since the structure was parsed.
    obstajaKolona(app, structureOwner(app), s.tabela, kPrepareColumnCheck, false);
    if (!obstajaKolona(app, "", "", "DATUMIPL", false)) {
        return;
    }
    const std::string date = runlog::najdizadnjiRefresh(s, text::upperAscii(s.tabela));
    page.edSplosnoFilter += page.edSplosnoFilter.empty() ? " where " : " and ";
    page.edSplosnoFilter += " datumipl>= to_date('" + date + "','DD.MM.YYYY HH24:MI')";
}

std::vector<ColumnRoute> routes(app::ZutApp& app) {
    const app::RunState& s = app.state();
    db::TOracleDataSet& query = app.quDyn;
    std::vector<ColumnRoute> result;
    for (std::size_t i = 0; i < s.columnCount(); ++i) {
        const app::tipKolone& column = s.aKolone[i];
        ColumnRoute route;
        route.queryColumn = -1;
        for (int c = 0; c < query.FieldCount(); ++c) {
            if (text::equalsIgnoringAsciiCase(query.FieldName(c), column.imePolja)) {
                route.queryColumn = c;
                break;
            }
        }
        if (route.queryColumn < 0) {
            query.FieldByName(column.imePolja);  // raises the database's error for the column
        }
        route.dbfField = app.taDBF.GetFieldNumberFromName(column.imePolja);
        route.memo = route.dbfField != 0 &&
                     app.taDBF.GetFieldType(route.dbfField) == dbf::TFieldType::xbfMemo;
        route.keepTrailingBlanks = column.tipPolja == "INTEGER" || column.tipPolja == "DATE";
        result.push_back(route);
    }
    return result;
}

class DbfGuard {
  public:
    explicit DbfGuard(dbf::TXBase& table) : table_(table) {}
    ~DbfGuard() {
        try {
            if (table_.Active()) {
                table_.Close();
            }
        } catch (...) {
        }
    }
    DbfGuard(const DbfGuard&) = delete;
    DbfGuard& operator=(const DbfGuard&) = delete;

  private:
    dbf::TXBase& table_;
};

}  // namespace

std::string structureDbfName(const std::string& structurePath, bool detail) {
    const std::string name =
        structurePath.size() > 4 ? structurePath.substr(0, structurePath.size() - 4) : "";
    return imeDBF(name, detail);
}

void pripraviSplosno(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    dbf::TXBase& table = app.taDBF;
    DbfGuard closeAtTheEnd(table);
    if (table.Active()) {
        table.Close();
    }
    table.SetFilename(structureDbfName(page.edSplFile, page.cbDetail));
    table.Open();
    table.DBFZap(0);

    if (s.p_replikacija) {
        addReplicationCondition(app);
    }
    db::TOracleDataSet& query = app.quDyn;
    query.Close();
    query.ClearSQL();
    query.DeleteVariables();
    query.AddSQL("select * from " + s.tabela + " ");
    if (!page.edSplosnoFilter.empty()) {
        query.AddSQL(page.edSplosnoFilter);
    }
    query.Open();
    app.port().processEvents();

    const std::vector<ColumnRoute> columns = routes(app);
    const bool rowMark = !page.cbDetail;
    const int popravi = rowMark ? table.GetFieldNumberFromName("POPRAVI") : 0;
    long long count = 0;
    std::size_t unmappable = 0;
    while (!query.Eof() && !s.pKonec) {
        table.AppendBlank();
        if (popravi != 0) {
            table.PutFieldByNumber(popravi, "*");
        }
        for (const ColumnRoute& route : columns) {
            if (route.dbfField == 0) {
                continue;
            }
            std::string value = query.Field(route.queryColumn).AsString();
            if (!route.keepTrailingBlanks) {
                value.resize(text::trimRight(value).size());
            }
            const text::Cp1250Text bytes = text::toCp1250(value);
            unmappable += bytes.unmappable.size();
            if (route.memo) {
                if (!bytes.bytes.empty()) {
                    table.UpdateMemoData(route.dbfField, bytes.bytes);
                }
            } else {
                table.PutFieldByNumber(route.dbfField, bytes.bytes);
            }
        }
        table.Post();
        query.Next();
        ++count;
        if (count % kShowEvery == 0) {
            page.edPrStevec = std::to_string(count);
            app.port().progress(s.tabela, count, 0);
            app.port().processEvents();
        }
    }
    query.Close();
    page.edPrStevec = std::to_string(count);
    app.port().progress(s.tabela, count, count);
    table.Close();
    page.btPrSplosnoShraniEnabled = true;
    if (unmappable > 0) {
        app.port().message("Tabela " + table.Filename() + ": " + std::to_string(unmappable) +
                           " znakov, ki jih Windows-1250 ne more zapisati, je zapisanih kot '?'.");
    }
    app.infoMessage("PODATKI SO PRIPRAVLJENI");
}

}  // namespace zut::general
