// zut-pallets-direct: the floor for the pallets' refresh, written directly against the SQLite C
// API. It does the refresh's per-row work and nothing else: per row of xp116pal.dbf, then
// xp011nhc.dbf (the services, so that a link to a service arriving in the same run finds it),
// then xp116nhc.dbf (the links), the codes translated into ids (an empty code binds NULL), the
// existence query, and for a row the target lacks an insert with a new id drawn as the
// stand-in's getSequence draws it, each committed at once. Rows the target has are left alone.
// Statements are prepared once and rebound.
//
// The result file gets a line per code not found and per refused insert, and the counters as
// the refresh's summary lays them out. pallets_bench.sh times it beside zut-batch REFRESH
// PALETE.
//
// With --export it writes the three DBFs from a source schema the way PREPARE PALETE does (the
// pallets of xp_palet.str, with their links and services where the init file says STORITVE), so
// that the floor can be measured where zut-batch has no pallets' export.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "direct_sqlite.h"
#include "text/cp1250.h"

namespace {

using zut::bench::bindText;
using zut::bench::columnText;
using zut::bench::DbfFile;
using zut::bench::IdSequence;
using zut::bench::Statement;

// The services' columns that travel as they are, in the file's and the insert's order.
constexpr const char* kServiceFields[] = {
    "TYPE_011", "OPIS_011", "SSIF_K05", "KOL__011", "SSIF_P23", "SIFRA081", "SSIF_P11",
    "SSIF_Z07", "CODE_011", "SSIF_Z17", "COEF_011", "SIFRA013", "KONTO011", "DATOD011",
    "DATDO011", "SSIF_Z68", "SSIF_Z67", "DODOP011", "DEJOB011", "STAT_011", "DECL_011",
    "SSIF_P20", "INFO_011"};

struct Counts {
    long long vseh = 0, novih = 0, napak = 0;
};

// "YYYY-MM-DD HH:MM:SS" of now, as the database stores sysdate.
std::string now() {
    // Converts through the local time zone, not UTC; the buffer of 20 holds the 19 characters of
    // the pattern and the terminating NUL.
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Holds the transaction statements, prepared once for the whole run, and a timestamp taken once at
// construction, so every row inserted in a run gets the same datumipl. Each of the three refresh
// methods prepares its own lookup and insert statements and returns its own counts.
class Refresh {
  public:
    Refresh(sqlite3* db, std::FILE* result)
        : db_(db),
          result_(result),
          begin_(prepare("BEGIN")),
          commit_(prepare("COMMIT")),
          rollback_(prepare("ROLLBACK")),
          now_(now()) {}

    // The insert's placeholders are: 1 the new sifra116, 2 the timestamp, 3 the code, 4 to 6
    // description, service flag and status in that order, and 7 the department id, or NULL when
    // the row's CODE_031 is empty.
    Counts pallets(const DbfFile& file) {
        const Statement department = prepare("select sifra031 from kr031org where code_031 = ?");
        const Statement exists = prepare("select sifra116 from ka116pal where code_116 = ?");
        const Statement insert = prepare(
            "insert into ka116pal (sifra116, datumipl, user_ipl, code_116, desc_116, serv_116, "
            "stat_116, sifra031) values (?, ?, 'QAL', ?, ?, ?, ?, ?)");
        IdSequence ids(db_, "KA116PAL", "sifra116", "ka116pal");
        // Column indices are resolved once, before the loop, so each row only reads by index.
        const int code = file.field("CODE_116");
        const int departmentCode = file.field("CODE_031");
        const int texts[] = {file.field("DESC_116"), file.field("SERV_116"),
                             file.field("STAT_116")};
        Counts counts;
        for (std::uint32_t r = 0; r < file.records(); ++r) {
            ++counts.vseh;
            std::int64_t departmentId = 0;
            // The department is checked before existence, so a row whose department code is
            // unknown counts as an error even when its pallet is already in the target.
            if (!lookUp(department, file.text(r, departmentCode), departmentId, "Ni oddelka ")) {
                ++counts.napak;
                continue;
            }
            if (found(exists, file.text(r, code))) {
                continue;
            }
            // The new id goes to placeholder 1 because sifra116 is the first column of the insert.
            insertRow(counts, "PALETE", insert, ids, 1, [&] {
                bindText(insert.get(), 2, now_);
                bindText(insert.get(), 3, file.text(r, code));
                for (int t = 0; t < 3; ++t) {
                    bindText(insert.get(), 4 + t, file.text(r, texts[t]));
                }
                bindId(insert.get(), 7, departmentId);
            });
        }
        return counts;
    }

    // The column list and the placeholder list are built from the same loop, so they cannot fall
    // out of step. Placeholders 1 to 4 are fixed and service field f binds at 5+f: for example,
    // TYPE_011 binds at 5 and INFO_011, the 23rd field, at 27.
    Counts services(const DbfFile& file) {
        const Statement tax = prepare("select sifra170 from pr170dk0 where code_170 = ?");
        const Statement article = prepare("select sifra010 from ka010res where code_010 = ?");
        const Statement exists = prepare("select sifra011 from ka011nhc where code_011 = ?");
        std::string columns = "sifra011, datumipl, user_ipl, sifra170, sifra010";
        std::string values = "?, ?, 'QAL', ?, ?";
        std::vector<int> fields;
        std::vector<bool> dates;
        for (const char* name : kServiceFields) {
            columns += std::string(", ") + name;
            values += ", ?";
            fields.push_back(file.field(name));
            // Fields whose names begin with "DAT" (DATOD011 and DATDO011) are passed through
            // storedDate before binding, and every other field is bound as its text.
            dates.push_back(std::string(name).rfind("DAT", 0) == 0);
        }
        const Statement insert =
            prepare(("insert into ka011nhc (" + columns + ") values (" + values + ")").c_str());
        IdSequence ids(db_, "KA011NHC", "sifra011", "ka011nhc");
        const int code = file.field("CODE_011");
        const int taxCode = file.field("CODE_170");
        const int articleCode = file.field("CODE_010");
        Counts counts;
        for (std::uint32_t r = 0; r < file.records(); ++r) {
            ++counts.vseh;
            std::int64_t taxId = 0;
            std::int64_t articleId = 0;
            // The tax lookup runs on its own line, before the article lookup, so a row missing
            // both codes writes both messages. The short-circuit of || only skips reading
            // taxFound, not the lookup itself.
            const bool taxFound = lookUp(tax, file.text(r, taxCode), taxId, "Ni davka ");
            if (!lookUp(article, file.text(r, articleCode), articleId, "Ni artikla ") ||
                !taxFound) {
                ++counts.napak;
                continue;
            }
            if (found(exists, file.text(r, code))) {
                continue;
            }
            insertRow(counts, "STORITVE", insert, ids, 1, [&] {
                bindText(insert.get(), 2, now_);
                bindId(insert.get(), 3, taxId);
                bindId(insert.get(), 4, articleId);
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    const std::string text = file.text(r, fields[f]);
                    bindText(insert.get(), 5 + static_cast<int>(f),
                             dates[f] ? zut::bench::storedDate(text) : text);
                }
            });
        }
        return counts;
    }

    // Both codes are looked up with required set, so an empty code here is an error written as the
    // bare message. An existing link is recognised by the pair of ids, not by a code.
    Counts links(const DbfFile& file) {
        const Statement pallet = prepare("select sifra116 from ka116pal where code_116 = ?");
        const Statement service = prepare("select sifra011 from ka011nhc where code_011 = ?");
        const Statement exists =
            prepare("select idpo_116 from po116nhc where sifra116 = ? and sifra011 = ?");
        const Statement insert = prepare(
            "insert into po116nhc (sifra116, sifra011, idpo_116, datumipl, user_ipl) "
            "values (?, ?, ?, ?, 'QAL')");
        IdSequence ids(db_, "PO116NHC", "idpo_116", "po116nhc");
        const int palletCode = file.field("CODE_116");
        const int serviceCode = file.field("CODE_011");
        Counts counts;
        for (std::uint32_t r = 0; r < file.records(); ++r) {
            ++counts.vseh;
            std::int64_t serviceId = 0;
            std::int64_t palletId = 0;
            // As in services, the service lookup is done first so that both missing codes are
            // reported for one row.
            const bool serviceFound =
                lookUp(service, file.text(r, serviceCode), serviceId, "Ni storitve ", true);
            if (!lookUp(pallet, file.text(r, palletCode), palletId, "Ni palete ", true) ||
                !serviceFound) {
                ++counts.napak;
                continue;
            }
            // The ids are bound directly rather than through bindId because both lookups
            // succeeded, so neither id is 0.
            sqlite3_bind_int64(exists.get(), 1, palletId);
            sqlite3_bind_int64(exists.get(), 2, serviceId);
            const bool linked = sqlite3_step(exists.get()) == SQLITE_ROW;
            // The reset lets the same statement be rebound for the next row; without it, the next
            // bind would fail on a statement still in progress.
            sqlite3_reset(exists.get());
            if (linked) {
                continue;
            }
            // idIndex is 3 because idpo_116 is the third column of this insert.
            insertRow(counts, "PO116NHC", insert, ids, 3, [&] {
                sqlite3_bind_int64(insert.get(), 1, palletId);
                sqlite3_bind_int64(insert.get(), 2, serviceId);
                bindText(insert.get(), 4, now_);
            });
        }
        return counts;
    }

  private:
    Statement prepare(const char* sql) const { return zut::bench::prepare(db_, sql); }
    void step(const Statement& s) const { zut::bench::stepOnce(db_, s); }

    // The id of `code` into `id`; an empty code is no reference (id 0, bound as NULL) unless
    // `required`. False, with the message written down, when the code names nothing.
    bool lookUp(const Statement& s, const std::string& code, std::int64_t& id,
                const char* message, bool required = false) {
        // Because id starts at 0 and is only set from a returned row, a row whose stored id is
        // itself 0 is reported as not found, the same as no row at all.
        id = 0;
        if (code.empty() && !required) {
            return true;
        }
        bindText(s.get(), 1, code);
        if (sqlite3_step(s.get()) == SQLITE_ROW) {
            id = sqlite3_column_int64(s.get(), 0);
        }
        sqlite3_reset(s.get());
        if (id == 0) {
            // Each message is followed by the code it could not resolve, and every line ends in
            // CRLF, like the summary's lines.
            std::fprintf(result_, "%s%s\r\n", message, code.c_str());
            return false;
        }
        return true;
    }

    // Tests only that some row exists for the code, then resets so the statement can be rebound on
    // the next record.
    static bool found(const Statement& s, const std::string& code) {
        bindText(s.get(), 1, code);
        const bool row = sqlite3_step(s.get()) == SQLITE_ROW;
        sqlite3_reset(s.get());
        return row;
    }

    // An id of 0 stands for no reference and is stored as NULL, never as the number 0.
    static void bindId(sqlite3_stmt* s, int index, std::int64_t id) {
        if (id == 0) {
            sqlite3_bind_null(s, index);
        } else {
            sqlite3_bind_int64(s, index, id);
        }
    }

    // One insert with its new id (bound at `idIndex`), committed at once; a refusal counts as
    // an error, never as new.
    template <typename Bind>
    void insertRow(Counts& counts, const char* kind, const Statement& insert, IdSequence& ids,
                   int idIndex, Bind bind) {
        // Each row runs in its own transaction. The id is drawn before the bind and the step, so
        // an insert that is refused still uses up its id.
        step(begin_);
        sqlite3_bind_int64(insert.get(), idIndex, ids.next());
        bind();
        const int rc = sqlite3_step(insert.get());
        if (rc != SQLITE_DONE) {
            // The message is copied first because its text belongs to the connection, and the
            // reset and rollback calls that follow may replace it.
            const std::string message = sqlite3_errmsg(db_);
            sqlite3_reset(insert.get());
            // The rollback ends the transaction begun for this row, so the next row's BEGIN does
            // not find one still open.
            step(rollback_);
            ++counts.napak;
            std::fprintf(result_, "%s:%s\r\n", kind, message.c_str());
            return;
        }
        sqlite3_reset(insert.get());
        step(commit_);
        ++counts.novih;
    }

    sqlite3* db_;
    std::FILE* result_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    std::string now_;
};

// ---- the export, where zut-batch has none ----------------------------------------------------

// The pallets of the init text (the first word after each "###"), each with its services flag.
std::map<std::string, bool> initPallets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::map<std::string, bool> pallets;
    bool header = false;
    for (std::string line; std::getline(in, line);) {
        const std::size_t last = line.find_last_not_of(" \t\r");
        line = last == std::string::npos ? "" : line.substr(0, last + 1);
        if (line == "###") {
            header = true;
        } else if (header) {
            header = false;
            const std::string code = zut::text::fromCp1250(line.substr(0, line.find(' ')));
            pallets[code] = line.find("STORITVE") != std::string::npos;
        }
    }
    return pallets;
}

