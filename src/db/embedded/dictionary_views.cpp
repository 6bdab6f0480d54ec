/*
 * Creates temporary views that imitate Oracle's dictionary views over the attached SQLite schemas.
 * A deterministic SQL function, ora_type_info, is registered on the connection; it derives Oracle
 * type metadata from a column's declared type through oracleTypeOf. The column views call it once
 * per column. Each view is built from a per-schema SELECT template whose "$S" marks stand for the
 * schema name; the templates are expanded for each schema and joined with UNION ALL. All views are
 * dropped and recreated in one exec, so calling it again after attaching a schema refreshes them.
 */
#include "db/embedded/dictionary_views.h"

#include <cctype>
#include <charconv>

#include "db/embedded/char_padding.h"
#include "db/embedded/sqlite_handle.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::db::embedded {
namespace {

// Succeeds only when the whole trimmed text is an integer: " 10 " gives 10, while "10 BYTE", "*"
// or an empty text give the fallback.
long long number(std::string_view text, long long fallback) {
    text = text::trim(text);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

// The second argument selects a field of the OracleType. A precision or scale of -1 becomes SQL
// NULL, as does an unknown field name or a NULL selector. A NULL declared type is handled as an
// empty one, which yields VARCHAR2 with length 4000.
void typeInfo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* declared = sqlite3_value_text(argv[0]);
    const auto* part = sqlite3_value_text(argv[1]);
    if (part == nullptr) {
        sqlite3_result_null(ctx);
        return;
    }
    const OracleType t =
        oracleTypeOf(declared == nullptr ? "" : reinterpret_cast<const char*>(declared));
    const std::string which = reinterpret_cast<const char*>(part);
    if (which == "TYPE") {
        sqlite3_result_text(ctx, t.dataType.c_str(), -1, SQLITE_TRANSIENT);
    } else if (which == "LENGTH") {
        sqlite3_result_int64(ctx, t.length);
    } else if (which == "PRECISION" && t.precision >= 0) {
        sqlite3_result_int64(ctx, t.precision);
    } else if (which == "SCALE" && t.scale >= 0) {
        sqlite3_result_int64(ctx, t.scale);
    } else {
        sqlite3_result_null(ctx);
    }
}

// Expands the template once per schema and joins the parts with " UNION ALL ". An empty schema
// list gives an empty string, which is why the caller checks for it first.
std::string unionOver(const std::vector<std::string>& schemas, const std::string& perSchema) {
    std::string sql;
    for (const std::string& schema : schemas) {
        std::string part = perSchema;
        // The next search starts after the inserted name, so a schema whose name itself contains
        // "$S" is not expanded again.
        for (std::size_t at = part.find("$S"); at != std::string::npos;
             at = part.find("$S", at + schema.size())) {
            part.replace(at, 2, schema);
        }
        sql += sql.empty() ? part : " UNION ALL " + part;
    }
    return sql;
}

}  // namespace

OracleType oracleTypeOf(const std::string& declaredType) {
    const std::string declared = text::upperAscii(text::trim(declaredType));
    // The type name is the text before '('; when there is no '(', it is the whole declared text.
    const auto open = declared.find('(');
    OracleType t;
    t.dataType = std::string(text::trim(declared.substr(0, open)));
    std::string_view first;
    std::string_view second;
    if (open != std::string::npos) {
        // When there is no ')', close is npos and substr clamps to the end, so "NUMBER(10" still
        // yields the argument "10".
        const auto close = declared.find(')', open);
        const std::string_view args = std::string_view(declared).substr(open + 1, close - open - 1);
        const auto comma = args.find(',');
        first = args.substr(0, comma);
        if (comma != std::string_view::npos) {
            second = args.substr(comma + 1);
        }
    }
    // NUMBER(10,2) gives precision 10 and scale 2. NUMBER(5) gives scale 0. A bare NUMBER keeps -1
    // for both, which is reported as NULL. A precision that is not a number becomes -1.
    if (t.dataType == "NUMBER" || t.dataType == "NUMERIC" || t.dataType == "DECIMAL") {
        t.dataType = "NUMBER";
        t.length = 22;
        if (!first.empty()) {
            t.precision = number(first, -1);
            t.scale = second.empty() ? 0 : number(second, 0);
        }
    } else if (t.dataType == "INTEGER" || t.dataType == "INT" || t.dataType == "SMALLINT") {
        t.dataType = "NUMBER";
        t.length = 22;
        t.scale = 0;
    } else if (t.dataType == "FLOAT") {
        t.length = 22;
        t.precision = first.empty() ? 126 : number(first, 126);
    } else if (t.dataType == "DATE") {
        t.length = 7;
    } else if (t.dataType == "CLOB" || t.dataType == "BLOB" || t.dataType == "NCLOB") {
        t.length = 4000;
    } else if (isBlankPaddedType(t.dataType)) {
        t.dataType = t.dataType == "NCHAR" ? "NCHAR" : "CHAR";
        t.length = first.empty() ? 1 : number(first, 1);
    } else if (t.dataType.empty()) {
        t.dataType = "VARCHAR2";
        t.length = 4000;
    } else {
        t.length = first.empty() ? 4000 : number(first, 4000);
    }
    return t;
}

