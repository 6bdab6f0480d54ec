// zut-groups-direct: the floor for the groups' refresh, written directly against the SQLite C
// API. It does the refresh's per-row work and nothing else. For each of the ten tables, in the
// refresh's order (KA061GRP, KA060AK0, PO061GRP, PO061SPG, KA055HC0, PO065HC0, PO055SHC,
// KA062NHC, KA055LAB, KA062NHH): its audit trigger switched off, then per file row the codes
// translated into ids (select id by code), the existence query, and an insert (a new id drawn
// as the stand-in's getSequence draws it, in the insert's transaction) or an update when the
// table's rule says so (newer, always, different dates, never), each committed at once; the
// trigger on again. Then the link clean-up: per group of xg_grupe.str, its activity, department
// and code links in the target that the files do not pair with it are deleted, when the
// activity, department or code itself is in the files. Statements are prepared once and rebound.
//
// The result file gets a line per code not found and per refused statement, and the per-table
// counters as the refresh's summary lays them out. groups_bench.sh times it beside zut-batch
// REFRESH GRUPE.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "direct_sqlite.h"
#include "text/cp1250.h"

namespace {

using zut::bench::bindText;
using zut::bench::columnText;
using zut::bench::DbfFile;
using zut::bench::IdSequence;
using zut::bench::Statement;
using zut::bench::FileDate;
using zut::bench::parseFileDate;
using zut::bench::storedDate;

// ---- dates -----------------------------------------------------------------------------------

// The text that sorts dates in time order: YYYY.MM.DD, and " HH:MM:SS" unless midnight.
std::string comparableFileDate(const std::string& text) {
    const FileDate d = parseFileDate(text);
    if (d.year.empty()) {
        return {};
    }
    return d.year + "." + d.month + "." + d.day + (d.time.empty() ? "" : " " + d.time);
}

// Turns a stored text date such as "YYYY-MM-DD hh:mm:ss" into the same sortable form as
// comparableFileDate, reading the year, month and day at fixed offsets 0, 5 and 8, so "YYYY-MM-DD
// 00:00:00" becomes "YYYY.MM.DD" and any other time adds " hh:mm:ss". Text shorter than ten
// characters gives the empty string, which sorts before every real date.
std::string comparableStoredDate(const std::string& stored) {
    if (stored.size() < 10) {
        return {};
    }
    // The separators at offsets 4 and 7 are skipped without being checked; only the positions
    // matter.
    std::string date = stored.substr(0, 4) + "." + stored.substr(5, 2) + "." + stored.substr(8, 2);
    // Midnight is dropped here because comparableFileDate leaves the time off for it. Both sides
    // then match for a date-only file value.
    if (stored.size() >= 19 && stored.compare(11, 8, "00:00:00") != 0) {
        date += " " + stored.substr(11, 8);
    }
    return date;
}

// ---- the tables ------------------------------------------------------------------------------

// When a found row is updated.
enum class Rule { Newer, Always, Different, DifferentOrUser, Never };

// A code translated into an id; `optional`: an empty code binds NULL and is no failure.
struct Lookup {
    // The file's column that holds the code to translate.
    const char* field;
    // One-parameter query whose first column is the id; only its first row is read.
    const char* sql;
    // Prefix of the result-file line written when the code gives no id; the code itself follows
    // it.
    const char* message;
    // When true, an empty code leaves the id at zero, which binds NULL. A non-empty code that
    // finds nothing still counts as a failure.
    bool optional = false;
};

// What one bind variable takes, written as: FIELD (text), #FIELD (integer), ~FIELD (decimal),
// @FIELD (date), $N (the id of lookup N), !KEY (the found row's key), +ID (a new id), NULL.
struct TableWork {
    // Pasted into the summary line as it stands, so its trailing spaces and tab are part of the
    // column layout.
    const char* label;  // as the summary shows it
    const char* file;
    const char* trigger;          // nullptr: none
    const char* codeField;        // rows with this field empty are skipped (KA061GRP)
    std::vector<Lookup> lookups;  // in the order of their messages
    // Its binds come from existsBinds and take only lookup ids or file fields. The row it returns
    // first decides which target row is compared and updated.
    const char* exists;           // gives the key, DATUMIPL and USER_IPL
    std::vector<const char*> existsBinds;
    const char* insert;
    std::vector<const char*> insertBinds;
    const char* update;
    std::vector<const char*> updateBinds;
    // Decides, after a target row is found, whether the update runs. Rule::Never also means no
    // update statement is prepared or stepped.
    Rule rule;
    const char* sequence;  // the new ids' sequence, its key column and table; nullptr: none
    const char* sequenceKey;
    const char* sequenceTable;
};

// A link goes to the active row of its group, activity or code when an inactive one stands
// beside it.
constexpr const char* kGroupId =
    "select sifra061 from ka061grp where code_061 = ? order by coalesce(stat_061, '0') desc";
// Same ordering as kGroupId: a row whose status column is NULL counts as '0' and sorts after the
// active rows.
constexpr const char* kActivityId =
    "select sifra060 from ka060ak0 where code_060 = ? order by coalesce(stat_060, '0') desc";
constexpr const char* kCodeId =
    "select sifra055 from ka055hc0 where code_055 = ? order by coalesce(stat_055, '0') desc";
// No status ordering here, so with several rows per code the first row SQLite returns is taken.
constexpr const char* kServiceId = "select sifra011 from ka011nhc where code_011 = ?";

// The ten tables in the order they are refreshed. PO061GRP, PO061SPG and PO065HC0 look up groups,
// and PO065HC0, PO055SHC, KA055LAB and KA062NHH look up codes. These lookups only see rows that
// earlier entries have already inserted.
const std::vector<TableWork>& tables() {
    // Built once on first call and shared by every later call. The first lookup of AKTIVNOSTI
    // accepts only active departments (stat_031 = '1') and may be empty, while the department
    // lookup of PO061SPG takes any status.
    static const std::vector<TableWork> kTables = {
        {"GRUPE      ",
         "xgk61grp.dbf",
         "BTKA061GRP",
         "CODE_061",
         {},
         "select sifra061, datumipl, user_ipl from ka061grp where code_061 = ? "
         "order by stat_061 desc",
         {"CODE_061"},
         "insert into ka061grp (sifra061, desc_061, level231, code_061, empty061, datumipl, "
         "user_ipl, type_061, stat_061, sifra038) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"+ID", "DESC_061", "LEVEL231", "CODE_061", "EMPTY061", "@DATUMIPL", "USER_IPL",
          "TYPE_061", "STAT_061", "#SIFRA038"},
         "update ka061grp set desc_061 = ?, level231 = ?, code_061 = ?, empty061 = ?, "
         "datumipl = ?, user_ipl = ?, type_061 = ?, stat_061 = ?, sifra038 = ? "
         "where sifra061 = ?",
         {"DESC_061", "LEVEL231", "CODE_061", "EMPTY061", "@DATUMIPL", "USER_IPL", "TYPE_061",
          "STAT_061", "#SIFRA038", "!KEY"},
         Rule::Newer,
         "KA061GRP",
         "sifra061",
         "ka061grp"},
        {"AKTIVNOSTI ",
         "xgk60ak0.dbf",
         "BTKA060AK0",
         nullptr,
         {{"CODE_031", "select sifra031 from kr031org where code_031 = ? and stat_031 = '1'",
           "Ni oddelka ", true}},
         "select sifra060, datumipl, user_ipl from ka060ak0 where code_060 = ? "
         "order by stat_060 desc",
         {"CODE_060"},
         "insert into ka060ak0 (sifra060, tip__060, sifr1061, opis_060, tipiz060, dod__060, "
         "izvid060, traj_060, soct_060, case_060, code_060, ssif_ne4, datumipl, user_ipl, "
         "prev_060, sifra031, exstc060, stat_060, tr_tp060, tr_pa060, trtpr060, trtex060, "
         "trtad060, tez__060, tter_060, info_060, sifr2060) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"+ID",       "TIP__060",  "SIFR1061",  "OPIS_060", "TIPIZ060",  "DOD__060",  "IZVID060",
          "#TRAJ_060", "SOCT_060",  "CASE_060",  "CODE_060", "SSIF_NE4",  "@DATUMIPL", "USER_IPL",
          "PREV_060",  "$0",        "EXSTC060",  "STAT_060", "#TR_TP060", "#TR_PA060", "#TRTPR060",
          "#TRTEX060", "#TRTAD060", "#TEZ__060", "TTER_060", "INFO_060",  "SIFR2060"},
         "update ka060ak0 set tip__060 = ?, sifr1061 = ?, opis_060 = ?, tipiz060 = ?, "
         "dod__060 = ?, izvid060 = ?, traj_060 = ?, soct_060 = ?, case_060 = ?, ssif_ne4 = ?, "
         "datumipl = ?, user_ipl = ?, prev_060 = ?, sifra031 = ?, exstc060 = ?, stat_060 = ?, "
         "tr_tp060 = ?, tr_pa060 = ?, trtpr060 = ?, trtex060 = ?, trtad060 = ?, tez__060 = ?, "
         "tter_060 = ?, info_060 = ?, sifr2060 = ? where sifra060 = ?",
         {"TIP__060",  "SIFR1061", "OPIS_060",  "TIPIZ060",  "DOD__060",  "IZVID060",  "#TRAJ_060",
          "SOCT_060",  "CASE_060", "SSIF_NE4",  "@DATUMIPL", "USER_IPL",  "PREV_060",  "$0",
          "EXSTC060",  "STAT_060", "#TR_TP060", "#TR_PA060", "#TRTPR060", "#TRTEX060", "#TRTAD060",
          "#TEZ__060", "TTER_060", "INFO_060",  "SIFR2060",  "!KEY"},
         Rule::Newer,
         "KA060AK0",
         "sifra060",
         "ka060ak0"},
        {"PO061GRP ",
         "xgo61grp.dbf",
         nullptr,
         nullptr,
         {{"CODE_060", kActivityId, "Ni aktivnosti "}, {"CODE_061", kGroupId, "Ni grupe "}},
         "select idpo_061, datumipl, user_ipl from po061grp where sifra061 = ? and sifra060 = ?",
         {"$1", "$0"},
         "insert into po061grp (sifra061, sifra060, datumipl, user_ipl, idpo_061) "
         "values (?, ?, ?, ?, ?)",
         {"$1", "$0", "@DATUMIPL", "USER_IPL", "+ID"},
         nullptr,
         {},
         Rule::Never,
         "PO061GRP",
         "idpo_061",
         "po061grp"},
        {"PO061SPG ",
         "xgo61spg.dbf",
         "BTPO061SPG",
         nullptr,
         {{"CODE_031", "select sifra031 from kr031org where code_031 = ?", "Ni oddelka "},
          {"CODE_061", kGroupId, "Ni grupe "}},
         "select idpo_061, datumipl, user_ipl from po061spg where sifra061 = ? and sifra031 = ?",
         {"$1", "$0"},
         "insert into po061spg (sifra061, sifra031, ordr_061, perf_061, labg_061, idpo_061, "
         "datumipl, user_ipl) values (?, ?, ?, ?, ?, ?, ?, ?)",
         {"$1", "$0", "ORDR_061", "PERF_061", "LABG_061", "+ID", "@DATUMIPL", "USER_IPL"},
         "update po061spg set ordr_061 = ?, perf_061 = ?, labg_061 = ?, datumipl = ?, "
         "user_ipl = ? where idpo_061 = ?",
         {"ORDR_061", "PERF_061", "LABG_061", "@DATUMIPL", "USER_IPL", "!KEY"},
         Rule::Newer,
         "PO061SPG",
         "idpo_061",
         "po061spg"},
        {"HC-ji      \t",
         "xgk55hc0.dbf",
         "BTKA055HC0",
         nullptr,
         {},
         "select sifra055, datumipl, user_ipl from ka055hc0 where code_055 = ? "
         "order by stat_055 desc",
         {"CODE_055"},
         "insert into ka055hc0 (sifra055, konc_055, stru_055, datumipl, user_ipl, sifra000, "
         "type_055, valid055, desc_055, stat_055, code_055, info_055, crit_055, cotx_055, "
         "cotxd055, cotxl055) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"+ID", "KONC_055", "STRU_055", "@DATUMIPL", "USER_IPL", "SIFRA000", "TYPE_055",
          "VALID055", "DESC_055", "STAT_055", "CODE_055", "INFO_055", "CRIT_055", "COTX_055",
          "COTXD055", "#COTXL055"},
         "update ka055hc0 set konc_055 = ?, stru_055 = ?, datumipl = ?, user_ipl = ?, "
         "sifra000 = ?, type_055 = ?, valid055 = ?, desc_055 = ?, stat_055 = ?, code_055 = ?, "
         "info_055 = ?, crit_055 = ?, cotx_055 = ?, cotxd055 = ?, cotxl055 = ? "
         "where sifra055 = ?",
         {"KONC_055", "STRU_055", "@DATUMIPL", "USER_IPL", "SIFRA000", "TYPE_055", "VALID055",
          "DESC_055", "STAT_055", "CODE_055", "INFO_055", "CRIT_055", "COTX_055", "COTXD055",
          "#COTXL055", "!KEY"},
         Rule::Always,
         "KA055HC0",
         "sifra055",
         "ka055hc0"},
        {"PO065HC0 ",
         "xgo65hc0.dbf",
         "BTPO065HC0",
         nullptr,
         {{"CODE_055", kCodeId, "Ni HC-ja "}, {"CODE_061", kGroupId, "Ni grupe "}},
         "select idpo_065, datumipl, user_ipl from po065hc0 where sifra061 = ? and sifra055 = ?",
         {"$1", "$0"},
         "insert into po065hc0 (sifra055, datumipl, user_ipl, sifra061, ordin065, card_065, "
         "idpo_065) values (?, ?, ?, ?, ?, ?, ?)",
         {"$0", "@DATUMIPL", "USER_IPL", "$1", "ORDIN065", "CARD_065", "+ID"},
         "update po065hc0 set datumipl = ?, user_ipl = ?, ordin065 = ?, card_065 = ? "
         "where idpo_065 = ?",
         {"@DATUMIPL", "USER_IPL", "ORDIN065", "CARD_065", "!KEY"},
         Rule::Newer,
         "PO065HC0",
         "idpo_065",
         "po065hc0"},
        {"PO055SHC ",
         "xgo55shc.dbf",
         "BT055SHC",
         nullptr,
         {{"CODE_055", kCodeId, "Ni HC-ja "}, {"CODEN055", kCodeId, "Ni HC-ja "}},
         "select idpo_055, datumipl, user_ipl from po055shc where sifra055 = ? and sifna055 = ?",
         {"$0", "$1"},
         "insert into po055shc (sifna055, sifra055, datumipl, user_ipl, ordin055, card_055, "
         "idpo_055) values (?, ?, ?, ?, ?, ?, ?)",
         {"$1", "$0", "@DATUMIPL", "USER_IPL", "ORDIN055", "CARD_055", "+ID"},
         "update po055shc set datumipl = ?, user_ipl = ?, ordin055 = ?, card_055 = ? "
         "where idpo_055 = ?",
         {"@DATUMIPL", "USER_IPL", "ORDIN055", "CARD_055", "!KEY"},
         Rule::Newer,
         "PO055SHC",
         "idpo_055",
         "po055shc"},
        {"KA062NHC ",
         "xgk62nhc.dbf",
         "BTKA062NHC",
         nullptr,
         {{"CODE_060", kActivityId, "Ni aktivnosti "}, {"CODE_011", kServiceId, "Ni storitve "}},
         "select sifra062, datumipl, user_ipl from ka062nhc where sifra060 = ? and sifra011 = ?",
         {"$0", "$1"},
         "insert into ka062nhc (sifra060, sifra011, kol1_062, stat_062, datumipl, user_ipl, "
         "sifra062, obv__110, day__231, type_231, types231) "
         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"$0", "$1", "#KOL1_062", "STAT_062", "@DATUMIPL", "USER_IPL", "+ID", "OBV__110",
          "DAY__231", "TYPE_231", "TYPES231"},
         "update ka062nhc set kol1_062 = ?, stat_062 = ?, datumipl = ?, user_ipl = ?, "
         "obv__110 = ?, day__231 = ?, type_231 = ?, types231 = ? where sifra062 = ?",
         {"#KOL1_062", "STAT_062", "@DATUMIPL", "USER_IPL", "OBV__110", "DAY__231", "TYPE_231",
          "TYPES231", "!KEY"},
         Rule::Newer,
         "KA062NHC",
         "sifra062",
         "ka062nhc"},
        // SIFRA069 names a row of another table by its id, which differs between installations:
        // a new row gets none and an update keeps the target's.
        {"KA055LAB ",
         "xgk55lab.dbf",
         "BTKA055LAB",
         nullptr,
         {{"CODE_055", kCodeId, "Ni HCja "}},
         "select sifra055, datumipl, user_ipl from ka055lab where sifra055 = ?",
         {"$0"},
         "insert into ka055lab (izvid055, ssif_gp1, ref__055, refmi055, refma055, vrmin055, "
         "vrmax055, vred_055, tol__055, opoz_055, prev_055, stizp055, stdec055, sifra055, "
         "resul055, sifra, instr, instru, lab, ulab, tip_izpis, sk_izpis, rsifra, pike, red, "
         "vklop, rmimo055, rmamo055, rmize055, rmaze055, sifra069, datumipl, user_ipl) values "
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
         "?, ?, ?, ?, ?)",
         {"IZVID055",  "SSIF_GP1",  "REF__055",   "~REFMI055", "~REFMA055", "~VRMIN055",
          "~VRMAX055", "VRED_055",  "~TOL__055",  "~OPOZ_055", "PREV_055",  "STIZP055",
          "#STDEC055", "$0",        "RESUL055",   "~SIFRA",    "~INSTR",    "~INSTRU",
          "~LAB",      "~ULAB",     "~TIP_IZPIS", "~SK_IZPIS", "RSIFRA",    "~PIKE",
          "~RED",      "~VKLOP",    "~RMIMO055",  "~RMAMO055", "~RMIZE055", "~RMAZE055",
          "NULL",      "@DATUMIPL", "USER_IPL"},
         "update ka055lab set izvid055 = ?, ssif_gp1 = ?, ref__055 = ?, refmi055 = ?, "
         "refma055 = ?, vrmin055 = ?, vrmax055 = ?, vred_055 = ?, tol__055 = ?, opoz_055 = ?, "
         "prev_055 = ?, stizp055 = ?, stdec055 = ?, resul055 = ?, sifra = ?, instr = ?, "
         "instru = ?, lab = ?, ulab = ?, tip_izpis = ?, sk_izpis = ?, rsifra = ?, pike = ?, "
         "red = ?, vklop = ?, rmimo055 = ?, rmamo055 = ?, rmize055 = ?, rmaze055 = ?, "
         "datumipl = ?, user_ipl = ? where sifra055 = ?",
         {"IZVID055",  "SSIF_GP1",   "REF__055",  "~REFMI055", "~REFMA055", "~VRMIN055",
          "~VRMAX055", "VRED_055",   "~TOL__055", "~OPOZ_055", "PREV_055",  "STIZP055",
          "#STDEC055", "RESUL055",   "~SIFRA",    "~INSTR",    "~INSTRU",   "~LAB",
          "~ULAB",     "~TIP_IZPIS", "~SK_IZPIS", "RSIFRA",    "~PIKE",     "~RED",
          "~VKLOP",    "~RMIMO055",  "~RMAMO055", "~RMIZE055", "~RMAZE055", "@DATUMIPL",
          "USER_IPL",  "!KEY"},
         Rule::Different,
         nullptr,
         nullptr,
         nullptr},
        {"KA062NHH ",
         "xgk62nhh.dbf",
         "BTKA062NHH",
         nullptr,
         {{"CODE_055", kCodeId, "Ni HCja "}, {"CODE_011", kServiceId, "Ni storitve "}},
         "select sifra062, datumipl, user_ipl from ka062nhh where sifra055 = ? and sifra011 = ?",
         {"$0", "$1"},
         "insert into ka062nhh (sifra055, sifra011, sifra062, kol1_062, stat_062, datumipl, "
         "user_ipl) values (?, ?, ?, ?, ?, ?, ?)",
         {"$0", "$1", "+ID", "~KOL1_062", "STAT_062", "@DATUMIPL", "USER_IPL"},
         "update ka062nhh set kol1_062 = ?, stat_062 = ?, datumipl = ?, user_ipl = ? "
         "where sifra062 = ?",
         {"~KOL1_062", "STAT_062", "@DATUMIPL", "USER_IPL", "!KEY"},
         Rule::DifferentOrUser,
         "KA062NHH",
         "sifra062",
         "ka062nhh"},
    };
    return kTables;
}

