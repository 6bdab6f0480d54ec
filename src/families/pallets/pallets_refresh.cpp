// osveziPalete: the three pallet files into the target, pallets, then services, then the links
// between them, each only inserted where the target lacks it; then napGrupe.txt (the failure
// lines and the summary, beside the files it read), the log entry and the closing message.
// The pallets keep no run history. A "No" to a refusal or the stop button ends the remaining
// walks; the closing follows all the same.
#include "db/date_time.h"
#include "families/family_refresh.h"
#include "families/groups/groups.h"
#include "families/groups/groups_summary.h"
#include "families/linked_tables.h"
#include "families/pallets/pallets.h"
#include "families/pallets/pallets_files.h"
#include "families/pallets/pallets_tables.h"
#include "general/dbf_open.h"

namespace zut::families {

void osveziPalete(app::ZutApp& app) {
    app::PalletsRefreshPageState& p = app.pages().tabOsvPal;
    const std::string directory = app.pages().tabOsveziOBR.edPotOBR;
    const bool checkOnly = p.cbPalSamoPreverjanje;
    TableCounters pallets("KA116PAL", p.edPalVseh, p.edPalN, p.edPalPopr, p.edPalNap);
    TableCounters links("PO116NHC", p.ed116Vseh, p.ed116N, p.ed116Popr, p.ed116Nap);
    TableCounters services("KA011NHC", p.ed011Vseh, p.ed011N, p.ed011Popr, p.ed011Nap);
    FamilyRefresh refresh(app, [&p] {
        p.btOsvPALEnabled = true;
        p.btPalPrekiniEnabled = false;
    });
    p.btOsvPALEnabled = false;
    p.btPalPrekiniEnabled = true;
    const std::vector<FamilyFile> files = palletFiles(app);
    if (!refresh.start(directory, "", "", files,
                       {"PALETE", {&pallets, &links, &services}, checkOnly, false})) {
        return;
    }
    dbf::TXBase& palletFile = *files[0].table;
    dbf::TXBase& linkFile = *files[1].table;
    dbf::TXBase& serviceFile = *files[2].table;
    // A file that lacks a field stops the run before the first table is written, not halfway.
    LinkedTablesRun::requireFields(palletsTable(), palletFile);
    LinkedTablesRun::requireFields(servicesTable(), serviceFile);
    LinkedTablesRun::requireFields(linksTable(), linkFile);
    LinkedTablesRun run(app, refresh, checkOnly);
    run.walk(palletsTable(), palletFile, pallets);
    run.walk(servicesTable(), serviceFile, services);
    run.walk(linksTable(), linkFile, links);

    const bool failures = !run.lines().empty();
    const std::vector<SummaryRow> rows = {
        {"palete  \t", pallets.read.value(), pallets.novih.value(), 0, pallets.errors.value()},
        {"povez.  \t", links.read.value(), links.novih.value(), 0, links.errors.value()},
        {"storitve\t", services.read.value(), services.novih.value(), 0, services.errors.value()}};
    const std::string summary =
        summaryTable({"tabela  \t\tvseh\tnovih\tpopr\tnapak", 68, true}, rows);
    TextEnd end;
    end.resultPath = general::inDirectory(directory, kGroupsSummaryFile);
    end.resultLines = run.lines();
    for (std::string& line : summaryLines(summary)) {
        end.resultLines.push_back(std::move(line));
    }
    end.logLines = summaryLines(db::formatWithMask(db::localNow(), "DD.MM.YYYY") +
                                " REFRESH PALETE : " + summary);
    end.failures = failures;
    end.finalMessage = "KONEC osveževanja PALET !";
    end.tables = {&pallets, &services, &links};
    refresh.finish(end, checkOnly);
}

}  // namespace zut::families
