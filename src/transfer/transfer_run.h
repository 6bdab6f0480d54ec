// The skeleton every refresh shares, whatever its tables: the result file and its lines, a
// statement run and committed row by row, a refused row counted and asked about, the stop
// request, and the closing of the run with its log lines and its row of the run history.
// Every way out of a run, an error's included, closes the DBF files and the result file it
// opened and leaves its page idle again.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "db/backend.h"
#include "db/database_error.h"
#include "db/oracle_query.h"
#include "dbf/txbase.h"
#include "report/run_report.h"
#include "runlog/text_file.h"
#include "transfer/counter.h"

namespace zut::transfer {

// A message of a transfer: shown, and waited for, when a person runs it; in an unattended run,
// which waits for no one, told without waiting (zut-batch prints it) and kept in the log file.
void tell(app::ZutApp& app, const std::string& text);

// The local time now as the report writes its times: "YYYY-MM-DD HH:MM:SS".
std::string reportTime();

class TransferRun {
  public:
    // `idle` leaves the run's page idle (its start button on, its stop button off); it is
    // called at the end of every run, early or not.
    TransferRun(app::ZutApp& app, std::function<void()> idle);
    ~TransferRun();
    TransferRun(const TransferRun&) = delete;
    TransferRun& operator=(const TransferRun&) = delete;

    // The start of a refresh that writes `tables` (named as its statements name them,
    // "VORK.KA000HED"): the run lock of each is taken, all or none, and kept until the run
    // ends, so that no second refresh writes the same table of the same database meanwhile.
    // When another run holds one, the refusal naming it and its holder is told and logged,
    // counted among the transfers not started, and false given; nothing has been written.
    // A check that writes nothing takes no lock: it may read while another run writes.
    bool lockTargets(const std::vector<std::string>& tables);
    // Before anything is written (the result file, the run lock): the DBF files `files` of an
    // import of `kind` checked against their directories' manifests (transfer/package_check.h).
    // A file missing, cut short or changed, or a damaged manifest, refuses the import: told,
    // logged, counted among the transfers not started, false given. A replication package
    // applied before or out of order is asked about (default "No"; an unattended run stops).
    // Files no manifest names are noted in the log. A run that `writes` names its packages on
    // its log line.
    bool checkPackage(const std::vector<std::string>& files, const std::string& kind,
                      bool writes);
    // The refresh begins: a start line is appended to the log at once (date and time, kind,
    // user, process). A run that `writes` then finds the previous run of its kind that did not
    // finish (with `history`, its history row still unfinished, which is then marked failed;
    // otherwise, or without such a row, a run lock its holder never released), and says so in
    // the result file (when open) and the log; with `history` it writes its own history row,
    // unfinished until writeHistory completes it. A run that ends before writeHistory (an
    // error) takes its row away again.
    void markStarted(const std::string& kind, bool writes, bool history);
    // What markStarted said of an unfinished previous run, for a run whose result file is
    // written at its end.
    const std::vector<std::string>& startNotes() const { return startNotes_; }

    // DBF tables of the run: each still open at its end is closed.
    void closesAtEnd(std::initializer_list<dbf::TXBase*> tables);

    // The result file rezultati\<name>.rez below the directory, replaced, with its title line.
    // ZutError (InputOutput) when it cannot be created.
    void openResult(const std::string& directory, const std::string& name,
                    const std::string& title);
    // A line of the result file; the run then has something to offer for review. The line
    // is also the run's next report entry, its kind told by its first word (NOVO, POPR,
    // NAPAKA); an empty line only parts the file's rows.
    void report(const std::string& line);
    // A line of the result file that shows one value of the changed row reported before it,
    // with its parts for the report.
    void reportValue(const std::string& line, const std::string& field,
                     const std::string& oldValue, const std::string& newValue);
    // Report entries of lines a run writes into the text file `path` of its own, not the
    // result file.
    void reportWithoutResultFile(const std::string& path, const std::vector<std::string>& lines);
    // The counts of a table of the run, for the report.
    void reportCounts(report::TableCounts counts);
    bool reported() const { return reported_; }