// ---- binding ---------------------------------------------------------------------------------

struct Bind {
    // How a bind variable gets its value in bindAll; Text is the default for plain field names.
    enum Kind { Text, Integer, Decimal, Date, LookupId, FoundKey, NewId, Null } kind = Text;
    // For file kinds it is the column index from DbfFile::field. For LookupId it is the N of "$N",
    // an index into the found ids. It stays -1 for Null, FoundKey and NewId.
    int field = -1;  // the file's field, or the lookup's index
};

// Turns the table's bind notation into Bind entries once per table, so the per-row loop only
// switches on kind. The entries keep the order of the statement's question marks. Example:
// "~KOL1_062" finds '~' at index 1 in "#~@", so it becomes Decimal with the file column KOL1_062.
std::vector<Bind> parseBinds(const DbfFile& file, const std::vector<const char*>& bindings) {
    std::vector<Bind> binds;
    // Each const char* is copied into a std::string so that == compares text and not pointers.
    for (const std::string binding : bindings) {
        Bind b;
        if (binding == "NULL") {
            b.kind = Bind::Null;
        } else if (binding == "!KEY") {
            b.kind = Bind::FoundKey;
        } else if (binding == "+ID") {
            b.kind = Bind::NewId;
        } else if (binding[0] == '$') {
            b.kind = Bind::LookupId;
            // "$1" becomes index 1, which must be smaller than the table's lookup count because
            // bindAll indexes found with it.
            b.field = std::stoi(binding.substr(1));
        } else {
            const std::string kinds = "#~@";
            const std::size_t k = kinds.find(binding[0]);
            // find gives npos for a plain name, so such a binding is Text and its whole string
            // names the column. Otherwise the leading sign is cut off before the column lookup.
            b.kind = k == 0   ? Bind::Integer
                     : k == 1 ? Bind::Decimal
                     : k == 2 ? Bind::Date
                              : Bind::Text;
            b.field = file.field(k == std::string::npos ? binding : binding.substr(1));
        }
        binds.push_back(b);
    }
    return binds;
}