void exportPallets(const std::string& source, const std::string& work) {
    sqlite3* raw = nullptr;
    // The handle is wrapped in Database before check, so it is closed even when the open failed
    // and check throws.
    const int rc = sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const zut::bench::Database db(raw, sqlite3_close);
    zut::bench::check(raw, rc);
    const std::map<std::string, bool> wanted = initPallets(work + "xp_palet.str");
    const Statement pallets = zut::bench::prepare(
        raw,
        "select pal.sifra116, pal.code_116, pal.desc_116, pal.serv_116, pal.stat_116, "
        "odd.code_031 from ka116pal pal left join kr031org odd on odd.sifra031 = pal.sifra031");
    const Statement links = zut::bench::prepare(
        raw,
        "select sto.code_011 from po116nhc pov left join ka011nhc sto "
        "on sto.sifra011 = pov.sifra011 where pov.sifra116 = ?");
    std::string columns;
    for (const char* name : kServiceFields) {
        columns += std::string("sto.") + name + ", ";
    }
    const Statement services = zut::bench::prepare(
        raw, ("select " + columns +
              "art.code_010, dav.code_170 from ka011nhc sto "
              "left join ka010res art on art.sifra010 = sto.sifra010 "
              "left join pr170dk0 dav on dav.sifra170 = sto.sifra170 where sto.sifra011 in "
              "(select sifra011 from po116nhc where sifra116 = ?)")
                 .c_str());
    // written holds the CODE_011 of every service already collected, so a service linked to
    // several wanted pallets is exported once.
    std::vector<std::vector<std::string>> palletRows, linkRows, serviceRows;
    std::set<std::string> written;
    while (sqlite3_step(pallets.get()) == SQLITE_ROW) {
        // Column 1 is code_116; only pallets named in the init file are exported, and all others
        // are skipped.
        const auto entry = wanted.find(columnText(pallets.get(), 1));
        if (entry == wanted.end()) {
            continue;
        }
        // The leading empty string fills POPRAVI, and the remaining values follow the order of the
        // first writeDbf's columns below.
        palletRows.push_back({"", columnText(pallets.get(), 1), columnText(pallets.get(), 2),
                              columnText(pallets.get(), 3), columnText(pallets.get(), 4),
                              columnText(pallets.get(), 5)});
        // A pallet without the STORITVE flag is exported alone, with no links and no services.
        if (!entry->second) {
            continue;
        }
        const std::int64_t id = sqlite3_column_int64(pallets.get(), 0);
        sqlite3_bind_int64(links.get(), 1, id);
        while (sqlite3_step(links.get()) == SQLITE_ROW) {
            linkRows.push_back({"", entry->first, columnText(links.get(), 0)});
        }
        sqlite3_reset(links.get());
        sqlite3_bind_int64(services.get(), 1, id);
        while (sqlite3_step(services.get()) == SQLITE_ROW) {
            std::vector<std::string> row = {""};
            for (int c = 0; c < sqlite3_column_count(services.get()); ++c) {
                row.push_back(columnText(services.get(), c));
            }
            // row[0] is the POPRAVI placeholder, followed by kServiceFields in order; CODE_011 is
            // the ninth field, hence index 9.
            if (written.insert(row[9]).second) {  // CODE_011
                serviceRows.push_back(std::move(row));
            }
        }
        sqlite3_reset(services.get());
    }
    // Each column is given as a name and a width, in the same order as the values in palletRows.
    zut::bench::writeDbf(work + "xp116pal.dbf",
                         {{"POPRAVI", 1},
                          {"CODE_116", 10},
                          {"DESC_116", 60},
                          {"SERV_116", 1},
                          {"STAT_116", 1},
                          {"CODE_031", 10}},
                         palletRows);
    zut::bench::writeDbf(work + "xp116nhc.dbf", {{"POPRAVI", 1}, {"CODE_116", 10}, {"CODE_011", 15}},
                         linkRows);
    // The service file is POPRAVI, the 23 service fields (OPIS_011 100 wide, INFO_011 250,
    // DECL_011 60, the rest 20), then CODE_010 and CODE_170. This matches the select, which ends
    // with art.code_010 and dav.code_170.
    std::vector<std::pair<std::string, std::size_t>> fields = {{"POPRAVI", 1}};
    for (const char* name : kServiceFields) {
        fields.emplace_back(name, std::string(name) == "OPIS_011"   ? 100
                                  : std::string(name) == "INFO_011" ? 250
                                  : std::string(name) == "DECL_011" ? 60
                                                                    : 20);
    }
    fields.emplace_back("CODE_010", 15);
    fields.emplace_back("CODE_170", 10);
    zut::bench::writeDbf(work + "xp011nhc.dbf", fields, serviceRows);
    std::printf("exported %zu pallets, %zu links, %zu services\n", palletRows.size(),
                linkRows.size(), serviceRows.size());
}

