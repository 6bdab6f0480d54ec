/*
 * Runs the refresh shared by the fixed families through one TransferRun: start() comes before the
 * family's main loop and one of the two finish() overloads after it. start() registers every table
 * to be closed at the end, checks the package, takes the run locks of the target tables unless the
 * run only checks, opens the result file, then checks and opens each file before marking the run
 * started; any refusal returns false. refuse() passes a row's refusal to the run and remembers a
 * "No", which goOn() reads. TableCounters binds each table's counters to its page boxes, and
 * familyLogLines turns them into log lines.
 */
#include "families/family_refresh.h"

#include <filesystem>

#include "db/date_time.h"
#include "general/dbf_open.h"
#include "text/path_case.h"
#include "text/text_file_writer.h"

namespace zut::families {
namespace {

// The path's letter case is resolved first, so a name given in a different case than on the disk
// is still found; the error_code form turns a missing directory or an access failure into false
// instead of an exception.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(text::resolvePathCase(path), error);
}

}  // namespace

// The four boxes are emptied here, so a new run shows no figures from the last one; each counter
// is made on its own box.
TableCounters::TableCounters(std::string tableName, std::string& readBox, std::string& newBox,
                             std::string& changedBox, std::string& errorBox)
    : table(std::move(tableName)),
      read(readBox),
      novih(newBox),
      changed(changedBox),
      errors(errorBox) {
    for (std::string* box : {&readBox, &newBox, &changedBox, &errorBox}) {
        box->clear();
    }
}

// changed is left default-made and hasChanged is false, so logPart gives no UPD part for this
// table.
TableCounters::TableCounters(std::string tableName, std::string& readBox, std::string& newBox,
                             std::string& errorBox)
    : table(std::move(tableName)), read(readBox), novih(newBox), errors(errorBox),
      hasChanged(false) {
    for (std::string* box : {&readBox, &newBox, &errorBox}) {
        box->clear();
    }
}

std::string TableCounters::logPart() const {
    return "  VORK." + table + "  INS:" + transfer::counterText(novih.value()) +
           (hasChanged ? "  UPD:" + transfer::counterText(changed.value()) : std::string()) +
           "  ERR:" + transfer::counterText(errors.value());
}

std::vector<std::string> familyLogLines(const std::string& date, const std::string& user,
                                        const std::vector<const TableCounters*>& tables) {
    std::vector<std::string> lines;
    for (const TableCounters* table : tables) {
        // Each table gives one line. With the date "05.03.2021", the first line's prefix, the date
        // plus "  REFRESH: ", is 10 + 11 = 21 characters, so the 21 blanks of later lines put each
        // user under the first; an empty table list gives no lines.
        lines.push_back((lines.empty() ? date + "  REFRESH:" + " " : std::string(21, ' ')) + user +
                        table->logPart());
    }
    return lines;
}

FamilyRefresh::FamilyRefresh(app::ZutApp& app, std::function<void()> idle)
    : app_(app), run_(app, std::move(idle)) {}

bool FamilyRefresh::start(const std::string& directory, const std::string& resultName,
                          const std::string& title, const std::vector<FamilyFile>& files,
                          const FamilyTargets& targets) {
    app_.uraStart();
    app_.state().pKonec = false;
    directory_ = directory;
    std::vector<std::string> paths;
    for (const FamilyFile& file : files) {
        // Each table is registered with the run, to be closed at its end, before any check below
        // can refuse.
        run_.closesAtEnd({file.table});
        paths.push_back(general::inDirectory(directory, file.name + file.extension));
    }
    // The third argument is true unless the run only checks.
    if (!run_.checkPackage(paths, targets.kind, !targets.checkOnly)) {
        return false;
    }
    // Before the result file: a refused run must not empty the result file of the run that
    // holds the tables.
    if (!targets.checkOnly) {
        std::vector<std::string> tables;
        for (const TableCounters* table : targets.tables) {
            tables.push_back("VORK." + table->table);
        }
        if (!run_.lockTargets(tables)) {
            return false;
        }
    }
    // An empty resultName opens no result file; a run ending with a TextEnd keeps its own text
    // file instead.
    if (!resultName.empty()) {
        run_.openResult(directory, resultName, title);
    }
    // Every path is checked before any file is opened, so a missing one refuses the run with its
    // name and counts it as not started before odpriDBF is tried.
    for (const std::string& path : paths) {
        if (!fileExists(path)) {
            transfer::tell(app_, "Datoteka " + path + " ne obstaja");
            ++app_.state().transfersNotStarted;
            return false;
        }
    }
    const auto show = [this](const std::string& text) { transfer::tell(app_, text); };
    for (const FamilyFile& file : files) {
        // A file with the ".DBF" extension is passed by its bare name; any other extension stays
        // on it, so "xgk61grp" with ".dbf" is passed as "xgk61grp.dbf", the comparison being
        // case-sensitive.
        const std::string name = file.extension == ".DBF" ? file.name : file.name + file.extension;
        if (!general::odpriDBF(*file.table, directory, name, "", show)) {
            ++app_.state().transfersNotStarted;
            return false;
        }
    }
    // Reached only when every file has opened, so a run refused above writes no start line or
    // history row.
    run_.markStarted(targets.kind, !targets.checkOnly, targets.history);
    return true;
}