struct Counts {
    // vseh counts the rows taken from the file, novih the inserts tried and popr the updates
    // tried. napak counts both rows whose lookups failed and refused writes, so a refused insert
    // adds to both novih and napak.
    long long vseh = 0, novih = 0, popr = 0, napak = 0;
};

class Refresh {
  public:
    // The initializers run in member order, and db_ comes first, so each prepare below already
    // sees the connection. The four statements are shared by every table and by cleanUp.
    Refresh(sqlite3* db, std::FILE* result)
        : db_(db),
          result_(result),
          begin_(prepare("BEGIN")),
          commit_(prepare("COMMIT")),
          rollback_(prepare("ROLLBACK")),
          trigger_(prepare("UPDATE zut_trigger SET enabled = ? WHERE upper(name) = ?")) {}

    // Refreshes one table from its file and returns its counters. Everything prepared here lives
    // for this call only and is rebound row by row. The audit trigger is off from before the first
    // row until after the last. Each row passes lookups, then the existence query, then either an
    // insert or a rule-gated update.
    Counts run(const TableWork& t, const DbfFile& file) {
        Counts counts;
        // Only KA061GRP names a code field; for the others -1 switches the empty-code skip off.
        const int codeField = t.codeField != nullptr ? file.field(t.codeField) : -1;
        std::vector<int> lookupFields;
        std::vector<Statement> lookups;
        for (const Lookup& l : t.lookups) {
            lookupFields.push_back(file.field(l.field));
            lookups.push_back(prepare(l.sql));
        }
        const Statement exists = prepare(t.exists);
        const std::vector<Bind> existsBinds = parseBinds(file, t.existsBinds);
        const Statement insert = prepare(t.insert);
        const std::vector<Bind> insertBinds = parseBinds(file, t.insertBinds);
        // PO061GRP has no update statement; the Never rule keeps the loop from dereferencing the
        // empty optional.
        const std::optional<Statement> update =
            t.update != nullptr ? std::optional<Statement>(prepare(t.update)) : std::nullopt;
        const std::vector<Bind> updateBinds = parseBinds(file, t.updateBinds);
        // Left empty for KA055LAB, whose insert has no +ID, so no new ids are drawn for it.
        std::optional<IdSequence> ids;
        if (t.sequence != nullptr) {
            ids.emplace(db_, t.sequence, t.sequenceKey, t.sequenceTable);
        }
        // Both columns are read only for the update rules: the date for all of them and the user
        // for DifferentOrUser.
        const int dateField = file.field("DATUMIPL");
        const int userField = file.field("USER_IPL");

        switchTrigger(t.trigger, false);
        // One slot per lookup, allocated once and overwritten on every row. A zero means no id.
        std::vector<std::int64_t> found(t.lookups.size());
        for (std::uint32_t r = 0; r < file.records(); ++r) {
            // Checks the raw field value; a skipped row is counted nowhere, not even in vseh.
            if (codeField >= 0 && file.raw(r, codeField).empty()) {
                continue;
            }
            ++counts.vseh;
            bool failed = false;
            // The loop does not stop at the first failure, so each missing code of a row gets its
            // own result line, yet the row adds one to napak. Example: a PO061GRP row with an
            // unknown activity and an unknown group writes "Ni aktivnosti …" and "Ni grupe …" and
            // counts once.
            for (std::size_t l = 0; l < lookups.size(); ++l) {
                const std::string code = file.text(r, lookupFields[l]);
                found[l] = 0;
                if (code.empty() && t.lookups[l].optional) {
                    continue;
                }
                bindText(lookups[l].get(), 1, code);
                if (sqlite3_step(lookups[l].get()) == SQLITE_ROW) {
                    found[l] = sqlite3_column_int64(lookups[l].get(), 0);
                }
                // The reset lets the same prepared lookup be rebound for the next row or next
                // lookup.
                sqlite3_reset(lookups[l].get());
                if (found[l] == 0) {
                    std::fprintf(result_, "%s%s\r\n", t.lookups[l].message, code.c_str());
                    failed = true;
                }
            }
            if (failed) {
                ++counts.napak;
                continue;
            }
            // The existence query uses no key or new id, so both are passed as zero.
            bindAll(exists, existsBinds, file, r, found, 0, 0);
            // No row means the pair or code is new. The statement is reset at once so that it
            // holds no read on the table while the insert writes to it.
            if (sqlite3_step(exists.get()) != SQLITE_ROW) {
                sqlite3_reset(exists.get());
                ++counts.novih;
                // With a sequence the write is wrapped in BEGIN/COMMIT, and next() is called
                // inside the lambda. Drawing the id therefore happens after BEGIN and before the
                // insert, within the same transaction.
                runWritten(
                    t, counts,
                    [&] {
                        const std::int64_t id = ids ? ids->next() : 0;
                        bindAll(insert, insertBinds, file, r, found, 0, id);
                        return sqlite3_step(insert.get());
                    },
                    insert, ids.has_value());
                continue;
            }
            // Columns 0 to 2 are the key, DATUMIPL and USER_IPL, in the order every exists query
            // selects them. They are copied out before the reset invalidates them.
            const std::int64_t key = sqlite3_column_int64(exists.get(), 0);
            const std::string stored = comparableStoredDate(columnText(exists.get(), 1));
            const std::string user = columnText(exists.get(), 2);
            sqlite3_reset(exists.get());
            const std::string date = comparableFileDate(file.text(r, dateField));
            bool write = false;
            switch (t.rule) {
                // Plain text comparison of the sortable forms. An empty stored date is older than
                // any file date, and an empty file date never wins. Example: stored "YYYY.MM.DD"
                // against a file value with the same day and a time: the longer string sorts
                // later, so the row is updated.
                case Rule::Newer: write = stored < date; break;
                case Rule::Always: write = true; break;
                case Rule::Different: write = stored != date; break;
                case Rule::DifferentOrUser:
                    // The file's user is compared as text against the stored USER_IPL. A change of
                    // user alone is enough to update.
                    write = stored != date || user != file.text(r, userField);
                    break;
                case Rule::Never: break;
            }
            if (!write) {
                continue;
            }
            // Counted before the write is tried, so a refused update shows up in both popr and
            // napak.
            ++counts.popr;
            runWritten(
                t, counts,
                [&] {
                    // The found key goes to the !KEY position, which each update has as its last
                    // bind, matching its where clause.
                    bindAll(*update, updateBinds, file, r, found, key, 0);
                    return sqlite3_step(update->get());
                },
                *update, false);
        }
        // The trigger goes back on only after every row, including rows skipped or refused.
        switchTrigger(t.trigger, true);
        return counts;
    }

