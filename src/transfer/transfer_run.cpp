/*
 * Runs the shared lifecycle of one refresh or import. Before anything is written, checkPackage and
 * lockTargets may refuse the run through notStarted. markStarted then logs the start and opens a
 * history row; the result file, row statements (per row or in units), refusals, closing files,
 * offering the result, the log and the history follow. The run shares app.state() with the rest of
 * the program: its report section, its stop flag pKonec and its counters. databaseFailed_ decides
 * whether later commits and rollbacks still reach the database. The destructor always rolls back
 * an open unit, drops an unfinished history row, closes files and calls idle.
 */
#include "transfer/transfer_run.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "db/database_error.h"
#include "db/date_time.h"
#include "db/schema_substitution.h"
#include "report/result_line_entry.h"
#include "runlog/log_file.h"
#include "transfer/package_check.h"
#include "runlog/result_file.h"
#include "runlog/run_history.h"
#include "runlog/unfinished_runs.h"
#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::transfer {

std::string reportTime() { return db::formatWithMask(db::localNow(), "YYYY-MM-DD HH24:MI:SS"); }

// An attended run shows the message and returns. An unattended run sends it as a notice and
// appends it to the log, and a log failure is sent as a second notice instead of being thrown.
void tell(app::ZutApp& app, const std::string& text) {
    const app::RunState& s = app.state();
    if (!s.pAutomatika) {
        app.port().message(text);
        return;
    }
    app.port().notice(text);
    try {
        runlog::DajVLog({text}, runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall},
                        [&app](const std::string& t) { app.port().notice(t); });
    } catch (const std::exception& e) {
        // The message itself was told; a log that cannot take it is told beside it.
        app.port().notice(e.what());
    }
}

namespace {

runlog::LogPlace logPlace(const app::RunState& s) {
    return runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall};
}

runlog::HistoryOwner historyOwner(const app::RunState& s, const std::string& kind) {
    return runlog::HistoryOwner{kind, s.currUser, s.currMoreInstall};
}

// The log and lock-holder format, which differs from reportTime's ISO-like format.
std::string now() { return db::formatWithMask(db::localNow(), "DD.MM.YYYY HH24:MI:SS"); }


// The buffer is zeroed and one byte short is passed, so the name stays null-terminated even when
// it is truncated; on failure the name is "?".
std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "?";
    }
    return name;
}

// A table as this installation names it: its schema the installation's (the logon user's
// when the name has none), in capitals, so that every run that writes the table takes the
// same lock.
std::string lockName(const std::string& table, const app::RunState& s,
                     const std::string& logonUser) {
    std::string name = std::string(text::trim(db::zamenjave(" " + table, "SQL", s)));
    // Example: when the substitution leaves "ka000hed" unchanged and the logon user is "vork", the
    // name becomes "vork.ka000hed" and then "VORK.KA000HED".
    if (name.find('.') == std::string::npos) {
        name = logonUser + "." + name;
    }
    return text::upperAscii(name);
}

}  // namespace

TransferRun::TransferRun(app::ZutApp& app, std::function<void()> idle)
    : app_(app), idle_(std::move(idle)) {}

// This text is stored with each lock, so a run that is refused later can say who holds the table.
std::string TransferRun::holderText() const {
    const app::RunState& s = app_.state();
    return "uporabnik " + s.currUser + " (shema " + s.currUserAsVork + "), računalnik " +
           hostName() + ", proces " + std::to_string(::getpid()) + ", od " + now();
}

bool TransferRun::lockTargets(const std::vector<std::string>& tables) {
    const app::RunState& s = app_.state();
    std::vector<std::string> names;
    for (const std::string& table : tables) {
        names.push_back(lockName(table, s, app_.osOracle.LogonUsername()));
    }
    // One order for every run, so that two runs that share tables never hold one each and
    // refuse each other.
    std::sort(names.begin(), names.end());
    // The names are upper-cased before sorting, so "vork.a" and "VORK.A" become one entry and that
    // table is locked only once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::string holder = holderText();
    std::vector<std::unique_ptr<db::RunLock>> taken;
    for (const std::string& name : names) {
        // On refusal, tables is known to be non-empty, so front() is valid. Exceptions other than
        // RunLockHeld also leave through taken's destructor, which releases what was taken.
        try {
            taken.push_back(app_.osOracle.lockForRun(name, holder));
        } catch (const db::RunLockHeld& held) {
            // What was taken is let go when `taken` dies: all or none.
            return notStarted(tables.front(),
                              "Tabelo " + name + " že osvežuje " +
                                  (held.holder().empty() ? std::string("drug tek")
                                                         : held.holder()) +
                                  "; ta prenos se ni začel.");
        }
        // A non-empty record means a previous holder never released this lock; markStarted reports
        // that when no history row tells of it.
        if (!taken.back()->abandonedRecord().empty()) {
            abandoned_.emplace_back(name, taken.back()->abandonedRecord());
        }
    }
    // Locks move into locks_ only after every one was taken, and they are held until this object
    // is destroyed.
    for (auto& lock : taken) {
        locks_.push_back(std::move(lock));
    }
    return true;
}

