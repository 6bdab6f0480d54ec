#include "db/oracle_query.h"

namespace zut::db {

void TOracleQuery::Execute() {
    BackendConnection::Outcome outcome = run();
    rowsProcessed_ = outcome.rowsProcessed;
    // A query run as a statement is fetched once, so that its errors surface here.
    if (outcome.rows) {
        outcome.rows->next();
    }
}

}  // namespace zut::db