    // The link clean-up for the groups of `groups` (from xg_grupe.str); the number of links
    // deleted.
    long long cleanUp(const std::vector<std::string>& groups, const DbfFile& groupLinks,
                      const DbfFile& departmentLinks, const DbfFile& codeLinks,
                      const DbfFile& activities, const DbfFile& codes) {
        // One kind of link: the link file, the file listing the ends that may be judged, the end's
        // code column, and the query giving each target link's rowid and end code for a group. The
        // three sets are filled from the files before any group is handled.
        struct Kind {
            const DbfFile& links;
            const DbfFile& endsFile;
            const char* field;
            const char* sql;
            std::set<std::string> pairs, groups, ends;
        };
        // For departments the ends come from the link file itself, so only departments that appear
        // in xgo61spg can lose links.
        Kind kinds[] = {
            {groupLinks,
             activities,
             "CODE_060",
             "select grp.rowid, akt.code_060 from po061grp grp, ka060ak0 akt "
             "where grp.sifra061 = ? and akt.sifra060 = grp.sifra060",
             {},
             {},
             {}},
            {departmentLinks,
             departmentLinks,
             "CODE_031",
             "select spg.rowid, org.code_031 from po061spg spg, kr031org org "
             "where spg.sifra061 = ? and org.sifra031 = spg.sifra031",
             {},
             {},
             {}},
            {codeLinks,
             codes,
             "CODE_055",
             "select spg.rowid, org.code_055 from po065hc0 spg, ka055hc0 org "
             "where spg.sifra061 = ? and org.sifra055 = spg.sifra055",
             {},
             {},
             {}},
        };
        // Index k of this array pairs with kinds[k]. Deletes go by rowid from the select, so the
        // tables' own keys are not needed.
        const char* deletes[] = {"delete from po061grp where rowid = ?",
                                 "delete from po061spg where rowid = ?",
                                 "delete from po065hc0 where rowid = ?"};
        // The pairs of the files, the groups with rows in them, and the activities (xgk60ak0),
        // departments (xgo61spg) and codes (xgk55hc0) the files hold: only their links are
        // judged, so that one the export's filter left out stays.
        for (Kind& k : kinds) {
            const int group = k.links.field("CODE_061");
            const int end = k.links.field(k.field);
            for (std::uint32_t r = 0; r < k.links.records(); ++r) {
                k.groups.insert(k.links.text(r, group));
                // The tab joins group and end into one key, so "group\tend" can be looked up in a
                // single set.
                k.pairs.insert(k.links.text(r, group) + '\t' + k.links.text(r, end));
            }
            const int f = k.endsFile.field(k.field);
            for (std::uint32_t r = 0; r < k.endsFile.records(); ++r) {
                k.ends.insert(k.endsFile.text(r, f));
            }
        }
        const Statement groupId = prepare(kGroupId);
        std::vector<Statement> selects, removes;
        // Prepared once for all groups and rebound per group.
        for (int k = 0; k < 3; ++k) {
            selects.push_back(prepare(kinds[k].sql));
            removes.push_back(prepare(deletes[k]));
        }
        long long deleted = 0;
        // Groups missing from ka061grp are skipped without a transaction. For the rest, all three
        // kinds of one group commit together.
        for (const std::string& group : groups) {
            bindText(groupId.get(), 1, group);
            // Uses the same active-first ordering as the refresh's lookups, so a group's links are
            // judged against the same row the refresh linked to.
            const std::int64_t id = sqlite3_step(groupId.get()) == SQLITE_ROW
                                        ? sqlite3_column_int64(groupId.get(), 0)
                                        : 0;
            sqlite3_reset(groupId.get());
            if (id == 0) {
                continue;
            }
            step(begin_);
            for (int k = 0; k < 3; ++k) {
                // A group with no rows in this kind's file keeps all links of that kind, even ones
                // the files would not pair with it.
                if (kinds[k].groups.count(group) == 0) {
                    continue;
                }
                std::vector<std::int64_t> rows;
                sqlite3_bind_int64(selects[k].get(), 1, id);
                // Example: the files pair group G with A1, and the activities file holds A1 and
                // A2. Target links G–A1, G–A2 and G–A3 then give only G–A2 to delete, since A3 is
                // not in the files and stays.
                while (sqlite3_step(selects[k].get()) == SQLITE_ROW) {
                    const std::string end = columnText(selects[k].get(), 1);
                    if (kinds[k].ends.count(end) != 0 &&
                        kinds[k].pairs.count(group + '\t' + end) == 0) {
                        rows.push_back(sqlite3_column_int64(selects[k].get(), 0));
                    }
                }
                // The rowids are collected and the select reset before any delete, so no delete
                // runs on a table while the select over it is still stepping.
                sqlite3_reset(selects[k].get());
                for (const std::int64_t row : rows) {
                    sqlite3_bind_int64(removes[k].get(), 1, row);
                    step(removes[k]);
                    // Counts deletes issued; step is trusted to have run each one.
                    ++deleted;
                }
            }
            step(commit_);
        }
        return deleted;
    }