bool TransferRun::checkPackage(const std::vector<std::string>& files, const std::string& kind,
                               bool writes) {
    app::RunState& s = app_.state();
    const PackageFindings found =
        checkPackages(files, kind, appliedPackages(runlog::logFileName(logPlace(s))));
    if (!found.notes.empty()) {
        // Notes go to the log even when the check then refuses the run.
        runlog::DajVLog(found.notes, logPlace(s), [this](const std::string& t) { show(t); });
    }
    if (!found.refusal.empty()) {
        return notStarted(kind, found.refusal);
    }
    for (const std::string& question : found.questions) {
        // An unattended run refuses at the first question. An attended run goes on only on an
        // explicit "Yes", and the default is "No".
        if (s.pAutomatika ||
            app_.vprasaj(question + s.p_crlf + "Nadaljujem?", app::DialogType::Warning,
                         app::kNe) != app::kDa) {
            return notStarted(kind, question + " Prenos se ni začel.");
        }
    }
    // Set only after every check passed; writeLog appends it to the first log line.
    manifestNote_ = writes ? manifestLogNote(found.ids, kind) : std::string();
    std::string ids;
    for (const std::string& id : found.ids) {
        // The ids are joined with ", ", so {"p1", "p2"} gives "p1, p2".
        ids += (ids.empty() ? "" : ", ") + id;
    }
    section().manifestId = ids;
    return true;
}

bool TransferRun::notStarted(const std::string& kind, const std::string& text) {
    ++app_.state().transfersNotStarted;
    announce(text);
    // The report shows the run that never began, with why.
    section().kind = kind;
    report::ReportEntry entry;
    entry.kind = report::EntryKind::Refused;
    entry.text = text;
    entry.reason = text;
    addEntry(std::move(entry));
    return false;
}

void TransferRun::markStarted(const std::string& kind, bool writes, bool history) {
    app::RunState& s = app_.state();
    section().kind = kind;
    section().checkOnly = !writes;
    runlog::DajVLog({now() + "  ZAČETEK: " + s.currUser + "  " + kind + "  PROCES:" +
                     std::to_string(::getpid())},
                    logPlace(s), [this](const std::string& t) { show(t); });
    // A check-only run stops after its start line: no unfinished-run search and no history row.
    if (!writes) {
        return;
    }
    const runlog::HistoryOwner owner = historyOwner(s, kind);
    const std::vector<runlog::UnfinishedRun> unfinished =
        history ? runlog::closeUnfinishedRuns(s, app_.osOracle, owner)
                : std::vector<runlog::UnfinishedRun>{};
    for (const runlog::UnfinishedRun& run : unfinished) {
        startNotes_.push_back("Prejšnji tek " + kind + ", ki ga je " + run.start +
                              " začel uporabnik " + run.user +
                              ", se ni končal; v zgodovini je zdaj označen kot neuspešen.");
    }
    // Notes are deduplicated by record, so one holder's record on two tables gives one note naming
    // the first table in lockTargets' sorted order.
    if (startNotes_.empty()) {
        // Without a history row (no history, or the run took no row) the lock's record
        // tells; the same holder left the same record on each of its tables.
        std::vector<std::string> said;
        for (const auto& [table, record] : abandoned_) {
            if (std::find(said.begin(), said.end(), record) == said.end()) {
                said.push_back(record);
                startNotes_.push_back("Prejšnji tek, ki je pisal v tabelo " + table +
                                      ", se ni končal (" + record + ").");
            }
        }
    }
    for (const std::string& note : startNotes_) {
        // Without a result file the notes stay available through startNotes() for a file written
        // later.
        if (result_) {
            report(note);
        }
        announce(note);
    }
    // A history row is written only when the state's p_zutShrani is also set. openHistoryKind_
    // marks it, so the destructor drops it unless writeHistory completes it first.
    if (history && s.p_zutShrani) {
        runlog::startHistoryRow(s, app_.quDyn1, app_.quUpdateOlma_zut, owner);
        openHistoryKind_ = kind;
    }
}

TransferRun::~TransferRun() { closeAndIdle(); }

// Only the pointers are stored, so the tables must outlive this run.
void TransferRun::closesAtEnd(std::initializer_list<dbf::TXBase*> tables) {
    tables_.insert(tables_.end(), tables.begin(), tables.end());
}

