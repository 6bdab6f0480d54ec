// zut-analyses-direct: the floor for the refresh of the medical-data analyses, written directly
// against the SQLite C API. It does the refresh's per-row work and nothing else, per analysis
// of PR908CXR.DBF:
// - its document's record in I_XML_X03.DBF by the document id (an index of that file built
//   first), its XML text read from the memo file and made UTF-8;
// - the item by its code (the active row first), the analysis by its code, and when there is
//   one, its document; columns and the XML text compared;
// - a new analysis: ids drawn the way the stand-in's getSequence does (IdSequence), the
//   document and the analysis inserted in one transaction; a differing one marked "*": the
//   analysis and/or its document updated in one transaction.
// New and differing analyses get their result-file lines. analyses_bench.sh times it beside
// zut-batch REFRESH ANALIZEHC.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "direct_sqlite.h"
#include "text/cp1250.h"

namespace {

using zut::bench::bindText;
using zut::bench::columnText;
using zut::bench::DbfFile;
using zut::bench::MemoFile;
using zut::bench::Statement;

// A stored date "YYYY-MM-DD HH:MM:SS" as the DBF file holds it: "DDMMYYYY", and the time after a
// blank unless it is midnight.
std::string fileDate(const std::string& stored) {
    // Text shorter than "YYYY-MM-DD", an empty column included, comes back unchanged, so a missing
    // date compares as empty on both sides.
    if (stored.size() < 10) {
        return stored;
    }
    // Day, month and year are reordered: "2024-01-31 00:00:00" becomes "31012024", and "2024-03-01
    // 07:00:00" becomes "01032024 07:00:00" once the next step adds the time.
    std::string date = stored.substr(8, 2) + stored.substr(5, 2) + stored.substr(0, 4);
    // A midnight time is dropped so that a date-only DBF value matches its stored form, which
    // storedDate always gives a time.
    if (stored.size() >= 19 && stored.compare(11, 8, "00:00:00") != 0) {
        date += " " + stored.substr(11, 8);
    }
    return date;
}

// The DBF's date as the database stores it.
std::string storedDate(const std::string& file) {
    // Reverses fileDate; text shorter than "DDMMYYYY" passes through unchanged.
    if (file.size() < 8) {
        return file;
    }
    std::string date = file.substr(4, 4) + "-" + file.substr(2, 2) + "-" + file.substr(0, 2);
    // The time is taken from position 9 only when the text has at least 17 characters, otherwise
    // midnight is added: "31012024" becomes "2024-01-31 00:00:00", and "01032024 07:00:00" becomes
    // "2024-03-01 07:00:00".
    return date + " " + (file.size() >= 17 ? file.substr(9, 8) : std::string("00:00:00"));
}

// Tallies that main prints. written counts only the rows actually inserted or updated, while
// changed counts every differing analysis, whether or not it was written.
struct Counts {
    long long read = 0, novih = 0, changed = 0, refused = 0, written = 0;
};

class Refresh {
  public:
    // BEGIN and COMMIT are prepared once and stepped around each write. The two id sequences give
    // the analysis and document ids for new rows.
    Refresh(sqlite3* db, std::FILE* result)
        : db_(db),
          result_(result),
          begin_(prepare("BEGIN")),
          commit_(prepare("COMMIT")),
          analysisIds_(db, "PR908CXR", "sifra908", "pr908cxr"),
          documentIds_(db, "I_XML_X03", "sifrax03", "i_xml_x03") {}