  private:
    Statement prepare(const char* sql) const { return zut::bench::prepare(db_, sql); }
    void step(const Statement& s) const { zut::bench::stepOnce(db_, s); }

    // A null name, as for PO061GRP, leaves the trigger table untouched. Otherwise the row is
    // matched by its upper-cased name against the upper-case names in the table list.
    void switchTrigger(const char* name, bool on) {
        if (name != nullptr) {
            sqlite3_bind_int(trigger_.get(), 1, on ? 1 : 0);
            bindText(trigger_.get(), 2, name);
            step(trigger_);
        }
    }

    // Runs one insert or update and commits it; a refusal is counted and written down.
    template <typename Write>
    void runWritten(const TableWork& t, Counts& counts, Write write, const Statement& statement,
                    bool inTransaction) {
        // Only inserts that draw a new id ask for an explicit transaction. Everything else relies
        // on SQLite's autocommit.
        if (inTransaction) {
            step(begin_);
        }
        const int rc = write();
        if (rc != SQLITE_DONE) {
            // The message is copied first, because the reset and the rollback are later API calls
            // and may replace what sqlite3_errmsg reports.
            const std::string message = sqlite3_errmsg(db_);
            sqlite3_reset(statement.get());
            if (inTransaction) {
                step(rollback_);
            }
            ++counts.napak;
            // Lines are labelled with the sequence name, or with the file name for KA055LAB, which
            // has no sequence.
            std::fprintf(result_, "%s:%s\r\n", t.sequence != nullptr ? t.sequence : t.file,
                         message.c_str());
            return;
        }
        // The reset happens before COMMIT, so the finished insert statement is no longer active
        // when the transaction ends.
        sqlite3_reset(statement.get());
        if (inTransaction) {
            step(commit_);
        }
    }