void FamilyRefresh::refuse(transfer::Counter& errors, const std::string& resultLine,
                           const std::string& question, app::DialogType icon, bool ask) {
    // run_.refuse returns false on a "No"; nothing here sets continue_ back to true, so goOn stays
    // false for the rest of the run.
    if (!run_.refuse(errors, resultLine, question, icon, ask)) {
        continue_ = false;
    }
}

void FamilyRefresh::reportRowsWithoutHeader(DetailGroups& groups, const FamilyFile& file,
                                            const std::string& keyField,
                                            transfer::Counter& errors) {
    // GotoRecord puts the table on each record so that Filename and GetFieldByName read that row;
    // ask is false, so each row is counted and written without a question.
    for (const std::uint32_t record : groups.notAskedFor()) {
        file.table->GotoRecord(record);
        ErrorPlace place;
        place.file = file.table->Filename();
        place.record = record;
        place.field = keyField;
        place.value = file.table->GetFieldByName(keyField);
        run_.refuse(errors,
                    withPlace("NAPAKA: vrstica " + file.name + " brez glave v datotekah", place),
                    "", app::DialogType::Warning, false);
    }
}

void FamilyRefresh::finish(const FamilyEnd& end, const std::vector<const TableCounters*>& tables,
                           bool checkOnly) {
    app::RunState& s = app_.state();
    // Any table with a refused row sets refused; an empty list leaves it false, and no message is
    // shown.
    bool refused = false;
    for (const TableCounters* table : tables) {
        refused = refused || table->errors.value() > 0;
    }
    if (refused) {
        // An unattended run waits for no one: the message is told on the way, and logged with
        // the run's lines.
        if (s.pAutomatika) {
            app_.port().notice(end.errorMessage);
        } else {
            app_.port().message(end.errorMessage);
        }
    }
    // A check changed nothing: recorded as a refresh it would move the date from which the
    // next replication export takes its rows.
    if (!checkOnly) {
        run_.writeHistory(end.historyKind);
    }
    // Counts are reported in the order of tables, the same order as the log lines.
    for (const TableCounters* table : tables) {
        run_.reportCounts({table->table, table->read.value(), table->novih.value(),
                           table->changed.value(), table->errors.value()});
    }
    std::vector<std::string> lines = familyLogLines(
        db::formatWithMask(db::localNow(), "DD.MM.YYYY"), s.currUser, tables);
    if (refused && s.pAutomatika) {
        lines.push_back(end.errorMessage);
    }
    run_.writeLog(std::move(lines));
    // closeFiles gives the result file's path, which offerResult offers with the closing text.
    const std::string resultPath = run_.closeFiles();
    run_.offerResult(end.closingText, end.finalMessage, resultPath);
    app_.port().showPage(app::Page::TabNull);
}

void FamilyRefresh::finish(const TextEnd& end, bool checkOnly) {
    app::RunState& s = app_.state();
    if (!checkOnly && !end.historyKind.empty()) {
        run_.writeHistory(end.historyKind);
    }
    // What the start found of an unfinished previous run leads the run's own lines.
    std::vector<std::string> resultLines = run_.startNotes();
    resultLines.insert(resultLines.end(), end.resultLines.begin(), end.resultLines.end());
    run_.reportWithoutResultFile(end.resultPath, resultLines);
    for (const TableCounters* table : end.tables) {
        run_.reportCounts({table->table, table->read.value(), table->novih.value(),
                           table->changed.value(), table->errors.value()});
    }
    // A text file that cannot be written is told and the run goes on, so the log is still written
    // and the files closed.
    try {
        text::writeTextFile(end.resultPath, resultLines);
    } catch (const ZutError&) {
        transfer::tell(app_, "Napaka pri pisanju v LOG datoteko");
    }
    run_.writeLog(end.logLines);
    run_.closeFiles();
    // An unattended run shows nothing here; when showResultFile returns false, a message naming
    // the path is told.
    if (!s.pAutomatika) {
        if (end.failures) {
            if (!app_.port().showResultFile(end.resultPath)) {
                transfer::tell(app_, "Prevelik File:" + end.resultPath +
                                         " !   Preglej z navadnim editorjem!");
            }
        } else if (!s.p_autoPrepare) {
            app_.infoMessage(end.finalMessage);
        }
    }
    app_.port().showPage(app::Page::TabNull);
}

}  // namespace zut::families
