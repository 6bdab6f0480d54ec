// What the general export could not carry whole: a value longer than its DBF field (the
// field keeps its first characters) and characters that Windows-1250 cannot hold (written as
// '?'). Each is listed with its row, so that nothing is lost without a word: in the export's
// closing message and in a findings file beside the DBF (NAME_odrezano.txt, Windows-1250,
// CR LF) that the person can keep with the package.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zut::general {

class ExportFindings {
  public:
    // A value of `length` characters that its field of `fieldLength` cuts. `row` says which
    // row: its record number and key, as rowText gives it.
    void cut(const std::string& row, const std::string& column, std::size_t length,
             std::size_t fieldLength);
    // Characters of a value that Windows-1250 cannot hold.
    void unheld(const std::string& row, const std::string& column,
                const std::vector<char32_t>& characters);

    bool empty() const { return lines_.empty(); }
    std::size_t cutCount() const { return cuts_; }
    std::size_t unheldCount() const { return unheld_; }

    // One line per finding, in the order found.
    const std::vector<std::string>& lines() const { return lines_; }

    // The closing message's account: the counts, the findings file, and the first findings.
    std::string summary(const std::string& dbf, const std::string& file,
                        const std::string& crlf) const;

    // Writes the findings file (Rewrite) with a heading naming the DBF. ZutError (InputOutput)
    // when it cannot be written.
    void write(const std::string& dbf, const std::string& file) const;

  private:
    std::vector<std::string> lines_;
    std::size_t cuts_ = 0;
    std::size_t unheld_ = 0;
};

// "zapis 3 (CODE=M000002)": a DBF record and the values of its key columns, for the findings.
std::string rowText(long long record, const std::string& keyText);

// The findings file of a DBF: beside it, its name without extension and "_odrezano.txt".
std::string findingsFileName(const std::string& dbf);

// The findings file of an export that found nothing is removed, so that an earlier run's list
// is not taken for this one's.
void removeFindingsFile(const std::string& file);

}  // namespace zut::general