    // Binds every variable of one statement for file row r, from 1 upward in the order of binds.
    // key fills !KEY and newId fills +ID; both are zero where the statement has no such variable.
    static void bindAll(const Statement& s, const std::vector<Bind>& binds, const DbfFile& file,
                        std::uint32_t r, const std::vector<std::int64_t>& found, std::int64_t key,
                        std::int64_t newId) {
        int index = 0;
        for (const Bind& b : binds) {
            ++index;
            sqlite3_stmt* st = s.get();
            switch (b.kind) {
                case Bind::Null: sqlite3_bind_null(st, index); break;
                case Bind::FoundKey: sqlite3_bind_int64(st, index, key); break;
                case Bind::NewId: sqlite3_bind_int64(st, index, newId); break;
                case Bind::LookupId:
                    // A zero id can only reach here from an optional lookup with an empty code,
                    // because rows with a failed lookup are skipped before any bind. It becomes
                    // NULL.
                    if (found[static_cast<std::size_t>(b.field)] == 0) {
                        sqlite3_bind_null(st, index);
                    } else {
                        sqlite3_bind_int64(st, index, found[static_cast<std::size_t>(b.field)]);
                    }
                    break;
                case Bind::Text: bindText(st, index, file.text(r, b.field)); break;
                // The date text is rewritten by storedDate into the form the target keeps; it goes
                // in as text, not as a number.
                case Bind::Date: bindText(st, index, storedDate(file.text(r, b.field))); break;
                case Bind::Integer:
                // Both numeric kinds read the raw field value, not file.text, and leave parsing to
                // bindNumber.
                case Bind::Decimal: bindNumber(st, index, file.raw(r, b.field), b.kind); break;
            }
        }
    }

