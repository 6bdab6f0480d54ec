// osveziGrupe023: the three files of the groups 023 export into the target, table after table
// (each described in groups023_tables.cpp and walked by the linked-tables walk), then the
// summary: napGrupe023.txt (the failure lines, missing codes among them, and the summary,
// beside the files it read), the log entry and the closing message. A "No" to a refusal or
// the stop button ends the remaining tables' walks; the closing follows all the same. The
// refresh writes no run history.
#include "db/date_time.h"
#include "families/family_refresh.h"
#include "families/groups/groups023.h"
#include "families/groups/groups023_files.h"
#include "families/groups/groups023_tables.h"
#include "families/groups/groups_summary.h"
#include "families/linked_tables.h"
#include "general/dbf_open.h"

namespace zut::families {
namespace {

struct Groups023Counters {
    Group023File file;
    std::string summaryLabel;
    TableCounters counters;
};

std::vector<Groups023Counters> pageCounters(app::Groups023RefreshPageState& p) {
    std::vector<Groups023Counters> all;
    const auto add = [&all](Group023File file, const char* label, const char* table,
                            std::string& vseh, std::string& novih, std::string& popr,
                            std::string& nap) {
        all.push_back({file, label, TableCounters(table, vseh, novih, popr, nap)});
    };
    // In the summary's order.
    add(Group023File::Groups, "KA023GRP      ", "KA023GRP", p.ed023Vseh, p.ed023Novih,
        p.ed023Popr, p.ed023Nap);
    add(Group023File::Services, "PO023GRP ", "PO023GRP", p.edPo023Vseh, p.edPo023Novih,
        p.edPo023Popr, p.edPo023Nap);
    add(Group023File::Codes, "PO011HC0 ", "PO011HC0", p.edPo011Vseh, p.edPo011Novih,
        p.edPo011Popr, p.edPo011Nap);
    return all;
}

TableCounters& countersOf(std::vector<Groups023Counters>& all, Group023File file) {
    for (Groups023Counters& c : all) {
        if (c.file == file) {
            return c.counters;
        }
    }
    return all.front().counters;
}

}  // namespace

void osveziGrupe023(app::ZutApp& app) {
    app::Groups023RefreshPageState& page = app.pages().TabOsvezi023;
    const std::string directory = app.pages().tabOsveziOBR.edPotOBR;
    const bool checkOnly = page.cb023SamoPreverjanje;
    std::vector<Groups023Counters> counters = pageCounters(page);
    FamilyRefresh refresh(app, [&page] {
        page.btOsvezi023Enabled = true;
        page.btPrekini023Enabled = false;
    });
    page.btOsvezi023Enabled = false;
    page.btPrekini023Enabled = true;
    std::vector<FamilyFile> files;
    for (std::size_t i = 0; i < kGroup023FileNames.size(); ++i) {
        files.push_back(
            {&group023Table(app, static_cast<Group023File>(i)), kGroup023FileNames[i], ".dbf"});
    }
    FamilyTargets targets{"GRUPE023", {}, checkOnly, false};
    for (const auto& c : counters) {
        targets.tables.push_back(&c.counters);
    }
    if (!refresh.start(directory, "", "", files, targets)) {
        return;
    }
    // A file that lacks a field stops the run before the first table is written, not halfway.
    for (const Groups023Table& table : groups023RefreshTables()) {
        LinkedTablesRun::requireFields(table.description, group023Table(app, table.file));
    }
    LinkedTablesRun run(app, refresh, checkOnly);
    for (const Groups023Table& table : groups023RefreshTables()) {
        run.walk(table.description, group023Table(app, table.file),
                 countersOf(counters, table.file));
    }

    std::vector<SummaryRow> rows;
    for (const Groups023Counters& c : counters) {
        rows.push_back({c.summaryLabel, c.counters.read.value(), c.counters.novih.value(),
                        c.counters.changed.value(), c.counters.errors.value()});
    }
    const std::string summary = groupsSummary(rows);
    TextEnd end;
    end.resultPath = general::inDirectory(directory, kGroups023SummaryFile);
    end.resultLines = run.lines();
    // The result window opens when there is more to read than the counters.
    end.failures = !end.resultLines.empty();
    for (std::string& line : summaryLines(summary)) {
        end.resultLines.push_back(std::move(line));
    }
    end.logLines = summaryLines(db::formatWithMask(db::localNow(), "DD.MM.YYYY") +
                                " REFRESH GRUPE023 : " + summary);
    end.finalMessage = "KONEC osveževanja GRUP !";
    for (const Groups023Counters& c : counters) {
        end.tables.push_back(&c.counters);
    }
    refresh.finish(end, checkOnly);
}

}  // namespace zut::families