    // Each statement is prepared once per run and rebound for every record. Every use is followed
    // by sqlite3_reset, so the next record can bind and step it again.
    Counts run(const DbfFile& analyses, const DbfFile& documents, MemoFile& memo) {
        // Several rows can share an item code. The ordering puts the highest status first, with
        // NULL ranking as '0', and only the first row is read.
        const Statement item = prepare(
            "SELECT sifra055 FROM ka055hc0 WHERE code_055 = ? ORDER BY "
            "coalesce(stat_055, '0') DESC");
        // Only active analyses ('1') are matched, so an analysis stored only under another status
        // is treated as new.
        const Statement lookup = prepare(
            "SELECT sifra908, sifrax03, desc_908, type_908, filtr908, date_908, datumipl, "
            "user_ipl FROM pr908cxr WHERE code_908 = ? AND stat_908 = '1'");
        const Statement document = prepare(
            "SELECT type_x03, xml__003, datumipl, user_ipl FROM i_xml_x03 WHERE "
            "sifrax03 = ?");
        const Statement insertDocument = prepare(
            "INSERT INTO i_xml_x03 (sifrax03, type_x03, xml__003, stat_x03, datumipl, user_ipl) "
            "VALUES (?1, ?2, ?3, '1', ?4, ?5)");
        const Statement insertAnalysis = prepare(
            "INSERT INTO pr908cxr (sifra908, sifra055, sifrax03, desc_908, type_908, filtr908, "
            "date_908, stat_908, datumipl, user_ipl, code_908) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
            "?7, '1', ?8, ?9, ?10)");
        const Statement updateAnalysis = prepare(
            "UPDATE pr908cxr SET desc_908 = ?2, type_908 = ?3, filtr908 = ?4, date_908 = ?5, "
            "datumipl = ?6, user_ipl = ?7 WHERE sifra908 = ?1");
        const Statement updateDocument = prepare(
            "UPDATE i_xml_x03 SET type_x03 = ?2, xml__003 = ?3, datumipl = ?4, "
            "user_ipl = ?5 WHERE sifrax03 = ?1");

        // The document file's index by its id.
        const int fDocumentId = documents.field("SIFRAX03");
        const int fDocumentType = documents.field("TYPE_X03");
        const int fXml = documents.field("XML__003");
        const int fDocumentDate = documents.field("DATUMIPL");
        const int fDocumentUser = documents.field("USER_IPL");
        // Maps each document id to its record number, so every analysis finds its document without
        // scanning the file.
        std::unordered_map<std::string, std::uint32_t> documentRecord;
        // Walking backwards lets the lowest record number overwrite the others, so when an id
        // repeats, the first record in the file wins.
        for (std::uint32_t r = documents.records(); r-- > 0;) {
            documentRecord[documents.text(r, fDocumentId)] = r;
        }
        const int fMark = analyses.field("POPRAVI");
        const int fDocument = analyses.field("SIFRAX03");
        const int fCode = analyses.field("CODE_908");
        const int fItem = analyses.field("CODE_055");
        // The order matters. It matches lookup's columns 2 to 7 and the parameter order in
        // bindAnalysis, and indices 3 and 4 are the two dates.
        static constexpr const char* kTexts[] = {"DESC_908", "TYPE_908", "FILTR908",
                                                 "DATE_908", "DATUMIPL", "USER_IPL"};
        int fields[6];
        for (int i = 0; i < 6; ++i) {
            fields[i] = analyses.field(kTexts[i]);
        }
        Counts counts;
        for (std::uint32_t r = 0; r < analyses.records(); ++r) {
            ++counts.read;
            const std::string code = analyses.text(r, fCode);
            // An analysis whose document id has no record is refused before any database work. It
            // counts only as read and refused.
            const auto at = documentRecord.find(analyses.text(r, fDocument));
            if (at == documentRecord.end()) {
                refuse(counts, code, "dokument XML analize ni v datoteki I_XML_X03.DBF");
                continue;
            }
            const std::uint32_t d = at->second;
            // The memo field holds a reference into the memo file. Its text is converted from
            // CP1250, so it compares byte for byte with the UTF-8 stored in xml__003.
            const std::string xml = zut::text::fromCp1250(memo.text(documents.raw(d, fXml)));
            const std::string type = documents.text(d, fDocumentType);
            const std::string documentDate = documents.text(d, fDocumentDate);
            const std::string documentUser = documents.text(d, fDocumentUser);

            bindText(item.get(), 1, analyses.text(r, fItem));
            // A missing row gives 0, so an item id of 0 is treated as absent.
            const std::int64_t itemId =
                sqlite3_step(item.get()) == SQLITE_ROW ? sqlite3_column_int64(item.get(), 0) : 0;
            // The statement is reset right after its single step, so it can be rebound for the
            // next record.
            sqlite3_reset(item.get());
            if (itemId == 0) {
                refuse(counts, code, "podatka analize ni v ciljni bazi");
                continue;
            }
            // The values are copied once, so the comparison and either write use the same text.
            std::string values[6];
            for (int i = 0; i < 6; ++i) {
                values[i] = analyses.text(r, fields[i]);
            }

            bindText(lookup.get(), 1, code);
            // There is no active analysis with this code, so it is new, and its document and
            // analysis are inserted together.
            if (sqlite3_step(lookup.get()) != SQLITE_ROW) {
                // The lookup is reset before BEGIN, so it holds no open read while the writes run.
                sqlite3_reset(lookup.get());
                ++counts.novih;
                std::fprintf(result_, "NOVO : %s\r\n", code.c_str());
                // Both ids are drawn after BEGIN, so the drawn ids and the two inserts commit
                // together or not at all.
                step(begin_);
                const std::int64_t analysisId = analysisIds_.next();
                const std::int64_t documentId = documentIds_.next();
                // The document goes in first under documentId, and the analysis below carries the
                // same id in sifrax03, which links the pair.
                sqlite3_bind_int64(insertDocument.get(), 1, documentId);
                bindText(insertDocument.get(), 2, type);
                bindText(insertDocument.get(), 3, xml);
                bindText(insertDocument.get(), 4, storedDate(documentDate));
                bindText(insertDocument.get(), 5, documentUser);
                step(insertDocument);
                sqlite3_bind_int64(insertAnalysis.get(), 1, analysisId);
                sqlite3_bind_int64(insertAnalysis.get(), 2, itemId);
                sqlite3_bind_int64(insertAnalysis.get(), 3, documentId);
                // Fills ?4 to ?9 with the six values, the dates turned back into stored form; ?10
                // is the code.
                bindAnalysis(insertAnalysis, values, 4);
                bindText(insertAnalysis.get(), 10, code);
                step(insertAnalysis);
                step(commit_);
                ++counts.written;
                continue;
            }
            // The columns are read before the reset after the comparison, since a reset statement
            // no longer offers them.
            const std::int64_t analysisId = sqlite3_column_int64(lookup.get(), 0);
            const std::int64_t documentId = sqlite3_column_int64(lookup.get(), 1);
            bool analysisDiffers = false;
            // Stops at the first differing column. date_908 and datumipl (indices 3 and 4) are
            // first put into the DBF's form, so "2024-01-31 00:00:00" compares as "31012024".
            for (int i = 0; i < 6 && !analysisDiffers; ++i) {
                std::string old = columnText(lookup.get(), 2 + i);
                if (i == 3 || i == 4) {
                    old = fileDate(old);
                }
                analysisDiffers = old != values[i];
            }
            sqlite3_reset(lookup.get());
            // Starts true, so an analysis with no document id, or whose document row is not found,
            // counts as having a differing document.
            bool documentDiffers = true;
            if (documentId != 0) {
                sqlite3_bind_int64(document.get(), 1, documentId);
                if (sqlite3_step(document.get()) == SQLITE_ROW) {
                    // The XML, the largest value, is compared last, so it is only compared when
                    // type, user and date already match.
                    documentDiffers = columnText(document.get(), 0) != type ||
                                      columnText(document.get(), 3) != documentUser ||
                                      fileDate(columnText(document.get(), 2)) != documentDate ||
                                      columnText(document.get(), 1) != xml;
                }
                sqlite3_reset(document.get());
            }
            // An equal analysis leaves no line in the result file and adds to no count beyond
            // read.
            if (!analysisDiffers && !documentDiffers) {
                continue;
            }
            // Only rows marked "*" in POPRAVI are written. Unmarked differing rows are still
            // counted as changed and get a result line.
            if (analyses.text(r, fMark) == "*") {
                // With no document id there is no document row to update, so the analysis is
                // refused and not counted as changed.
                if (documentId == 0) {
                    refuse(counts, code, "analiza v ciljni bazi nima dokumenta XML");
                    continue;
                }
                // Only the parts that differ are updated, both inside one transaction.
                step(begin_);
                if (analysisDiffers) {
                    sqlite3_bind_int64(updateAnalysis.get(), 1, analysisId);
                    // Fills ?2 to ?7 to match the update's SET list; ?1 is the analysis id.
                    bindAnalysis(updateAnalysis, values, 2);
                    step(updateAnalysis);
                }
                if (documentDiffers) {
                    sqlite3_bind_int64(updateDocument.get(), 1, documentId);
                    bindText(updateDocument.get(), 2, type);
                    bindText(updateDocument.get(), 3, xml);
                    bindText(updateDocument.get(), 4, storedDate(documentDate));
                    bindText(updateDocument.get(), 5, documentUser);
                    step(updateDocument);
                }
                step(commit_);
                ++counts.written;
            }
            ++counts.changed;
            std::fprintf(result_, "POPR : %s\r\n", code.c_str());
        }
        return counts;
    }