    // Turns a raw file number into a bound integer, a bound double, or NULL when the field is
    // blank. A value that does not parse completely throws, which ends the whole run in main's
    // catch. Example: "   12,50" loses its leading spaces and becomes "12.50", which is 12.5 as a
    // decimal but throws as an integer.
    static void bindNumber(sqlite3_stmt* st, int index, std::string_view raw, Bind::Kind kind) {
        // When the field is all spaces, the substring starts at its end and is empty.
        std::string text(raw.substr(raw.find_first_not_of(' ') == std::string_view::npos
                                        ? raw.size()
                                        : raw.find_first_not_of(' ')));
        if (text.empty()) {
            sqlite3_bind_null(st, index);
            return;
        }
        for (char& c : text) {
            // The comma is turned into a point so that strtod reads a comma as the decimal mark.
            c = c == ',' ? '.' : c;
        }
        char* end = nullptr;
        if (kind == Bind::Integer) {
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // end must reach the terminator, so any character left after the number is refused
            // rather than silently dropped.
            if (*end != '\0') {
                throw std::runtime_error("not a whole number: " + text);
            }
            sqlite3_bind_int64(st, index, value);
        } else {
            const double value = std::strtod(text.c_str(), &end);
            if (*end != '\0') {
                throw std::runtime_error("not a number: " + text);
            }
            sqlite3_bind_double(st, index, value);
        }
    }

