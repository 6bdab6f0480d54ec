#include "general/general_export.h"

#include "dbf/table_replacement.h"
#include "general/column_check.h"
#include "general/dbf_field_names.h"
#include "general/dbf_open.h"
#include "general/export_findings.h"
#include "general/structure_file.h"
#include "runlog/run_history.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/trim.h"
#include "transfer/package_record.h"

namespace zut::general {
namespace {

constexpr long long kShowEvery = 100;

// Where each structure column's value comes from and goes to, found once per run.
struct ColumnRoute {
    const std::string* name = nullptr;
    int queryColumn = 0;
    int dbfField = 0;  // 0: the DBF has no such field and the value is dropped
    std::size_t fieldLength = 0;
    bool memo = false;
    bool keepTrailingBlanks = false;
};

// The date from which the rows are taken; empty when the table keeps no DATUMIPL.
std::string addReplicationCondition(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    // The dynamic query may have served another statement since the structure was parsed.
    obstajaKolona(app, structureOwner(app), s.tabela, kPrepareColumnCheck, false);
    if (!obstajaKolona(app, "", "", "DATUMIPL", false)) {
        return {};
    }
    const std::string date = runlog::najdizadnjiRefresh(s, text::upperAscii(s.tabela));
    page.edSplosnoFilter += page.edSplosnoFilter.empty() ? " where " : " and ";
    page.edSplosnoFilter += " datumipl>= to_date('" + date + "','DD.MM.YYYY HH24:MI')";
    return date;
}

// The query's column of a name, or the database's error for a column the select lacks.
int queryColumnOf(db::TOracleDataSet& query, const std::string& name) {
    for (int c = 0; c < query.FieldCount(); ++c) {
        if (text::equalsIgnoringAsciiCase(query.FieldName(c), name)) {
            return c;
        }
    }
    query.FieldByName(name);  // raises the database's error for the column
    return -1;
}

std::vector<ColumnRoute> routes(app::ZutApp& app) {
    const app::RunState& s = app.state();
    std::vector<ColumnRoute> result;
    for (std::size_t i = 0; i < s.columnCount(); ++i) {
        const app::tipKolone& column = s.aKolone[i];
        ColumnRoute route;
        route.name = &column.imePolja;
        route.queryColumn = queryColumnOf(app.quDyn, column.imePolja);
        route.dbfField = app.taDBF.GetFieldNumberFromName(dbfFieldName(column.imePolja));
        if (route.dbfField != 0) {
            route.memo = app.taDBF.GetFieldType(route.dbfField) == dbf::TFieldType::xbfMemo;
            route.fieldLength = static_cast<std::size_t>(app.taDBF.GetFieldSize(route.dbfField));
        }
        route.keepTrailingBlanks = column.tipPolja == "INTEGER" || column.tipPolja == "DATE";
        result.push_back(route);
    }
    return result;
}

// The key columns' places in the query, to name a row in the findings.
std::vector<std::pair<std::string, int>> keyColumns(app::ZutApp& app) {
    const app::RunState& s = app.state();
    std::vector<std::pair<std::string, int>> keys;
    for (std::size_t k = 0; k < s.keyCount(); ++k) {
        keys.emplace_back(s.aKljuc[k].imePolja, queryColumnOf(app.quDyn, s.aKljuc[k].imePolja));
    }
    return keys;
}

std::string keyText(db::TOracleDataSet& query,
                    const std::vector<std::pair<std::string, int>>& keys) {
    std::string text;
    for (const auto& [name, column] : keys) {
        text += (text.empty() ? "" : ", ") + name + "=" + query.Field(column).AsString();
    }
    return text;
}

}  // namespace

std::string structureDbfName(const std::string& structurePath, bool detail) {
    const std::string name =
        structurePath.size() > 4 ? structurePath.substr(0, structurePath.size() - 4) : "";
    return imeDBF(name, detail);
}

void pripraviSplosno(app::ZutApp& app) {
    app::RunState& s = app.state();
    app::GeneralExportPageState& page = app.pages().tabPrSplosne;
    refuseSharedFieldNames(s, page.edSplFile);
    dbf::TXBase& table = app.taDBF;
    if (table.Active()) {
        table.Close();
    }
    // The rows go into new files beside the package's DBF, which stays as it was until the
    // export has succeeded: a bad filter or a missing column must not cost the last good one.
    dbf::TableReplacement replacement(table, structureDbfName(page.edSplFile, page.cbDetail));
    transfer::PackageRecord package(app);
    const std::string filter = page.edSplosnoFilter;
    std::string replicationDate;
    if (s.p_replikacija) {
        replicationDate = addReplicationCondition(app);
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
    const std::vector<std::pair<std::string, int>> keys = keyColumns(app);
    const bool rowMark = !page.cbDetail;
    const int popravi = rowMark ? table.GetFieldNumberFromName("POPRAVI") : 0;
    long long count = 0;
    ExportFindings findings;
    // A stop by the person is no failure: the rows written so far become the package, as
    // they always have.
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
            if (!bytes.complete()) {
                findings.unheld(rowText(count + 1, keyText(query, keys)), *route.name,
                                bytes.unmappable);
            }
            if (route.memo) {
                if (!bytes.bytes.empty()) {
                    table.UpdateMemoData(route.dbfField, bytes.bytes);
                }
                continue;
            }
            if (bytes.bytes.size() > route.fieldLength) {
                findings.cut(rowText(count + 1, keyText(query, keys)), *route.name,
                             bytes.bytes.size(), route.fieldLength);
            }
            table.PutFieldByNumber(route.dbfField, bytes.bytes);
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

    replacement.commit();
    package.write(replacement.directory(), replacement.written(), filter, s.p_replikacija,
                  replicationDate);
    // The findings file belongs to the package now in place: written after the replacement,
    // and an earlier export's list removed.
    const std::string& dbf = replacement.target();
    const std::string findingsFile = findingsFileName(dbf);
    if (findings.empty()) {
        removeFindingsFile(findingsFile);
    } else {
        findings.write(dbf, findingsFile);
    }
    page.btPrSplosnoShraniEnabled = true;
    if (findings.empty()) {
        app.infoMessage("PODATKI SO PRIPRAVLJENI");
        return;
    }
    // What did not arrive whole is told also in unattended runs, where the closing message
    // itself is not shown.
    const std::string account = findings.summary(dbf, findingsFile, s.p_crlf);
    app.port().message(s.pAutomatika ? account
                                     : "PODATKI SO PRIPRAVLJENI" + s.p_crlf + s.p_crlf + account);
}

}  // namespace zut::general
