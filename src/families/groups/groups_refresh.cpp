// osveziGrupe: the ten files of the groups export into the target, table after table (each
// described in groups_tables.cpp and walked by the linked-tables walk), then the clean-up of
// the init file's groups' links, the run history, and the summary: napGrupe.txt (the failure
// lines and the summary, beside the files it read), the log entry and the closing message.
// A "No" to a refusal or the stop button ends the remaining tables' walks; the closing follows
// all the same.
#include "db/date_time.h"
#include "families/family_refresh.h"
#include "families/groups/groups.h"
#include "families/groups/groups_cleanup.h"
#include "families/groups/groups_files.h"
#include "families/groups/groups_summary.h"
#include "families/groups/groups_tables.h"
#include "families/linked_tables.h"
#include "general/dbf_open.h"

namespace zut::families {
namespace {

// A table's counters with its page boxes and its summary label.
struct GroupsCounters {
    GroupFile file;
    std::string summaryLabel;
    TableCounters counters;
};

std::vector<GroupsCounters> pageCounters(app::GroupsRefreshPageState& p) {
    std::vector<GroupsCounters> all;
    const auto add = [&all](GroupFile file, const char* label, const char* table, std::string& vseh,
                            std::string& novih, std::string& popr, std::string& nap) {
        all.push_back({file, label, TableCounters(table, vseh, novih, popr, nap)});
    };
    // In the summary's order.
    add(GroupFile::Groups, "GRUPE      ", "KA061GRP", p.edGrupeVseh, p.edGrupeNovih, p.edGrupePopr,
        p.edGrupeNap);
    add(GroupFile::Activities, "AKTIVNOSTI ", "KA060AK0", p.edAktVseh, p.edAktNovih, p.edAktPopr,
        p.edAktNap);
    add(GroupFile::GroupActivities, "PO061GRP ", "PO061GRP", p.ed061Vseh, p.ed061Novih, p.ed061Popr,
        p.ed061Nap);
    add(GroupFile::Codes, "HC-ji      \t", "KA055HC0", p.ed055KVseh, p.ed055KNovih, p.ed055KPopr,
        p.ed055KNap);
    add(GroupFile::GroupDepartments, "PO061SPG ", "PO061SPG", p.ed061SVseh, p.ed061SNovih,
        p.ed061SPopr, p.ed061SNap);
    add(GroupFile::GroupCodes, "PO065HC0 ", "PO065HC0", p.ed065Vseh, p.ed065Novih, p.ed065Popr,
        p.ed065Nap);
    add(GroupFile::CodeLinks, "PO055SHC ", "PO055SHC", p.ed055SVseh, p.ed055SNovih, p.ed055SPopr,
        p.ed055SNap);
    add(GroupFile::ActivityServices, "KA062NHC ", "KA062NHC", p.ed062Vseh, p.ed062Novih,
        p.ed062Popr, p.ed062Nap);
    add(GroupFile::LaboratorySettings, "KA055LAB ", "KA055LAB", p.edLabVseh, p.edLabNovih,
        p.edLabPopr, p.edLabNap);
    add(GroupFile::CodeServices, "KA062NHH ", "KA062NHH", p.edNhhVseh, p.edNhhNovih, p.edNhhPopr,
        p.edNhhNap);
    return all;
}

TableCounters& countersOf(std::vector<GroupsCounters>& all, GroupFile file) {
    for (GroupsCounters& c : all) {
        if (c.file == file) {
            return c.counters;
        }
    }
    return all.front().counters;
}

}  // namespace

void osveziGrupe(app::ZutApp& app) {
    app::GroupsRefreshPageState& page = app.pages().tabOsveziGrupe;
    const std::string directory = app.pages().tabOsveziOBR.edPotOBR;
    const bool checkOnly = page.cbGrupeSamoPreverjanje;
    std::vector<GroupsCounters> counters = pageCounters(page);
    FamilyRefresh refresh(app, [&page] {
        page.btOsveziGrupeEnabled = true;
        page.btGrupePrekiniEnabled = false;
    });
    page.btOsveziGrupeEnabled = false;
    page.btGrupePrekiniEnabled = true;
    std::vector<FamilyFile> files;
    for (std::size_t i = 0; i < kGroupFileNames.size(); ++i) {
        files.push_back({&groupTable(app, static_cast<GroupFile>(i)), kGroupFileNames[i], ".dbf"});
    }
    FamilyTargets targets{"GRUPE", {}, checkOnly, true};
    for (const auto& c : counters) {
        targets.tables.push_back(&c.counters);
    }
    if (!refresh.start(directory, "", "", files, targets)) {
        return;
    }
    // A file that lacks a field stops the run before the first table is written, not halfway.
    for (const GroupsTable& table : groupsRefreshTables()) {
        LinkedTablesRun::requireFields(table.description, groupTable(app, table.file));
    }
    LinkedTablesRun run(app, refresh, checkOnly);
    for (const GroupsTable& table : groupsRefreshTables()) {
        run.walk(table.description, groupTable(app, table.file), countersOf(counters, table.file));
    }
    pobrisiOdvecnePovezave(app, directory, checkOnly,
                           [&run](const std::string& line) { run.addLine(line); });

    bool failures = false;
    std::vector<SummaryRow> rows;
    for (const GroupsCounters& c : counters) {
        rows.push_back({c.summaryLabel, c.counters.read.value(), c.counters.novih.value(),
                        c.counters.changed.value(), c.counters.errors.value()});
        failures = failures || c.counters.errors.value() > 0;
    }
    const std::string summary = groupsSummary(rows);
    TextEnd end;
    end.historyKind = "GRUPE";
    end.resultPath = general::inDirectory(directory, kGroupsSummaryFile);
    end.resultLines = run.lines();
    for (std::string& line : summaryLines(summary)) {
        end.resultLines.push_back(std::move(line));
    }
    end.logLines = summaryLines(db::formatWithMask(db::localNow(), "DD.MM.YYYY") +
                                " REFRESH GRUPE : " + summary);
    end.failures = failures;
    end.finalMessage = "KONEC osveževanja GRUP !";
    for (const GroupsCounters& c : counters) {
        end.tables.push_back(&c.counters);
    }
    refresh.finish(end, checkOnly);
}

}  // namespace zut::families