    // Not owned: main keeps the connection and the result file open for the object's lifetime.
    sqlite3* db_;
    std::FILE* result_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement trigger_;
};

// The group of each block of the init text: the first word of the line after each "###".
std::vector<std::string> initGroups(const std::string& path) {
    // Opened in binary so that the bytes reach the cp1250 conversion unchanged; carriage returns
    // are trimmed by hand below.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> groups;
    bool header = false;
    // A missing or unreadable file ends the loop at once and yields no groups, so the clean-up
    // deletes nothing.
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        // Trims spaces, tabs and carriage returns at both ends, so "###\r" also counts as a block
        // header.
        line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
        if (line == "###") {
            header = true;
        } else if (header) {
            // Only the line right after "###" is read. If that line is blank it gives an empty
            // group, which is dropped, and the block has no group. Example: "###" followed by "G01
            // some text" adds "G01".
            header = false;
            const std::string group = zut::text::fromCp1250(line.substr(0, line.find(' ')));
            if (!group.empty()) {
                groups.push_back(group);
            }
        }
    }
    return groups;
}

}  // namespace

// Refreshes the ten tables, then cleans up the links and writes the summary. It exits with 2 on
// wrong usage, 1 on any exception and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zut-groups-direct WORK_DIRECTORY SCHEMA_FILE RESULT_FILE\n"
                     "Refreshes the groups from the ten DBFs (and xg_grupe.str) of the working\n"
                     "directory in the SQLite schema file the way the refresh does, directly on\n"
                     "the SQLite C API.\n";
        return 2;
    }
    try {
        // The trailing slash lets every file name be appended directly.
        const std::string work = std::string(argv[1]) + "/";
        const zut::bench::Database db = zut::bench::openTarget(argv[2]);
        // The result file is closed by fclose on every way out, including exceptions. Its lines
        // end in "\r\n" because they are written that way.
        std::unique_ptr<std::FILE, decltype(&std::fclose)> result(std::fopen(argv[3], "wb"),
                                                                  std::fclose);
        if (!result) {
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
        Refresh refresh(db.get(), result.get());
        // The summary's heading and a rule of 94 dashes. The table lines are added below in the
        // summary's order.
        std::string summary =
            "\r\n                tabela\t             vseh\tnovih\tpopr\tnapak\r\n               "
            " " +
            std::string(94, '-') + "\r\n";
        long long rows = 0;
        std::vector<std::string> lines;
        for (const TableWork& t : tables()) {
            const DbfFile file(work + t.file);
            const Counts c = refresh.run(t, file);
            rows += c.vseh;
            // A zero napak prints as an empty column rather than 0.
            lines.push_back("                " + std::string(t.label) + "\t" +
                            std::to_string(c.vseh) + "\t" + std::to_string(c.novih) + "\t" +
                            std::to_string(c.popr) + "\t" +
                            (c.napak > 0 ? std::to_string(c.napak) : "") + "\r\n");
        }
        // The summary lists the code definitions fourth, before the departments of a group.
        for (const std::size_t table : {0, 1, 2, 4, 3, 5, 6, 7, 8, 9}) {
            summary += lines[table];
        }
        // Runs after every table is refreshed, so it judges the links as the refresh left them.
        // The DbfFile temporaries live until the end of this full expression, which covers the
        // whole clean-up.
        const long long deleted =
            refresh.cleanUp(initGroups(work + "xg_grupe.str"), DbfFile(work + "xgo61grp.dbf"),
                            DbfFile(work + "xgo61spg.dbf"), DbfFile(work + "xgo65hc0.dbf"),
                            DbfFile(work + "xgk60ak0.dbf"), DbfFile(work + "xgk55hc0.dbf"));
        // Written after the clean-up, so the result file holds every not-found and refused line
        // first and the summary last.
        std::fputs(summary.c_str(), result.get());
        // rows is the sum of vseh, so rows skipped for an empty KA061GRP code are left out.
        std::printf("groups: %lld rows in the ten files, %lld links deleted%s", rows, deleted,
                    summary.c_str());
    } catch (const std::exception& e) {
        // Any exception, including a bad number from bindNumber, ends the run here with the tables
        // processed so far already committed.
        std::cerr << "zut-groups-direct: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
