// The refresh every fixed family shares: its DBF files checked and opened in one directory
// (the page's path), the result file below it, the counters of each table with their page
// boxes, the refusal of a row with its question, and the closing of the run: the error message,
// the run history, the log lines naming the tables written, the closing question or message,
// the start page. Every way out, an error's included, closes the files and leaves the page
// idle. The family itself keeps only its statements and its rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "dbf/txbase.h"
#include "families/detail_groups.h"
#include "transfer/counter.h"
#include "transfer/transfer_run.h"

namespace zut::families {

// A DBF file of a family: its table object, its name without extension ("KA000HED") and the
// extension its name carries (the groups' files are lower case, "xgk61grp.dbf").
struct FamilyFile {
    dbf::TXBase* table;
    std::string name;
    std::string extension = ".DBF";
};

// The counters of one table a family writes, each shown in its page box; the boxes are
// emptied when the counters are made, at the start of a run.
struct TableCounters {
    TableCounters(std::string tableName, std::string& readBox, std::string& newBox,
                  std::string& changedBox, std::string& errorBox);
    // A table whose rows are never updated: it has no changed counter.
    TableCounters(std::string tableName, std::string& readBox, std::string& newBox,
                  std::string& errorBox);

    // "  VORK.KA000HED  INS:" + new + "  UPD:" + changed + "  ERR:" + errors, as the boxes show
    // them (a zero is empty); without a changed counter "  UPD:" and its box are left out.
    std::string logPart() const;

    std::string table;
    transfer::Counter read;
    transfer::Counter novih;
    transfer::Counter changed;
    transfer::Counter errors;
    bool hasChanged = true;
};

// What a family's run writes, known at its start: the kind its start line (and history row)
// carries, the tables whose run locks it takes, whether it only checks (and so takes no lock
// and leaves no history), and whether the family keeps a run history at all.
struct FamilyTargets {
    std::string kind;  // "SKS"; for a family without history its log's name, "PALETE"
    std::vector<const TableCounters*> tables;
    bool checkOnly = false;
    bool history = true;
};

// How a family's run ends.
struct FamilyEnd {
    std::string historyKind;      // the run history's kind, "SKS"
    std::string errorMessage;     // told when any table refused a row
    std::string closingText;      // before ".       PREGLED?"
    std::string finalMessage;     // when the run found nothing to report
};

// How a run ends whose result is a text file of its own rather than a result file with a
// title (the groups' napGrupe.txt: the failure lines and the summary).
struct TextEnd {
    std::string historyKind;               // "GRUPE"; empty: the run writes no history
    std::string resultPath;                // the text file, written anew
    std::vector<std::string> resultLines;  // its lines
    std::vector<std::string> logLines;     // the run's entry in the log file
    bool failures = false;                 // the result window opens (unless unattended)
    std::string finalMessage;              // otherwise, unless a script prepares
    std::vector<const TableCounters*> tables;  // the counters, for the report
};

class FamilyRefresh {
  public:
    // `idle` enables the page's start button again (and disables its stop button).
    FamilyRefresh(app::ZutApp& app, std::function<void()> idle);

    // The start of the run: the clock, the stop request cleared, unless it only checks the run
    // locks of its tables (VORK.<table>; refused while another run holds one), the result file
    // rezultati\<resultName>.rez below `directory` with its title line (none for an empty
    // `resultName`), and the files: each must exist in `directory` ("Datoteka " + path +
    // " ne obstaja" otherwise) and open; then the run is marked started (its log line, an
    // unfinished previous run said, its history row). False when it cannot start; the person
    // has been told.
    bool start(const std::string& directory, const std::string& resultName,
               const std::string& title, const std::vector<FamilyFile>& files,
               const FamilyTargets& targets);

    transfer::TransferRun& run() { return run_; }
    // The main loop goes on: no "No" to an error question and no stop request.
    bool goOn() const { return continue_ && !run_.stopRequested(); }
    // Lets the window repaint the counters and take the stop button.
    void processEvents() { app_.port().processEvents(); }

    // A row that did not arrive: counted in `errors`, the line in the result file, and unless
    // `ask` is false or the run is unattended the question; "No" ends the main loop after the
    // current header.
    void refuse(transfer::Counter& errors, const std::string& resultLine,
                const std::string& question, app::DialogType icon = app::DialogType::Warning,
                bool ask = true);

    // Detail rows that no header of the file asked for did not arrive: each is counted in
    // `errors` and named in the result file. Only after a run that read every header.
    void reportRowsWithoutHeader(DetailGroups& groups, const FamilyFile& file,
                                 const std::string& keyField, transfer::Counter& errors);

    // The end of the run: the error message when a table refused rows (told without waiting
    // in an unattended run), the run history (not for a check-only run, which changed
    // nothing), the log lines, the result file closed and offered, the start page.
    void finish(const FamilyEnd& end, const std::vector<const TableCounters*>& tables,
                bool checkOnly);

    // The end of a run with a text result: the run history (not for a check-only run), the
    // text file ("Napaka pri pisanju v LOG datoteko" when it cannot be written), the log entry,
    // the files closed, and unless unattended the result window when there were failures or
    // else the final message (not when a script prepares), the start page.
    void finish(const TextEnd& end, bool checkOnly);

  private:
    app::ZutApp& app_;
    transfer::TransferRun run_;
    bool continue_ = true;
    std::string directory_;
};

// The log lines of a family: today's date, "  REFRESH:", the user and the first table's part;
// 21 blanks, the user and the part of every further table.
std::vector<std::string> familyLogLines(const std::string& date, const std::string& user,
                                        const std::vector<const TableCounters*>& tables);

}  // namespace zut::families