    // The person (or the console's interrupt) asked the run to stop before the next row.
    bool stopRequested() const { return app_.state().pKonec; }

    // Runs the statement, then what else the row writes (its large text), and commits. A
    // database error rolls the row back, so nothing of it stays half-written, and gives its
    // text; the caller then refuses the row. A row refused is never counted as written.
    std::optional<std::string> executeAndCommit(db::TOracleQuery& statement,
                                                const std::function<void()>& alsoWrite = {});

    // A unit of statements that arrive together or not at all (a header with its details):
    // each runs with executeInUnit, which gives a database error's text and commits nothing;
    // endUnit then commits the whole unit when `keep`, and rolls it back otherwise. A unit
    // still open when the run ends (an error cut it short) is rolled back.
    std::optional<std::string> executeInUnit(db::TOracleQuery& statement);
    void endUnit(bool keep);
    // The closing commit of a run; none after the database ended the run, which takes nothing
    // more (a lost connection's server has undone what was open), so that the run still
    // writes its log line and history.
    void commitAtEnd();
    // Rolls back a unit that is still open; nothing when none is. For a way out of the run
    // before a statement that would commit whatever is open (a trigger switched).
    void rollBackOpenUnit();

    // A row that did not arrive: counted in `errors` and among the refused rows of the
    // program's run, the history's error mark set, the result line written (when not empty),
    // and, unless the run is unattended or `ask` is false, the question whether to go on, with
    // the icon given. False when the answer is "No".
    bool refuse(Counter& errors, const std::string& resultLine, const std::string& question,
                app::DialogType icon = app::DialogType::Warning, bool ask = true);
    // The history's error mark: 'N', or 'D' once a row was refused.
    char errorFlag() const { return errorFlag_; }

    // Closes the DBF tables and the result file; a result text Windows-1250 could not hold in
    // full is told. Gives the result file's path (empty without one).
    std::string closeFiles();
    // The end of a run: with lines in the result file, unless unattended, the question
    // closingText + ".       PREGLED?" whose "Yes" shows the file; without lines the final
    // message (never shown in an unattended run).
    void offerResult(const std::string& closingText, const std::string& finalMessage,
                     const std::string& resultPath);
    // The run's log lines, kept in meDyn and appended to the log file.
    void writeLog(std::vector<std::string> lines);
    // The run's row of the run history, of that kind, with the error mark and the duration:
    // the row markStarted wrote, completed.
    void writeHistory(const std::string& kind);

  private:
    void closeAndIdle() noexcept;
    // After an error that leaves the database unable to take any row (a full or failing disk,
    // a lost connection): the stop request, so the run ends before its next row.
    void endIfTheDatabaseFailed(const db::DatabaseError& error);
    // Rolls back what is open; a rollback that fails because the database ended the run (a
    // lost connection, whose server undoes the work itself) is no further error.
    void rollBack();
    void show(const std::string& text);
    // Told as tell() does, and kept in the log whether or not the run is unattended.
    void announce(const std::string& text);
    std::string holderText() const;
    // A run that cannot begin: counted among the transfers not started, `text` told and
    // logged and put in the report. Gives false.
    bool notStarted(const std::string& kind, const std::string& text);
    // The run's section of the program's report, made when first needed.
    report::RunSection& section();
    void addEntry(report::ReportEntry entry);
    void writeResultLine(const std::string& line);

    app::ZutApp& app_;
    std::function<void()> idle_;
    std::vector<std::unique_ptr<db::RunLock>> locks_;
    std::vector<std::pair<std::string, std::string>> abandoned_;  // (table, holder's record)
    std::vector<std::string> startNotes_;
    std::string manifestNote_;  // ends the run's first log line
    std::optional<std::string> openHistoryKind_;  // the run's own unfinished history row
    std::optional<std::size_t> section_;          // index in the state's report

    std::vector<dbf::TXBase*> tables_;  // not owned: the application's table objects
    std::optional<runlog::TextFile> result_;
    char errorFlag_ = 'N';
    bool reported_ = false;
    bool unitOpen_ = false;
    bool databaseFailed_ = false;
};

}  // namespace zut::transfer