void TransferRun::openResult(const std::string& directory, const std::string& name,
                             const std::string& title) {
    // The flush puts the title line on disk at once, and the section records the file's path for
    // the report.
    result_.emplace(runlog::openResultFile(directory, name, title));
    result_->flush();
    section().title = title;
    section().resultFile = result_->path();
}

// Precondition: openResult succeeded, because result_ is dereferenced without a check. Any line,
// an empty one included, marks the run as having something to review.
void TransferRun::writeResultLine(const std::string& line) {
    // Handed to the system at once: a run killed later still leaves in its result file
    // what it had done.
    result_->writeLine(line);
    result_->flush();
    reported_ = true;
}

void TransferRun::report(const std::string& line) {
    writeResultLine(line);
    if (!line.empty()) {
        addEntry(report::entryOfLine(line));
    }
}

void TransferRun::reportValue(const std::string& line, const std::string& field,
                              const std::string& oldValue, const std::string& newValue) {
    writeResultLine(line);
    // Unlike report, an entry is added even for an empty line.
    addEntry(report::valueEntry(line, field, oldValue, newValue));
}

void TransferRun::reportWithoutResultFile(const std::string& path,
                                          const std::vector<std::string>& lines) {
    section().resultFile = path;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            addEntry(report::entryOfLine(line));
        }
    }
}

void TransferRun::reportCounts(report::TableCounts counts) {
    section().counts.push_back(std::move(counts));
}

report::RunSection& TransferRun::section() {
    std::vector<report::RunSection>& runs = app_.state().runReport.runs;
    // An index is kept instead of a reference because push_back on runs may reallocate the vector.
    // ended starts equal to started, and closeFiles updates it.
    if (!section_) {
        const app::RunState& s = app_.state();
        report::RunSection made;
        made.installation = s.currMoreInstall ? s.currUserAsVork : std::string{};
        made.alias = s.currServer;
        made.checkOnly = s.checkOnlyRun;
        made.started = reportTime();
        made.ended = made.started;
        section_ = runs.size();
        runs.push_back(std::move(made));
    }
    return runs[*section_];
}

void TransferRun::addEntry(report::ReportEntry entry) {
    section().entries.push_back(std::move(entry));
}

std::optional<std::string> TransferRun::executeAndCommit(db::TOracleQuery& statement,
                                                         const std::function<void()>& alsoWrite) {
    try {
        statement.Execute();
        // alsoWrite runs inside the try, so its database error also rolls back the statement's
        // row. Errors that are not DatabaseError pass through without a rollback.
        if (alsoWrite) {
            alsoWrite();
        }
        app_.osOracle.Commit();
        return std::nullopt;
    } catch (const db::DatabaseError& e) {
        endIfTheDatabaseFailed(e);
        rollBack();
        return std::string(e.what());
    }
}

void TransferRun::endIfTheDatabaseFailed(const db::DatabaseError& error) {
    // This acts at most once per run; a second fatal error does not repeat the message.
    if (!db::endsTheRun(error) || databaseFailed_) {
        return;
    }
    // The row is refused as any other; the run then ends before the next one, with its log
    // line and history, as if it had been stopped, and says why.
    databaseFailed_ = true;
    // pKonec is the flag stopRequested reads, so the caller's row loop ends at its next check.
    app_.state().pKonec = true;
    tell(app_, "Baza ne sprejme nobene vrstice več, prenos se konča: " + std::string(error.what()));
}

std::optional<std::string> TransferRun::executeInUnit(db::TOracleQuery& statement) {
    // The unit is marked open before executing. An error neither commits nor rolls back; the
    // caller decides with endUnit.
    unitOpen_ = true;
    try {
        statement.Execute();
        return std::nullopt;
    } catch (const db::DatabaseError& e) {
        endIfTheDatabaseFailed(e);
        return std::string(e.what());
    }
}

void TransferRun::endUnit(bool keep) {
    unitOpen_ = false;
    if (keep) {
        app_.osOracle.Commit();
        return;
    }
    rollBack();
}

void TransferRun::commitAtEnd() {
    // After a fatal database error no commit is tried, so the run can still write its log and
    // history.
    if (!databaseFailed_) {
        app_.osOracle.Commit();
    }
}

void TransferRun::rollBack() {
    try {
        app_.osOracle.Rollback();
    } catch (const db::DatabaseError&) {
        // A lost connection took the unit with it: the server undoes what a dead session left
        // open. Any other failure to roll back is the caller's to hear.
        if (!databaseFailed_) {
            throw;
        }
    }
}

void TransferRun::rollBackOpenUnit() {
    if (unitOpen_) {
        endUnit(false);
    }
}

