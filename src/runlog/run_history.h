// The run history in OLMA_UTIL.OLMA_ZUT: one row per refresh (kind, end time to the minute,
// user, errors or not, duration), and the latest successful refresh of each kind read back for
// replication exports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/oracle_dataset.h"
#include "db/oracle_query.h"

namespace zut::runlog {

struct RunHistory {
    bool p_zutShrani = false;  // the history table was readable at logon
    // Latest successful refresh per kind: (kind, "DD.MM.YYYY HH24:MI"), in the order read;
    // p_refrZadnji is their number.
    int p_refrZadnji = 0;
    std::vector<std::pair<std::string, std::string>> p_aRefrZadnji;
};

// The text and variables of quUpdateOlma_zut, the history insert.
void prepareHistoryInsert(db::TOracleQuery& quUpdateOlma_zut);

// shranivOLMAZUT: writes one row and commits, when the history is available. Database errors
// reach the caller.
void shranivOLMAZUT(const RunHistory& history, db::TOracleDataSet& quDyn1,
                    db::TOracleQuery& quUpdateOlma_zut, const std::string& currUser,
                    std::string_view vrsta, std::string_view napaka, std::int64_t seconds);

// preberiZadnjeRefresh: appends the latest successful refresh of every kind.
void preberiZadnjeRefresh(RunHistory& history, db::TOracleDataSet& quDyn1);

// najdizadnjiRefresh: the date text of the first entry of exactly that kind, or "1.1.1900".
std::string najdizadnjiRefresh(const RunHistory& history, std::string_view vrsta);

}  // namespace zut::runlog
