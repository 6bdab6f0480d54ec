/*
 * Parses CSV text in one forward pass. CsvReader keeps the position at_ and the current line
 * line_. records() calls record() until the text is used up, and record() takes fields one at a
 * time, choosing quoted() or plain() by the first character and stopping at a line end or at the
 * end of the text. Any break from the form throws at once through damaged(), naming the line where
 * the damage starts.
 */
#include "report/csv_reader.h"

#include "error/zut_error.h"

namespace zut::report {

namespace {

class CsvReader {
  public:
    CsvReader(std::string_view text, const std::string& file) : text_(text), file_(file) {
        // Skips a leading UTF-8 byte order mark so that it does not become part of the first
        // header name.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            text_.remove_prefix(3);
        }
    }

    std::vector<std::vector<std::string>> records() {
        std::vector<std::vector<std::string>> records;
        // A line end after the last record leaves at_ at the end, so no empty record follows;
        // empty text gives no records.
        while (at_ < text_.size()) {
            records.push_back(record());
        }
        return records;
    }

  private:
    // One record and its line end (or the end of the text).
    std::vector<std::string> record() {
        std::vector<std::string> fields;
        for (;;) {
            fields.push_back(at_ < text_.size() && text_[at_] == '"' ? quoted() : plain());
            if (at_ == text_.size()) {
                return fields;
            }
            // Both plain() and quoted() stop only at the end, at ';', at CR or at LF, so here c is
            // CR or LF.
            const char c = text_[at_];
            if (c == ';') {
                ++at_;
                continue;
            }
            lineEnd();
            return fields;
        }
    }

    std::string plain() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] != ';' && text_[at_] != '\r' &&
               text_[at_] != '\n') {
            if (text_[at_] == '"') {
                damaged("narekovaj sredi polja brez narekovajev");
            }
            ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    std::string quoted() {
        // A quoted field may span lines; an unclosed quote is reported at the line where it
        // opened, not at the end of the text.
        const std::int64_t opened = line_;
        ++at_;
        std::string value;
        for (;;) {
            if (at_ == text_.size()) {
                line_ = opened;
                damaged("narekovaj, ki se ne zapre");
            }
            const char c = text_[at_++];
            if (c == '"') {
                // A doubled quote stands for one quote character and does not close the field.
                if (at_ < text_.size() && text_[at_] == '"') {
                    value += '"';
                    ++at_;
                    continue;
                }
                if (at_ < text_.size() && text_[at_] != ';' && text_[at_] != '\r' &&
                    text_[at_] != '\n') {
                    damaged("besedilo za zaključnim narekovajem");
                }
                return value;
            }
            if (c == '\n') {
                ++line_;
            }
            value += c;
        }
    }

    void lineEnd() {
        // A CR must be followed by LF; either that pair or a lone LF ends one line.
        if (text_[at_] == '\r') {
            if (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n') {
                damaged("CR brez LF");
            }
            ++at_;
        }
        ++at_;  // the LF
        ++line_;
    }

    [[noreturn]] void damaged(const std::string& what) const {
        ErrorPlace place = placeInFile(file_);
        place.line = line_;
        throw ZutError::at(ErrorKind::DamagedInput, "Poškodovana datoteka CSV: " + what, place);
    }

    std::string_view text_;
    const std::string& file_;
    std::size_t at_ = 0;
    std::int64_t line_ = 1;
};

}  // namespace

std::vector<std::vector<std::string>> readCsv(std::string_view text, const std::string& file) {
    return CsvReader(text, file).records();
}

}  // namespace zut::report
