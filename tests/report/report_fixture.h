// A report that holds what makes reports hard: three installations and two kinds (so a matrix,
// with one kind missing at one installation), every kind of entry, and values with quotes,
// ';', line ends inside, blanks at either end, markup, and Slovenian letters.
#pragma once

#include <string>

#include "report/run_report.h"

namespace zut::testing {

// Only the kind and text are set; key, table, field, both values and the reason keep their
// defaults.
inline report::ReportEntry reportEntry(report::EntryKind kind, std::string text) {
    report::ReportEntry entry;
    entry.kind = kind;
    entry.text = std::move(text);
    return entry;
}

inline report::ReportEntry valueEntry(std::string field, std::string oldValue,
                                      std::string newValue) {
    // The text starts with thirteen blanks and repeats field, old and new value, so the CSV writer
    // has to quote it for its leading blanks.
    report::ReportEntry entry =
        reportEntry(report::EntryKind::Value,
                    "             " + field + "  staro:" + oldValue + "  novo:" + newValue);
    entry.field = std::move(field);
    entry.oldValue = std::move(oldValue);
    entry.newValue = std::move(newValue);
    return entry;
}

// One code-list run; refusal adds one refused row to the counts and a refused entry whose reason
// also appears inside its text.
inline report::RunSection codeListRun(std::string installation, std::string alias, bool refusal) {
    using report::EntryKind;
    report::RunSection run;
    run.installation = std::move(installation);
    run.alias = std::move(alias);
    run.kind = "VORK.KA000HED";
    run.title = "Osveževanje tabele VORK.KA000HED (šifrant \"oddelkov\"; č/š/ž)";
    run.resultFile = "/srv/zut/rezultati/KA000HED.rez";
    run.manifestId = "m-2026-12-13-0001";
    // Every code-list run is check-only, so its CSV column is D and its page section says so.
    run.checkOnly = true;
    run.started = "2026-12-13 08:00:01";
    run.ended = "2026-12-13 08:00:09";
    // Counts in the order table, read, new, changed and refused, as the CSV columns and the matrix
    // cells read them.
    run.counts.push_back({"VORK.KA000HED", 120, 3, 2, refusal ? 1 : 0});
    run.entries.push_back(reportEntry(EntryKind::Note, "Tabela: VORK.KA000HED"));
    report::ReportEntry added = reportEntry(EntryKind::NewRow, "NOVO: KARD  Kardiologija");
    added.table = "VORK.KA000HED";
    added.key = "KARD";
    run.entries.push_back(added);
    // An entry without a key holding markup and '&', for the escaping checks.
    run.entries.push_back(reportEntry(EntryKind::NewRow, "NOVO: <script>alert(1)</script> & co"));
    report::ReportEntry changed = reportEntry(EntryKind::ChangedRow, "POPR: INT");
    changed.key = "INT";
    run.entries.push_back(changed);
    run.entries.push_back(valueEntry("NAZIV", "Interna klinika", "Interna klinika Ljubljana"));
    // A value with ';' and quotes, a CRLF memo becoming empty, and below a value gaining blanks at
    // both ends from empty, so quoting, line breaks and difference marks are all exercised.
    run.entries.push_back(valueEntry("OPIS", "Čakalnica; \"stara\"", "Čakalnica; \"nova\""));
    run.entries.push_back(valueEntry("OPOMBA", "prva vrstica\r\ndruga vrstica", ""));
    run.entries.push_back(reportEntry(EntryKind::ChangedRow, "POPR: ŠTUD"));
    run.entries.push_back(valueEntry("NAZIV", "", "  Študentska ambulanta  "));
    if (refusal) {
        report::ReportEntry refused =
            reportEntry(EntryKind::Refused,
                        "NAPAKA: VORK.KA000HED  ŽIL  ORA-00001: unique constraint violated");
        refused.key = "ŽIL";
        refused.reason = "ORA-00001: unique constraint violated";
        run.entries.push_back(refused);
    }
    return run;
}

// A print-forms run that is not check-only and has no manifest id; its counts include refusals,
// one refused entry has a reason absent from its text, and the other has none.
inline report::RunSection printFormsRun(std::string installation, std::string alias) {
    report::RunSection run;
    run.installation = std::move(installation);
    run.alias = std::move(alias);
    run.kind = "Izpisi";
    run.title = "Osveževanje izpisov";
    run.resultFile = "/srv/zut/rezultati/izpisi.rez";
    run.started = "2026-12-13 08:01:00";
    run.ended = "2026-12-13 08:01:30";
    run.counts.push_back({"VORK.IZPISI", 14, 1, 0, 0});
    run.counts.push_back({"VORK.IZPISI_POLJA", 40, 0, 1, 2});
    run.entries.push_back(reportEntry(report::EntryKind::NewRow, "NOVO: IZV-07 Izvid žolčnika"));
    run.entries.push_back(reportEntry(report::EntryKind::ChangedRow, "POPR: IZV-01"));
    run.entries.push_back(valueEntry("VRSTNI_RED", "10", "12"));
    report::ReportEntry refused =
        reportEntry(report::EntryKind::Refused, "NAPAKA: IZV-09 ni šifre oddelka KIR");
    refused.reason = "manjka šifra oddelka KIR v VORK.KA000HED";
    run.entries.push_back(refused);
    run.entries.push_back(reportEntry(report::EntryKind::Refused, "NAPAKA: IZV-10"));
    return run;
}

// Runs at LJ, MB and CE (MB without the print forms, CE with a refusal in the code list).
inline report::RunReport sampleReport() {
    // These runs become tek-1 to tek-5 in this order; the CE runs have no installation and are
    // placed by the alias CE_BAZA, and MB gets no print-forms run.
    report::RunReport report;
    report.created = "2026-12-13 08:02:00";
    report.program = "zut-batch 0.1.0";
    report.runs.push_back(codeListRun("LJ", "CILJ", false));
    report.runs.push_back(printFormsRun("LJ", "CILJ"));
    report.runs.push_back(codeListRun("MB", "CILJ", false));
    report.runs.push_back(codeListRun("", "CE_BAZA", true));
    report.runs.push_back(printFormsRun("", "CE_BAZA"));
    return report;
}

}  // namespace zut::testing
