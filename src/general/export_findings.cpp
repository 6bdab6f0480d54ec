/*
 * Collects the general export's findings as finished text lines plus two counters: one counts cut
 * values, the other counts unheld characters. summary builds the closing message from the counts
 * and the first lines. write puts every line into the findings file. The free functions name a
 * row, derive the findings file from the DBF name and remove a stale file. cut and unheld must be
 * called before summary or write, which only read.
 */
#include "general/export_findings.h"

#include <filesystem>
#include <system_error>

#include "dbf/mapped_file_system.h"
#include "dbf/txbase.h"
#include "error/zut_error.h"
#include "text/cp1250.h"
#include "text/text_file_writer.h"

namespace zut::general {
namespace {

// The message lists so many findings; the file lists all.
constexpr std::size_t kShownInMessage = 10;

}  // namespace

void ExportFindings::cut(const std::string& row, const std::string& column, std::size_t length,
                         std::size_t fieldLength) {
    ++cuts_;
    // Example: row "zapis 3 (CODE=M1)", column NAZIV, 45 bytes in a 40 field gives "zapis 3
    // (CODE=M1), kolona NAZIV: 45 znakov, polje 40 - odrezano".
    lines_.push_back(row + ", kolona " + column + ": " + std::to_string(length) +
                     " znakov, polje " + std::to_string(fieldLength) + " - odrezano");
}

void ExportFindings::unheld(const std::string& row, const std::string& column,
                            const std::vector<char32_t>& characters) {
    // Counted per character, not per value: one value with three unmappable characters adds 3 to
    // the count but only one line.
    unheld_ += characters.size();
    std::string names;
    for (const char32_t c : characters) {
        names += (names.empty() ? "" : " ") + text::codePointName(c);
    }
    lines_.push_back(row + ", kolona " + column + ": znaki " + names +
                     " niso v Windows-1250, zapisani so kot '?'");
}

std::string ExportFindings::summary(const std::string& dbf, const std::string& file,
                                    const std::string& crlf) const {
    std::string text = "Tabela " + dbf + ":";
    // Each count clause appears only when its count is not zero, so a run with only cuts leaves
    // out the other.
    if (cuts_ > 0) {
        text +=
            " " + std::to_string(cuts_) + " vrednosti je daljših od svojega polja in so odrezane;";
    }
    if (unheld_ > 0) {
        text += " " + std::to_string(unheld_) +
                " znakov Windows-1250 ne more zapisati in so zapisani kot '?';";
    }
    text += " seznam je v datoteki " + file;
    // Example: with 13 lines the message shows the first 10, then "... in še 3".
    for (std::size_t i = 0; i < lines_.size() && i < kShownInMessage; ++i) {
        text += crlf + lines_[i];
    }
    if (lines_.size() > kShownInMessage) {
        text += crlf + "... in še " + std::to_string(lines_.size() - kShownInMessage);
    }
    return text;
}

void ExportFindings::write(const std::string& dbf, const std::string& file) const {
    // Any exception, including one from close, becomes a single InputOutput error naming the file.
    try {
        text::TextFileWriter out(file, text::TextFileWriter::Mode::Rewrite);
        out.writeLine("Vrednosti tabele " + dbf + ", ki niso prenesene v celoti:");
        for (const std::string& line : lines_) {
            out.writeLine(line);
        }
        out.close();
    } catch (const std::exception& e) {
        ErrorPlace place;
        place.file = file;
        throw ZutError::at(ErrorKind::InputOutput,
                           "Seznama odrezanih vrednosti ni mogoče zapisati: " + std::string(e.what()),
                           place);
    }
}

std::string rowText(long long record, const std::string& keyText) {
    std::string text = "zapis " + std::to_string(record);
    // Without key text only the record number remains: "zapis 7".
    if (!keyText.empty()) {
        text += " (" + keyText + ")";
    }
    return text;
}

std::string findingsFileName(const std::string& dbf) {
    const std::string memo = dbf::MemoFileName(dbf);  // the stem, with ".DBT"
    // Drops the four characters of ".DBT". Example: "C:/x/GRUPE.DBT" gives
    // "C:/x/GRUPE_odrezano.txt".
    return memo.substr(0, memo.size() - 4) + "_odrezano.txt";
}

void removeFindingsFile(const std::string& file) {
    std::error_code ignored;
    // The error_code overload swallows every failure, a missing file among them.
    std::filesystem::remove(dbf::nativePath(file), ignored);
}

}  // namespace zut::general
