// Text files that people and other installations read: 8-bit Windows-1250 lines ending in
// CR LF. Characters Windows-1250 cannot hold are written as '?' and counted, never dropped
// without a trace, so the caller can report them with the run's other findings.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zut::runlog {

class TextFile {
  public:
    enum class Mode { Append, Rewrite };
    // Opens (creating when missing); ZutError (InputOutput) naming the file and the reason
    // when it cannot.
    TextFile(const std::string& path, Mode mode);

    // Writes one line; false when the write failed.
    bool writeLine(std::string_view utf8Line);
    // Closes; false when buffered lines could not be written.
    bool close();
    // Characters that did not fit Windows-1250 so far.
    std::size_t unmappable() const { return unmappable_; }
    const std::string& path() const { return path_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::size_t unmappable_ = 0;
};

// A path text of the program (a directory ends with '\' or '/', either accepted) as a path
// of this machine, each existing component found whatever its case (text::resolvePathCase).
std::string nativeDirectory(std::string_view directory);

}  // namespace zut::runlog
