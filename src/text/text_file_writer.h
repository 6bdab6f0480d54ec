// Writing the text files that people and other installations read: logs, result files,
// structure files, prepared lists, the settings of the demo. They are 8-bit Windows-1250 lines
// ending in CR LF, written from the program's UTF-8 text. Characters Windows-1250 cannot hold
// are written as '?' and counted, never dropped without a trace, so the caller can report them
// with the run's other findings; a file whose meaning such a character would change is refused
// beforehand with requireWindows1250.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "error/zut_error.h"

namespace zut::text {

class TextFileWriter {
  public:
    enum class Mode { Append, Rewrite };
    // Opens (creating when missing). The path may be written as on Windows and in any case of
    // its letters a-z (resolvePathCase). ZutError (InputOutput) naming the file and the reason
    // when it cannot be opened.
    TextFileWriter(const std::string& path, Mode mode);

    // Writes one line and its CR LF. Lines are buffered: a full disk may show only at a later
    // line or at close. ZutError (InputOutput) naming the file and the system's reason when
    // the write failed.
    void writeLine(std::string_view utf8Line);
    // Hands the lines written so far to the system (no sync to the disk): another process,
    // or a reader after this one is killed, sees them. The same error when that failed.
    void flush();
    // Closes, writing the buffered lines; the same error when they could not be written. A
    // writer destroyed without close() closes quietly.
    void close();
    // Characters that did not fit Windows-1250 so far.
    std::size_t unmappable() const { return unmappable_; }
    const std::string& path() const { return path_; }

  private:
    [[noreturn]] void failed(int error) const;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::size_t unmappable_ = 0;
};

// Refuses text that Windows-1250 cannot hold whole: ZutError of `kind` naming the file `path`
// and the first character that does not fit.
void requireWindows1250(std::string_view utf8, const std::string& path, ErrorKind kind);

// Writes the whole file anew, one line after another. ZutError (InputOutput) naming the file
// when it cannot be opened or written; `what` says what the file is ("the structure file"), or
// is empty. Returns the characters that did not fit Windows-1250.
std::size_t writeTextFile(const std::string& path, const std::vector<std::string>& utf8Lines,
                          std::string_view what = {});

}  // namespace zut::text
