/*
 * Answers whether a column exists by counting its rows in dba_tab_columns through the app's shared
 * dynamic query. The work comes in two phases that must run in order. A call with the prepare
 * marker rebuilds the statement and binds owner and table. Each later call binds only the column
 * and runs the query. Any other statement put into quDyn between the phases undoes the
 * preparation.
 */
#include "general/column_check.h"

#include "db/value_text.h"

namespace zut::general {

bool obstajaKolona(app::ZutApp& app, const std::string& upor, const std::string& tabela,
                   const std::string& kolona, bool showMessage) {
    db::TOracleDataSet& query = app.quDyn;
    if (kolona == kPrepareColumnCheck) {
        std::string owner = upor;
        std::string table = tabela;
        // Example: "A.B" gives owner "A" and table "B". Without a dot the owner stays `upor` and
        // the whole text is the table.
        if (const std::size_t dot = tabela.find('.'); dot != std::string::npos) {
            owner = tabela.substr(0, dot);
            table = tabela.substr(dot + 1);
        }
        query.Close();
        query.ClearSQL();
        query.DeleteVariables();
        query.AddSQL(
            "select count(*) obstaja from dba_tab_columns where owner=:lastnik  and "
            "table_name=:tabela and column_name=:kolona");
        query.DeclareVariable("lastnik", 5);
        query.DeclareVariable("tabela", 5);
        query.DeclareVariable("kolona", 5);
        query.SetVariable("lastnik", owner);
        query.SetVariable("tabela", table);
        return false;
    }
    query.SetVariable("kolona", kolona);
    query.Open();
    // Only a count of exactly 1 counts as found. The message reads owner and table back from the
    // bound variables, so it names what the preparation bound.
    const bool exists = query.FieldByName("obstaja").AsInteger() == 1;
    query.Close();
    if (!exists && showMessage) {
        app.port().message(db::valueAsText(query.GetVariable("lastnik")) + "." +
                           db::valueAsText(query.GetVariable("tabela")) + "  polje: " + kolona +
                           "  NE OBSTAJA!");
    }
    return exists;
}

}  // namespace zut::general
