// zut-analyses-setup: adds N analyses of medical data with their XML documents to a demo's
// source schema file, and a share of them to its target, so that the refresh of the analyses can
// be measured on many rows and many bytes (the demo itself holds a handful).
// - the source gets N analyses B0000000.. of the item KKS, each with one document whose size
//   is spread evenly (in a shuffled order) from 2 KB to 200 KB of Slovenian text;
// - the target gets every second of them under ids of its own: half of those alike, the other
//   half with a sentence of the document changed and, for every second of those, the
//   description too. The other half of the analyses is new to the target.
// The demo's own analyses leave the source first: two of them are refused by the target on
// purpose, and a refusal makes zut-batch end with an error. The rows go in one transaction per
// file, on the SQLite C API, into the tables the embedded engine reads.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "direct_sqlite.h"

namespace {

using zut::bench::bindText;
using zut::bench::Statement;

constexpr std::size_t kSmallest = 2 * 1024;
constexpr std::size_t kLargest = 200 * 1024;

constexpr std::array<const char*, 8> kSentences = {
    "Zmanjšano delovanje ledvic – priporočen posvet z nefrologom.",
    "Sladkorna bolezen je dobro urejena, kontrola čez šest mesecev.",
    "Hiponatriemija: preverite vnos tekočin in zdravila, ki jih bolnik jemlje.",
    "Zvišan LDL-holesterol – svetujte prehrano z manj nasičenimi maščobami.",
    "Levkocitoza – ocenite vnetne kazalce in klinično sliko bolnika.",
    "Trombocitopenija – ponovite preiskavo v epruveti s citratom.",
    "Mejna glukoza na tešče; priporočena obremenilni test in ponovna meritev.",
    "Hematurija – ponovite preiskavo urina in po potrebi napotite k urologu.",
};

std::string code(long long i) {
    return "B" + std::to_string(10000000 + i).substr(1);
}

// The document of analysis `i` of `n`, about `size` bytes of UTF-8; `changed` alters one
// sentence, as a target's older copy would differ.
std::string document(long long i, std::size_t size, bool changed) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<analiza koda=\"" + code(i) +
                      "\" vrsta=\"RAZLAGA\">\r\n  <naziv>Obsežna razlaga izvida št. " +
                      std::to_string(i) + "</naziv>\r\n";
    const std::string end = "</analiza>\r\n";
    for (std::size_t k = 0; xml.size() + end.size() < size; ++k) {
        const char* sentence = kSentences[(k + static_cast<std::size_t>(i)) % kSentences.size()];
        xml += "  <pravilo pogoj=\"VREDNOST > " + std::to_string(k) + "\">";
        xml += (changed && k == 3) ? "Spremenjeno priporočilo – glej novo smernico." : sentence;
        xml += "</pravilo>\r\n";
    }
    return xml + end;
}

std::int64_t single(sqlite3* db, const char* sql) {
    const Statement s = zut::bench::prepare(db, sql);
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
}

struct Plan {
    long long step = 1;   // the analyses i with i % step == 0 ...
    bool target = false;  // ... into the target: every second alike, the others changed
};

void add(const std::string& path, long long n, const Plan& plan) {
    const zut::bench::Database db = zut::bench::openTarget(path);
    const std::int64_t item =
        single(db.get(),
               "SELECT sifra055 FROM ka055hc0 WHERE code_055 = 'KKS' ORDER BY "
               "coalesce(stat_055, '0') DESC");
    if (item == 0) {
        throw std::runtime_error(path + " has no item KKS");
    }
    std::int64_t analysisId = single(db.get(), "SELECT max(sifra908) FROM pr908cxr") + 1;
    std::int64_t documentId = single(db.get(), "SELECT max(sifrax03) FROM i_xml_x03") + 1;
    const Statement analysis = zut::bench::prepare(
        db.get(),
        "INSERT INTO pr908cxr (sifra908, sifra055, sifrax03, desc_908, type_908, filtr908, "
        "date_908, stat_908, datumipl, user_ipl, code_908) VALUES (?, ?, ?, ?, 'RAZLAGA', "
        "'starost >= 18', '2024-01-31 00:00:00', '1', '2024-03-01 07:00:00', 'QAL', ?)");
    const Statement doc = zut::bench::prepare(
        db.get(),
        "INSERT INTO i_xml_x03 (sifrax03, type_x03, xml__003, stat_x03, datumipl, user_ipl) "
        "VALUES (?, 'ANALIZA', ?, '1', '2024-03-01 07:00:00', 'QAL')");
    zut::bench::check(db.get(), sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr));
    if (!plan.target) {
        zut::bench::check(
            db.get(), sqlite3_exec(db.get(), "DELETE FROM pr908cxr; DELETE FROM i_xml_x03", nullptr,
                                   nullptr, nullptr));
    }
    long long rank = 0;
    for (long long i = 0; i < n; i += plan.step, ++rank) {
        // Sizes spread over the range in a shuffled order (7919 is prime, so i -> i*7919 mod n
        // visits every rank once when n is not a multiple of it).
        const long long slot = n > 1 ? (i * 7919) % n : 0;
        const std::size_t size = kSmallest + static_cast<std::size_t>(slot) *
                                                 (kLargest - kSmallest) /
                                                 static_cast<std::size_t>(n > 1 ? n - 1 : 1);
        const bool changed = plan.target && rank % 2 == 1;
        const std::string xml = document(i, size, changed);
        const std::string description = std::string("Obsežna razlaga izvida št. ") +
                                        std::to_string(i) +
                                        (changed && rank % 4 == 1 ? " (stara)" : "");
        sqlite3_bind_int64(doc.get(), 1, documentId);
        sqlite3_bind_text(doc.get(), 2, xml.data(), static_cast<int>(xml.size()), SQLITE_TRANSIENT);
        zut::bench::stepOnce(db.get(), doc);
        sqlite3_bind_int64(analysis.get(), 1, analysisId);
        sqlite3_bind_int64(analysis.get(), 2, item);
        sqlite3_bind_int64(analysis.get(), 3, documentId);
        bindText(analysis.get(), 4, description);
        bindText(analysis.get(), 5, code(i));
        zut::bench::stepOnce(db.get(), analysis);
        ++analysisId;
        ++documentId;
    }
    zut::bench::check(db.get(), sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr));
    zut::bench::check(db.get(), sqlite3_exec(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr,
                                             nullptr, nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zut-analyses-setup SOURCE_SCHEMA_FILE TARGET_SCHEMA_FILE N\n"
                     "Adds N analyses with XML documents of 2 KB to 200 KB to the source and "
                     "every\nsecond of them (half of those changed) to the target.\n";
        return 2;
    }
    try {
        const long long n = std::stoll(argv[3]);
        add(argv[1], n, {1, false});
        add(argv[2], n, {2, true});
    } catch (const std::exception& e) {
        std::cerr << "zut-analyses-setup: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