bool TransferRun::refuse(Counter& errors, const std::string& resultLine,
                         const std::string& question, app::DialogType icon, bool ask) {
    app::RunState& s = app_.state();
    errors.add();
    ++s.rowsRefused;
    // The flag never goes back to 'N' within a run.
    errorFlag_ = 'D';
    // Unlike report, the line is written only when a result file is open.
    if (!resultLine.empty() && result_) {
        writeResultLine(resultLine);
        report::ReportEntry entry = report::entryOfLine(resultLine);
        // A line whose first word does not already mark a refusal is forced to Refused, with its
        // text as the reason.
        if (entry.kind != report::EntryKind::Refused) {
            entry.kind = report::EntryKind::Refused;
            entry.reason = entry.text;
        }
        addEntry(std::move(entry));
    }
    // An unattended run never waits for a person: it goes on.
    if (s.pAutomatika || !ask) {
        return true;
    }
    // Only an explicit "No" stops the run; any other answer goes on.
    return app_.vprasaj(question, icon) != app::kNe;
}

std::string TransferRun::closeFiles() {
    if (section_) {
        section().ended = reportTime();
    }
    for (dbf::TXBase* table : tables_) {
        if (table->Active()) {
            table->Close();
        }
    }
    // result_ is reset below, so a second call returns an empty path; that keeps the destructor's
    // call harmless after an explicit one.
    if (!result_) {
        return {};
    }
    const std::string path = result_->path();
    const std::size_t unmappable = result_->unmappable();
    result_->close();
    result_.reset();
    if (unmappable > 0) {
        show("V datoteki " + path + " je " + std::to_string(unmappable) +
             " znakov, ki jih Windows-1250 ne more zapisati; zapisani so kot '?'.");
    }
    return path;
}

void TransferRun::offerResult(const std::string& closingText, const std::string& finalMessage,
                              const std::string& resultPath) {
    const app::RunState& s = app_.state();
    // Nothing reported means infoMessage, checked before the unattended case.
    if (!reported_) {
        app_.infoMessage(finalMessage);
        return;
    }
    if (s.pAutomatika) {
        return;
    }
    if (app_.vprasaj(closingText + ".       PREGLED?" + s.p_crlf,
                     app::DialogType::Information) == app::kDa &&
        !app_.port().showResultFile(resultPath)) {
        show("Prevelik File:" + resultPath + " !   Preglej z navadnim editorjem!");
    }
}

void TransferRun::writeLog(std::vector<std::string> lines) {
    const app::RunState& s = app_.state();
    if (!lines.empty()) {
        // The manifest note, empty unless checkPackage set it for a writing run, ends the first
        // line.
        lines.front() += manifestNote_;
    }
    app_.meDyn = std::move(lines);
    runlog::DajVLog(app_.meDyn,
                    runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall},
                    [this](const std::string& t) { show(t); });
}

void TransferRun::writeHistory(const std::string& kind) {
    app::RunState& s = app_.state();
    // The kind must match the row that markStarted opened; otherwise a complete row is written in
    // one step. The mark is cleared before finishing, so the destructor never drops this row, even
    // if finishing throws.
    if (openHistoryKind_ == kind) {
        openHistoryKind_.reset();
        runlog::finishHistoryRow(s, app_.osOracle, historyOwner(s, kind),
                                 std::string(1, errorFlag_), app_.uraKonec());
        return;
    }
    runlog::shranivOLMAZUT(s, app_.quDyn1, app_.quUpdateOlma_zut, s.currUser, kind,
                           std::string(1, errorFlag_), app_.uraKonec());
}

void TransferRun::closeAndIdle() noexcept {
    try {
        // Each step has its own try, so one failure does not skip the rest. The open unit is
        // rolled back before the unfinished history row is dropped, and idle_ runs last.
        rollBackOpenUnit();
    } catch (...) {
    }
    try {
        if (openHistoryKind_) {
            const std::string kind = *openHistoryKind_;
            openHistoryKind_.reset();
            runlog::dropHistoryRow(app_.state(), app_.osOracle, historyOwner(app_.state(), kind));
        }
    } catch (...) {
    }
    try {
        closeFiles();
    } catch (...) {
    }
    try {
        if (idle_) {
            idle_();
        }
    } catch (...) {
    }
}

void TransferRun::show(const std::string& text) { tell(app_, text); }

void TransferRun::announce(const std::string& text) {
    tell(app_, text);
    // An unattended tell already writes the log, so only an attended run logs here; this avoids a
    // duplicate line.
    if (!app_.state().pAutomatika) {
        runlog::DajVLog({text}, logPlace(app_.state()), [this](const std::string& t) { show(t); });
    }
}

}  // namespace zut::transfer
