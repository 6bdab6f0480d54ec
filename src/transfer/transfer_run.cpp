#include "transfer/transfer_run.h"

#include <utility>

#include "db/database_error.h"
#include "runlog/log_file.h"
#include "runlog/result_file.h"
#include "runlog/run_history.h"

namespace zut::transfer {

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

TransferRun::TransferRun(app::ZutApp& app, std::function<void()> idle)
    : app_(app), idle_(std::move(idle)) {}

TransferRun::~TransferRun() { closeAndIdle(); }

void TransferRun::closesAtEnd(std::initializer_list<dbf::TXBase*> tables) {
    tables_.insert(tables_.end(), tables.begin(), tables.end());
}

void TransferRun::openResult(const std::string& directory, const std::string& name,
                             const std::string& title) {
    result_.emplace(runlog::openResultFile(directory, name, title));
}

void TransferRun::report(const std::string& line) {
    result_->writeLine(line);
    reported_ = true;
}

std::optional<std::string> TransferRun::executeAndCommit(db::TOracleQuery& statement,
                                                         const std::function<void()>& alsoWrite) {
    try {
        statement.Execute();
        if (alsoWrite) {
            alsoWrite();
        }
        app_.osOracle.Commit();
        return std::nullopt;
    } catch (const db::DatabaseError& e) {
        app_.osOracle.Rollback();
        return std::string(e.what());
    }
}

std::optional<std::string> TransferRun::executeInUnit(db::TOracleQuery& statement) {
    unitOpen_ = true;
    try {
        statement.Execute();
        return std::nullopt;
    } catch (const db::DatabaseError& e) {
        return std::string(e.what());
    }
}

void TransferRun::endUnit(bool keep) {
    unitOpen_ = false;
    if (keep) {
        app_.osOracle.Commit();
    } else {
        app_.osOracle.Rollback();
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
    errorFlag_ = 'D';
    if (!resultLine.empty() && result_) {
        report(resultLine);
    }
    // An unattended run never waits for a person: it goes on.
    if (s.pAutomatika || !ask) {
        return true;
    }
    return app_.vprasaj(question, icon) != app::kNe;
}

std::string TransferRun::closeFiles() {
    for (dbf::TXBase* table : tables_) {
        if (table->Active()) {
            table->Close();
        }
    }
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
    app_.meDyn = std::move(lines);
    runlog::DajVLog(app_.meDyn,
                    runlog::LogPlace{s.currDirLog, s.currUserAsVork, s.currMoreInstall},
                    [this](const std::string& t) { show(t); });
}

void TransferRun::writeHistory(const std::string& kind) {
    app::RunState& s = app_.state();
    runlog::shranivOLMAZUT(s, app_.quDyn1, app_.quUpdateOlma_zut, s.currUser, kind,
                           std::string(1, errorFlag_), app_.uraKonec());
}

void TransferRun::closeAndIdle() noexcept {
    try {
        rollBackOpenUnit();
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

}  // namespace zut::transfer
