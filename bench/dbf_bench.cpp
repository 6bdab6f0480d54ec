// zut-dbf-bench: times our DBF engine against shapelib on the same table, side by side.
//
//   zut-dbf-bench [--records N] [--repeat R] [--quick] [--no-by-name] [--help]
//
// Phases (each run R times, both engines taking turns; median and best are reported):
//   append  N records, create to close, fields written by number (and by name)
//   scan    every field of every record read as text (by number, and by name)
//   seek    10 SIFRA values spread over the file, each searched for from the first record
// Both files must end up with the same records byte for byte, both scans must read the same
// values and both searches must find the same records; otherwise the exit code is 1.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dbf_bench.h"
#include "text/cp1250.h"

namespace zut::bench {
namespace {

// --- Values ----------------------------------------------------------------------------------

std::string cp1250(std::string_view utf8) {
    // Converts one UTF-8 word and throws when any part of it has no Windows-1250 byte. The throw
    // reaches main through run, so a word list that cannot be converted ends the program with exit
    // code 2.
    const auto converted = zut::text::toCp1250(utf8);
    if (!converted.complete()) {
        throw std::runtime_error("bench: a word does not fit Windows-1250");
    }
    return converted.bytes;
}

// Keeps the order of the list, because make picks words by index modulo the list size.
std::vector<std::string> cp1250(std::initializer_list<std::string_view> words) {
    std::vector<std::string> out;
    for (std::string_view w : words) {
        out.push_back(cp1250(w));
    }
    return out;
}

}  // namespace

// Converts every word list and phrase once, here, so that make only copies bytes. Every list is
// non-empty, which pick's modulo relies on.
ValueMaker::ValueMaker()
    : products_(
          cp1250({"Mleko", "Kruh", "Sir", "Škatla", "Žebelj", "Šilo", "Močnik", "Klešče", "Čevlji",
                  "Ročna žaga", "Vijak", "Košara", "Čokolada", "Žlica", "Šampon", "Ključ"})),
      adjectives_(cp1250({"rdeč", "črn", "večji", "majhen", "živahen", "težek", "lahek", "svež",
                          "čist", "bel", "žgan", "šolski"})),
      towns_(cp1250({"Ljubljana", "Maribor", "Celje", "Kranj", "Koper", "Novo mesto", "Ptuj",
                     "Murska Sobota", "Škofja Loka", "Črnomelj", "Žalec", "Šentjur", "Velenje",
                     "Kočevje", "Krško", "Brežice"})),
      streets_(cp1250({"Čopova ulica", "Tržaška cesta", "Celovška cesta", "Šmartinska cesta",
                       "Koroška cesta", "Štefanova ulica", "Žabjak", "Čevljarska ulica",
                       "Gosposvetska cesta", "Šubičeva ulica", "Ižanska cesta", "Večna pot"})),
      suppliers_(
          cp1250({"Žito d.d.", "Mercator", "Šumi", "Čokoladnica Žužemberk", "Kovinarstvo Šoštanj",
                  "Pekarna Čuk", "Steklarna Hrastnik", "Gorenje", "Krka"})),
      notes_(cp1250({"Plačilo v 30 dneh", "Brez opomb", "Dostava želena v petek",
                     "Šifra preverjena", "Cena brez DDV", "Čaka na potrditev", "Žig in podpis"})),
      statuses_(cp1250({"A", "N", "Č", "Š"})),
      number_(cp1250(", št. ")),
      forTown_(cp1250(" za ")),
      store_(cp1250("Izdelek št. ")),
      supplier_(cp1250(", dobavitelj ")) {}

// Every value depends only on n, so both engines get the same bytes for record n. Worked case for
// n = 1: SIFRA 100001, KODA Š K 00000001, NAZIV "Kruh rdeč, št. 1", KRAJ Ljubljana, ULICA "Čopova
// ulica 2", CENA 0.37, KOLICINA 0.125, DATUM 20010101, AKTIVEN T, STATUS N, OPOMBA "Brez opomb".
void ValueMaker::make(std::uint32_t n, RecordValues& v) const {
    // Indexing with n, n/3, n/5, n/7 or n/16 makes the columns change at different rates, so they
    // do not repeat in step with each other.
    auto pick = [](const std::vector<std::string>& list, std::uint32_t i) -> std::string_view {
        return list[i % list.size()];
    };
    v.sifra = static_cast<int>(kSifraBase + n);

    v.koda.clear();
    // The converted "Š" is one byte, so KODA is 1 + 1 + 8 = 10 bytes and fills FixedText<10>
    // exactly.
    v.koda.append(statuses_[3]);  // Š
    v.koda.append('K');
    // Taking n modulo 100,000,000 keeps the number to 8 digits. At kMaxRecords it wraps to
    // 00000000.
    v.koda.appendNumber(n % 100'000'000, 8);

    v.naziv.clear();
    v.naziv.append(pick(products_, n));
    v.naziv.append(' ');
    v.naziv.append(pick(adjectives_, n / 16));
    v.naziv.append(number_);
    v.naziv.appendNumber(n);

    v.kraj.clear();
    v.kraj.append(pick(towns_, n / 7));

    v.opis.clear();
    v.opis.append(store_);
    v.opis.appendNumber(n);
    v.opis.append(forTown_);
    // Reads the KRAJ value filled above, so kraj must be made before opis.
    v.opis.append(v.kraj.view());
    v.opis.append(supplier_);
    v.opis.append(pick(suppliers_, n / 3));

    v.ulica.clear();
    v.ulica.append(pick(streets_, n / 5));
    v.ulica.append(' ');
    v.ulica.appendNumber(n % 150 + 1);

    // The product is taken in 64 bits before the modulo, which gives 0.00 to 9999.99 for N 12,2.
    // For n = 30,000: 1,110,000 % 1,000,000 = 110,000, which is 1100.00.
    v.cena = static_cast<double>(std::uint64_t{n} * 37 % 1'000'000) / 100.0;
    // Eighths are exact in binary and need three decimals, which matches N 10,3. The largest value
    // is 79,999 / 8 = 9999.875.
    v.kolicina = static_cast<double>(n % 80'000) / 8.0;

    v.datum.clear();
    // The year runs 2000 to 2024, the month 1 to 12 and the day 1 to 28, so every date is valid in
    // every month.
    v.datum.appendNumber(2000 + n % 25, 4);
    v.datum.appendNumber(1 + n / 25 % 12, 2);
    v.datum.appendNumber(1 + n / 300 % 28, 2);

    // Every third record, starting with n = 0, is 'F'.
    v.aktiven = n % 3 == 0 ? 'F' : 'T';

    v.status.clear();
    v.status.append(pick(statuses_, n));

    v.opomba.clear();
    // Every fourth record leaves OPOMBA empty, so both engines also write and read empty text
    // fields.
    if (n % 4 != 0) {
        v.opomba.append(pick(notes_, n));
    }
}

namespace {

// --- Options -------------------------------------------------------------------------------

constexpr std::uint32_t kDefaultRecords = 1'000'000;
// Used by --quick. The later of --quick and --records wins, because both set the same field.
constexpr std::uint32_t kQuickRecords = 20'000;

// These defaults hold unless parse changes them.
struct Options {
    std::uint32_t records = kDefaultRecords;
    int repeat = 3;
    bool byName = true;
};

// The values printed for the defaults and limits come from the constants, so the text follows
// them.
void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: zut-dbf-bench [--records N] [--repeat R] [--quick] [--no-by-name]\n"
                 "\n"
                 "Times our DBF engine (zut::dbf::TXBase) against shapelib on one 12-field\n"
                 "table of 298-byte records with Windows-1250 text: appending N records,\n"
                 "scanning every field of every record as text, and 10 searches for SIFRA\n"
                 "values from the first record. Prints microseconds per record for each\n"
                 "engine and their ratio (median and best of R runs).\n"
                 "\n"
                 "  --records N   records per table (default %u, at most %u)\n"
                 "  --repeat R    runs of each phase (default 3)\n"
                 "  --quick       %u records: a smoke run\n"
                 "  --no-by-name  leave out the by-name variants of append and scan\n"
                 "  --help        this text\n"
                 "\n"
                 "Exit code 0, or 1 when the two engines wrote, read or found different\n"
                 "things, 2 for a bad option or an error.\n",
                 kDefaultRecords, kMaxRecords, kQuickRecords);
}

// Accepts decimal digits only. It returns nullopt for empty text, a sign, text that does not fit
// uint32_t, or anything after the digits: for "12x", end stops at 'x'.
std::optional<std::uint32_t> number(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Returns the exit code to stop with, or nullopt to go on.
std::optional<int> parse(int argc, char** argv, Options& options) {
    // Options are applied in order as they are read, so for a repeated option the last one counts.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // Both "--records 500" and "--records=500" are accepted.
        const bool takesValue = arg == "--records" || arg == "--repeat";
        if (takesValue) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zut-dbf-bench: %s needs a number\n", argv[i]);
                return 2;
            }
            // Takes the next argument as the value even when it looks like an option. The value is
            // then checked by number.
            value = argv[++i];
        } else if (arg.starts_with("--records=") || arg.starts_with("--repeat=")) {
            // Splits at the first '='. "--records=" leaves an empty value, which number rejects.
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        // --help prints to stdout and stops with 0, without reading the arguments after it.
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--quick") {
            options.records = kQuickRecords;
        } else if (arg == "--no-by-name") {
            options.byName = false;
        } else if (arg == "--records") {
            const auto n = number(value);
            // With at least 10 records, the ten seek keys fall on ten different records. For n =
            // 10 they fall on records 1 to 10.
            if (!n || *n < 10 || *n > kMaxRecords) {
                std::fprintf(stderr, "zut-dbf-bench: --records takes 10 to %u\n", kMaxRecords);
                return 2;
            }
            options.records = *n;
        } else if (arg == "--repeat") {
            const auto n = number(value);
            // Each repeat runs every phase once per engine.
            if (!n || *n < 1 || *n > 100) {
                std::fprintf(stderr, "zut-dbf-bench: --repeat takes 1 to 100\n");
                return 2;
            }
            options.repeat = static_cast<int>(*n);
        } else {
            // Any argument not matched above ends up here, including one that is not an option.
            std::fprintf(stderr, "zut-dbf-bench: unknown option %s\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    return std::nullopt;
}

// --- Files -----------------------------------------------------------------------------------

// A directory of its own under /tmp, removed with everything in it at the end.
class TempDir {
  public:
    // mkdtemp replaces the XXXXXX in place and creates the directory, so the name is only kept
    // once it exists.
    TempDir() {
        char name[] = "/tmp/zut-dbf-bench.XXXXXX";
        if (::mkdtemp(name) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory under /tmp");
        }
        path_ = name;
    }
    // Copying is not allowed, because each copy's destructor would remove the same directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Errors are collected in ec and dropped, so removal never throws from the destructor. It also
    // runs when run exits by an exception, because main catches it.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Builds a path inside the directory only. It does not create the file.
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Before an append: the old file goes, and what the other engine left dirty in the page cache
// is written out, so that neither run pays for the other's write-back.
void freshStart(const std::string& path) {
    // The first run has no file yet, so a failed remove is ignored through ec.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    ::sync();
}

// Holds the header numbers that compareRecords checks.
struct TableBytes {
    std::uint32_t records = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint64_t fileSize = 0;
};

// Reads the 32-byte dBASE header: a little-endian record count at bytes 4 to 7, the header length
// at bytes 8 and 9, and the record length at bytes 10 and 11.
std::optional<TableBytes> readHeader(std::ifstream& in, const std::string& path) {
    unsigned char h[32];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) {
        return std::nullopt;
    }
    TableBytes t;
    // Byte 7 is widened to 32 bits before the shift by 24, because shifting a promoted int would
    // overflow once its top bit is set. For example, the bytes 40 42 0F 00 give 0x000F4240, which
    // is 1,000,000.
    t.records = h[4] | h[5] << 8 | h[6] << 16 | static_cast<std::uint32_t>(h[7]) << 24;
    t.headerLength = static_cast<std::uint16_t>(h[8] | h[9] << 8);
    t.recordLength = static_cast<std::uint16_t>(h[10] | h[11] << 8);
    std::error_code ec;
    t.fileSize = std::filesystem::file_size(path, ec);
    return t;
}

// Whether both tables hold `records` records of the same bytes; the reason when not.
std::string compareRecords(const std::string& a, const std::string& b, std::uint32_t records) {
    // Returns an empty string when the records match. Only the records are compared, each file
    // from its own header length, so the two headers may differ.
    std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
    const auto hA = readHeader(inA, a), hB = readHeader(inB, b);
    if (!hA || !hB) {
        return "a header cannot be read";
    }
    // Both headers must report the expected count and 298-byte records before any bytes are
    // compared.
    for (const auto* h : {&*hA, &*hB}) {
        if (h->records != records || h->recordLength != kRecordLength) {
            return "a header counts " + std::to_string(h->records) + " records of " +
                   std::to_string(h->recordLength) + " bytes";
        }
    }
    inA.seekg(hA->headerLength);
    inB.seekg(hB->headerLength);
    // 4096 records per chunk is 1,220,608 bytes in each buffer.
    const std::size_t perChunk = 4096;
    std::vector<char> bufA(perChunk * kRecordLength), bufB(bufA.size());
    for (std::uint32_t done = 0; done < records;) {
        // The last chunk holds whatever records remain.
        const std::uint32_t n = std::min<std::uint32_t>(records - done, perChunk);
        const auto bytes = static_cast<std::streamsize>(std::size_t{n} * kRecordLength);
        if (!inA.read(bufA.data(), bytes) || !inB.read(bufB.data(), bytes)) {
            return "a file ends before its last record";
        }
        if (!std::equal(bufA.begin(), bufA.begin() + bytes, bufB.begin())) {
            // Finds the first byte that differs within the chunk.
            const auto at = std::mismatch(bufA.begin(), bufA.begin() + bytes, bufB.begin());
            const auto offset = static_cast<std::size_t>(at.first - bufA.begin());
            // The record number is 1-based. For example, offset 700 when done = 4096 gives record
            // 4096 + 2 + 1 = 4099 and column 104. Columns 81 to 160 belong to OPIS, so the message
            // names OPIS.
            const std::size_t record = done + offset / kRecordLength + 1;
            std::size_t column = offset % kRecordLength;
            std::string fieldName = "deletion flag";
            std::size_t position = 1;
            // Fields start at column 1 after the deletion flag. Column 0 keeps the name "deletion
            // flag".
            for (const BenchField& f : kFields) {
                if (column >= position && column < position + static_cast<std::size_t>(f.length)) {
                    fieldName = f.name;
                }
                position += static_cast<std::size_t>(f.length);
            }
            // Both whole records are quoted as raw Windows-1250 bytes.
            const std::size_t start = offset - column;
            return "record " + std::to_string(record) + " differs in " + fieldName + ": ours [" +
                   std::string(bufA.data() + start, kRecordLength) + "] shapelib [" +
                   std::string(bufB.data() + start, kRecordLength) + "]";
        }
        done += n;
    }
    return {};
}

// --- Timing and the report ------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// Measures wall time on the steady clock, so changes to the system clock do not affect the result.
double seconds(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Times {
    std::vector<double> runs;
    // Sorts a copy, so runs keeps its order. With an even count the two middle values are
    // averaged: {3, 1, 2, 4} gives 2.5.
    double median() const {
        std::vector<double> s = runs;
        std::sort(s.begin(), s.end());
        const std::size_t n = s.size();
        return n % 2 == 1 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
};

struct Row {
    std::string phase;
    // Each row's us/record is its time divided by this count.
    std::uint64_t records = 0;  // records handled in one run (appended, read or passed)
    Times ours;
    // Only the make values row leaves this empty.
    Times shapelib;  // empty: no shapelib column
};

// Runs both sides `repeat` times, taking turns and swapping who goes first each time.
void timePair(int repeat, Row& row, const std::function<void()>& oursRun,
              const std::function<void()>& shapelibRun,
              const std::function<void(const std::string&)>& before = {}) {
    // Both sides get repeat runs each, and the first side alternates. Round 0 runs ours then
    // shapelib; round 1 runs shapelib then ours.
    for (int i = 0; i < repeat; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == (i % 2 == 0);
            // before runs outside seconds, so its remove and sync are not counted in the time.
            if (before) {
                before(oursNow ? "ours" : "shapelib");
            }
            (oursNow ? row.ours : row.shapelib)
                .runs.push_back(seconds(oursNow ? oursRun : shapelibRun));
        }
    }
}

// Prints microseconds per record, seconds / records × 10^6: 0.5 s over 1,000,000 records is 0.500.
// The ratio is ours divided by shapelib.
void printTable(const std::vector<Row>& rows) {
    std::printf("\n%-24s %11s | %-19s | %-19s | %-15s\n", "", "", "ours us/record",
                "shapelib us/record", "ours/shapelib");
    std::printf("%-24s %11s | %9s %9s | %9s %9s | %7s %7s\n", "phase", "records/run", "median",
                "best", "median", "best", "median", "best");
    // The rule is 98 dashes, the sum of the column widths and separators above.
    std::printf("%s\n", std::string(24 + 1 + 11 + 3 + 19 + 3 + 19 + 3 + 15, '-').c_str());
    for (const Row& r : rows) {
        const double n = static_cast<double>(r.records);
        const double om = r.ours.median() / n * 1e6, ob = r.ours.best() / n * 1e6;
        // A row with no shapelib runs prints dashes instead of a ratio.
        if (r.shapelib.runs.empty()) {
            std::printf("%-24s %11llu | %9.3f %9.3f | %9s %9s | %7s %7s\n", r.phase.c_str(),
                        static_cast<unsigned long long>(r.records), om, ob, "-", "-", "-", "-");
            continue;
        }
        const double sm = r.shapelib.median() / n * 1e6, sb = r.shapelib.best() / n * 1e6;
        std::printf("%-24s %11llu | %9.3f %9.3f | %9.3f %9.3f | %7.2f %7.2f\n", r.phase.c_str(),
                    static_cast<unsigned long long>(r.records), om, ob, sm, sb, om / sm, ob / sb);
    }
}

// Joins the record numbers with single spaces. An empty list gives an empty string.
std::string joined(const SeekResults& found) {
    std::string s;
    for (std::int64_t r : found) {
        s += (s.empty() ? "" : " ") + std::to_string(r);
    }
    return s;
}

// Returns 0 when every check passes and 1 when any check fails. Exceptions go up to main.
int run(const Options& options) {
    const std::uint32_t n = options.records;
    // The maker is built before the directory, so a failed conversion throws before anything is
    // created under /tmp.
    const ValueMaker maker;
    const TempDir dir;
    const std::string oursFile = dir.file("ours.dbf");
    const std::string shapelibFile = dir.file("shapelib.dbf");
    std::vector<Row> rows;
    std::vector<std::string> failures;

    std::printf("zut-dbf-bench: %u records of %d bytes (%zu fields), median and best of %d runs\n",
                n, kRecordLength, kFields.size(), options.repeat);
    std::printf("ours: zut::dbf::TXBase (memory-mapped file, header updated at every append)\n");
    std::printf("shapelib: libshp DBF* API (stdio, header written at close)\n");
    std::printf("files in %s\n", dir.path().c_str());
    std::fflush(stdout);

    // What making the values costs; the append rows include it, on both sides.
    {
        // Only the ours column is filled, so this row shows the cost of making values on its own.
        Row row{"make values (in append)", n, {}, {}};
        // The sum goes to a volatile, so the loop's work has an effect that must be kept.
        volatile std::uint64_t sink = 0;
        for (int i = 0; i < options.repeat; ++i) {
            row.ours.runs.push_back(seconds([&] {
                RecordValues v;
                std::uint64_t sum = 0;
                // Record numbers start at 1, as they do in the appends.
                for (std::uint32_t r = 1; r <= n; ++r) {
                    maker.make(r, v);
                    sum += v.naziv.view().size() + v.opis.view().size() +
                           static_cast<std::uint64_t>(v.cena);
                }
                sink = sink + sum;
            }));
        }
        rows.push_back(std::move(row));
    }

    // Each run starts from a removed file. After timing, the files left by each engine's last run
    // are compared. A mismatch is recorded and the timings are kept.
    auto appendPhase = [&](FieldAccess access, const char* name) {
        Row row{name, n, {}, {}};
        timePair(
            options.repeat, row, [&] { ours::append(oursFile, n, access, maker); },
            [&] { shapelib::append(shapelibFile, n, access, maker); },
            [&](const std::string& who) { freshStart(who == "ours" ? oursFile : shapelibFile); });
        rows.push_back(std::move(row));
        const std::string why = compareRecords(oursFile, shapelibFile, n);
        if (!why.empty()) {
            failures.push_back(std::string(name) + ": the files differ: " + why);
        }
    };

    // Only the totals from each engine's last run are checked. length is printed but not compared;
    // lengthTrimmed is compared.
    auto scanPhase = [&](FieldAccess access, const char* name) {
        Row row{name, n, {}, {}};
        ScanTotals oursTotals, shapelibTotals;
        timePair(
            options.repeat, row, [&] { oursTotals = ours::scan(oursFile, access); },
            [&] { shapelibTotals = shapelib::scan(shapelibFile, access); });
        rows.push_back(std::move(row));
        std::printf(
            "%s: ours read %llu values, %llu bytes (%llu without leading blanks); "
            "shapelib %llu values, %llu bytes\n",
            name, static_cast<unsigned long long>(oursTotals.values),
            static_cast<unsigned long long>(oursTotals.length),
            static_cast<unsigned long long>(oursTotals.lengthTrimmed),
            static_cast<unsigned long long>(shapelibTotals.values),
            static_cast<unsigned long long>(shapelibTotals.length));
        if (oursTotals.records != n || shapelibTotals.records != n ||
            oursTotals.values != shapelibTotals.values ||
            oursTotals.lengthTrimmed != shapelibTotals.lengthTrimmed) {
            failures.push_back(std::string(name) + ": the engines read different values");
        }
    };

    // The scan and the seek read the files this append wrote, so it must run first.
    appendPhase(FieldAccess::ByNumber, "append by number");
    scanPhase(FieldAccess::ByNumber, "scan by number");

    {
        std::vector<int> sifras;
        SeekResults expected;
        std::uint64_t passed = 0;
        // Each key sits at the tenth-th tenth of the file. For n = 1,000,000 the records are
        // 100,000, 200,000, … 1,000,000, and passed is 5,500,000.
        for (std::uint32_t tenth = 1; tenth <= 10; ++tenth) {
            const std::uint32_t record = std::max<std::uint32_t>(
                1, static_cast<std::uint32_t>(std::uint64_t{n} * tenth / 10));
            sifras.push_back(static_cast<int>(kSifraBase + record));
            expected.push_back(record);
            // Every search starts at record 1, so the records it passes equal the record where it
            // stops.
            passed += record;
        }
        Row row{"seek SIFRA, 10 keys", passed, {}, {}};
        SeekResults oursFound, shapelibFound;
        timePair(
            options.repeat, row, [&] { oursFound = ours::seek(oursFile, sifras); },
            [&] { shapelibFound = shapelib::seek(shapelibFile, sifras); });
        std::printf("seek: ours found records %s; shapelib %s\n", joined(oursFound).c_str(),
                    joined(shapelibFound).c_str());
        if (oursFound != expected || shapelibFound != expected) {
            failures.push_back("seek: expected records " + joined(expected));
        }
        // Converts the median seconds for all ten searches into milliseconds per search.
        std::printf("seek: ms per search, median: ours %.3f, shapelib %.3f\n",
                    row.ours.median() * 1e3 / 10, row.shapelib.median() * 1e3 / 10);
        rows.push_back(std::move(row));
    }

    // The by-name append overwrites both files, and the by-name scan then reads the new files.
    if (options.byName) {
        appendPhase(FieldAccess::ByName, "append by name");
        scanPhase(FieldAccess::ByName, "scan by name");
    }

    // Size errors are not reported. ec is reused for both sizes.
    std::error_code ec;
    std::printf("file sizes: ours %llu bytes, shapelib %llu bytes\n",
                static_cast<unsigned long long>(std::filesystem::file_size(oursFile, ec)),
                static_cast<unsigned long long>(std::filesystem::file_size(shapelibFile, ec)));

    printTable(rows);
    std::printf(
        "\nseek counts the records passed: the 10 searches stop at 10%%, 20%% ... 100%% "
        "of the file.\n");
    std::printf(
        "make values is what making the values alone costs; both append rows include "
        "it.\n");
    std::printf("ratio below 1: ours is faster.\n");

    // Exit 1 only after all the failures are printed.
    if (failures.empty()) {
        std::printf(
            "checks: the files hold the same records byte for byte, the scans read the "
            "same values, the searches found the same records\n");
        return 0;
    }
    for (const std::string& f : failures) {
        std::printf("CHECK FAILED: %s\n", f.c_str());
    }
    return 1;
}

}  // namespace
}  // namespace zut::bench

// parse runs outside the try. Any exception from run ends with exit code 2, after the temporary
// directory is removed during unwinding.
int main(int argc, char** argv) {
    zut::bench::Options options;
    if (const auto stop = zut::bench::parse(argc, argv, options)) {
        return *stop;
    }
    try {
        return zut::bench::run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zut-dbf-bench: %s\n", e.what());
        return 2;
    }
}