// Each line is indented by 16 spaces and has the label, two tabs, then vseh, novih and napak. The
// popr column is always 0, since existing rows are never updated.
std::string summaryLine(const char* label, const Counts& c) {
    return "                " + std::string(label) + "\t\t" + std::to_string(c.vseh) + "\t" +
           std::to_string(c.novih) + "\t0\t" + std::to_string(c.napak) + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The export form is tested first, so a four-argument call whose first argument is "--export"
    // never reaches the refresh.
    if (argc == 4 && std::string(argv[1]) == "--export") {
        try {
            exportPallets(argv[2], std::string(argv[3]) + "/");
        } catch (const std::exception& e) {
            std::cerr << "zut-pallets-direct: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: zut-pallets-direct WORK_DIRECTORY SCHEMA_FILE RESULT_FILE\n"
                     "       zut-pallets-direct --export SOURCE_SCHEMA_FILE WORK_DIRECTORY\n"
                     "Refreshes the pallets from the three DBFs of the working directory in the\n"
                     "SQLite schema file the way the refresh does, directly on the SQLite C API;\n"
                     "or writes those DBFs from a source schema, for the pallets of xp_palet.str.\n";
        return 2;
    }
    try {
        const std::string work = std::string(argv[1]) + "/";
        const zut::bench::Database db = zut::bench::openTarget(argv[2]);
        std::unique_ptr<std::FILE, decltype(&std::fclose)> result(std::fopen(argv[3], "wb"),
                                                                  std::fclose);
        if (!result) {
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
        Refresh refresh(db.get(), result.get());
        // Each DbfFile is a temporary that lives only for its own call. Links run last because
        // their lookups need the pallets and services inserted by the two calls before.
        const Counts pallets = refresh.pallets(DbfFile(work + "xp116pal.dbf"));
        const Counts services = refresh.services(DbfFile(work + "xp011nhc.dbf"));
        const Counts links = refresh.links(DbfFile(work + "xp116nhc.dbf"));
        // The summary lists palete, povez. and storitve in that order, which is not the order the
        // three refreshes ran in.
        const std::string summary =
            "\r\n                tabela  \t\tvseh\tnovih\tpopr\tnapak\r\n                " +
            std::string(68, '-') + "\r\n" + summaryLine("palete  ", pallets) +
            summaryLine("povez.  ", links) + summaryLine("storitve", services);
        std::fputs(summary.c_str(), result.get());
        // Standard output gets the total number of rows read from the three files, followed by the
        // same summary written to the result file.
        std::printf("pallets: %lld rows in the three files%s",
                    pallets.vseh + links.vseh + services.vseh, summary.c_str());
    } catch (const std::exception& e) {
        std::cerr << "zut-pallets-direct: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