void createDictionaryViews(sqlite3* db, const std::vector<std::string>& schemas) {
    // The function is registered on this db handle for the views below, which call it on every
    // read.
    sqlite3_create_function(db, "ora_type_info", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            typeInfo, nullptr, nullptr);
    // The backslash escape makes '_' match only itself, so only tables whose names start with
    // "zut_" or "sqlite_" are hidden; without it "zutx" would be hidden too.
    const std::string userTables =
        "FROM \"$S\".sqlite_master m WHERE m.type = 'table' AND m.name NOT LIKE 'zut\\_%' ESCAPE "
        "'\\'"
        " AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
    const std::string columns =
        "SELECT '$S' AS owner, upper(m.name) AS table_name, upper(c.name) AS column_name,"
        " ora_type_info(c.type, 'TYPE') AS data_type, ora_type_info(c.type, 'LENGTH') AS "
        "data_length,"
        " ora_type_info(c.type, 'PRECISION') AS data_precision, ora_type_info(c.type, 'SCALE') AS "
        "data_scale,"
        " CASE WHEN c.\"notnull\" OR c.pk THEN 'N' ELSE 'Y' END AS nullable, c.cid + 1 AS "
        "column_id,"
        " c.dflt_value AS data_default "
        "FROM \"$S\".sqlite_master m, pragma_table_info(m.name, '$S') c WHERE m.type = 'table'"
        " AND m.name NOT LIKE 'zut\\_%' ESCAPE '\\' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
    const std::string tables = "SELECT '$S' AS owner, upper(m.name) AS table_name " + userTables;
    const std::string triggers =
        "SELECT '$S' AS owner, upper(t.name) AS trigger_name, '$S' AS table_owner,"
        " upper(t.table_name) AS table_name, CASE WHEN t.enabled THEN 'ENABLED' ELSE 'DISABLED' "
        "END AS status"
        " FROM \"$S\".zut_trigger t";
    // The views are temporary, so they exist only on this connection. Each is dropped first, so a
    // second call replaces it. all_users reads main.zut_user whether or not any schema is
    // attached.
    std::string sql =
        "DROP VIEW IF EXISTS temp.all_users; DROP VIEW IF EXISTS temp.all_tables;"
        "DROP VIEW IF EXISTS temp.all_tab_columns; DROP VIEW IF EXISTS temp.dba_tab_columns;"
        "DROP VIEW IF EXISTS temp.dba_triggers;"
        "CREATE TEMP VIEW all_users AS SELECT name AS username, rowid AS user_id FROM "
        "main.zut_user;";
    // Without schemas, unionOver would produce an empty SELECT, so the four schema views stay
    // dropped in that case.
    if (!schemas.empty()) {
        sql += "CREATE TEMP VIEW all_tables AS " + unionOver(schemas, tables) + ";";
        sql += "CREATE TEMP VIEW all_tab_columns AS " + unionOver(schemas, columns) + ";";
        sql += "CREATE TEMP VIEW dba_tab_columns AS SELECT * FROM all_tab_columns;";
        sql += "CREATE TEMP VIEW dba_triggers AS " + unionOver(schemas, triggers) + ";";
    }
    exec(db, sql);
}

}  // namespace zut::db::embedded
