// The Oracle dictionary views the program reads (all_users, all_tables, all_tab_columns,
// dba_tab_columns, dba_triggers), as temporary views over the attached schemas, with Oracle's
// type metadata derived from each column's declared type.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace zut::db::embedded {

struct OracleType {
    std::string dataType;      // NUMBER, VARCHAR2, CHAR, DATE, CLOB, ...
    long long length = 0;      // data_length
    long long precision = -1;  // data_precision, -1 for NULL
    long long scale = -1;      // data_scale, -1 for NULL
};

// Oracle's metadata of a declared column type: NUMBER(10,2) -> NUMBER 22 10 2; NUMBER -> 22;
// INTEGER -> NUMBER 22, scale 0; DATE -> 7; VARCHAR2(60) -> 60; CLOB -> 4000.
OracleType oracleTypeOf(const std::string& declaredType);

// (Re)creates the views for the schemas attached under these names.
void createDictionaryViews(sqlite3* db, const std::vector<std::string>& schemas);

}  // namespace zut::db::embedded