  private:
    Statement prepare(const char* sql) const { return zut::bench::prepare(db_, sql); }
    void step(const Statement& s) const { zut::bench::stepOnce(db_, s); }

    // DESC_908, TYPE_908, FILTR908, DATE_908, DATUMIPL, USER_IPL from parameter `first` on.
    static void bindAnalysis(const Statement& s, const std::string (&values)[6], int first) {
        for (int i = 0; i < 6; ++i) {
            // Indices 3 and 4 are dates held in DBF form and are bound in stored form, so
            // "31012024" is bound as "2024-01-31 00:00:00".
            bindText(s.get(), first + i, i == 3 || i == 4 ? storedDate(values[i]) : values[i]);
        }
    }

    // Counts the refusal and writes its reason line; the caller then skips the record.
    void refuse(Counts& counts, const std::string& code, const char* reason) {
        ++counts.refused;
        std::fprintf(result_, "NAPAKA : %s  %s\r\n", code.c_str(), reason);
    }

    sqlite3* db_;
    std::FILE* result_;
    Statement begin_;
    Statement commit_;
    zut::bench::IdSequence analysisIds_;
    zut::bench::IdSequence documentIds_;
};

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count returns 2, apart from the 1 returned for a failure during the run.
    if (argc != 6) {
        std::cerr << "usage: zut-analyses-direct PR908CXR.DBF I_XML_X03.DBF I_XML_X03.DBT "
                     "SCHEMA_FILE RESULT_FILE\n"
                     "Refreshes the analyses of medical data from their DBFs in the SQLite schema "
                     "file\nthe way the refresh does, directly on the SQLite C API.\n";
        return 2;
    }
    try {
        const DbfFile analyses(argv[1]);
        const DbfFile documents(argv[2]);
        MemoFile memo(argv[3]);
        const zut::bench::Database db = zut::bench::openTarget(argv[4]);
        // Opened in binary mode, so the "\r\n" line ends are written as given. The unique_ptr
        // closes the file on every path, exceptions included.
        std::unique_ptr<std::FILE, decltype(&std::fclose)> result(std::fopen(argv[5], "wb"),
                                                                  std::fclose);
        if (!result) {
            throw std::runtime_error(std::string("cannot write ") + argv[5]);
        }
        Refresh refresh(db.get(), result.get());
        // Any exception from the files, the database or the run reaches the catch below and
        // returns 1. Transactions already committed stay in the database.
        const Counts c = refresh.run(analyses, documents, memo);
        std::printf("analyses: read %lld new %lld changed %lld refused %lld written %lld\n", c.read,
                    c.novih, c.changed, c.refused, c.written);
    } catch (const std::exception& e) {
        std::cerr << "zut-analyses-direct: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
