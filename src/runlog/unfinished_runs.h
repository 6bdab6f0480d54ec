// A refresh's history row written at its start, so that a run killed in the middle leaves a
// record of having started: the row carries the mark kUnfinished in napakezut (never 'N', so
// it never counts as a successful refresh for replication) until the run's end completes it
// as a finished run's row (end time to the minute, 'N' or 'D', duration). The next run of the
// same kind finds a row still unfinished, says so, and marks it failed ('D'), once.
//
// In a database holding several installations a row is the installation's when its user is
// the installation's (the user that stands for it); otherwise a kind is one for the database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/oracle_dataset.h"
#include "db/oracle_session.h"
#include "runlog/run_history.h"

namespace zut::runlog {

inline constexpr char kUnfinished = 'X';

// Whose rows a run looks at: the kind, the user writing, and whether only the user's rows are
// the installation's.
struct HistoryOwner {
    std::string kind;
    std::string currUser;
    bool currMoreInstall = false;
};

// A run that started and never finished, as its history row tells.
struct UnfinishedRun {
    std::string user;
    std::string start;  // "DD.MM.YYYY HH24:MI"
};

// The unfinished rows of the kind, each then marked failed ('D') and committed; nothing when
// the history is not available. Call only while holding the run locks of the kind, when no
// run of the kind can be going on.
std::vector<UnfinishedRun> closeUnfinishedRuns(const RunHistory& history,
                                               db::TOracleSession& session,
                                               const HistoryOwner& owner);

// The run's own row at its start: the start time to the minute, the mark kUnfinished and no
// duration; committed. Nothing when the history is not available.
void startHistoryRow(const RunHistory& history, db::TOracleDataSet& quDyn1,
                     db::TOracleQuery& quUpdateOlma_zut, const HistoryOwner& owner);

// The run's own row completed at its end as shranivOLMAZUT would have written it; committed.
void finishHistoryRow(const RunHistory& history, db::TOracleSession& session,
                      const HistoryOwner& owner, std::string_view napaka, std::int64_t seconds);

// The run's own row taken away again: a run that ended early by an error, before its end
// wrote the history, leaves no row, as it always did. Committed.
void dropHistoryRow(const RunHistory& history, db::TOracleSession& session,
                    const HistoryOwner& owner);

}  // namespace zut::runlog
