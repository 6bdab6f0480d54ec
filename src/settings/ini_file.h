// The settings file MONITOR.INI as the platform's INI reader and writer treat it: "[SECTION]"
// lines open sections, "KEY=VALUE" lines give values; sections and keys are matched without
// regard to case; a missing file or key gives nothing. Writing changes one value and keeps
// every other line of the file as it was. The file is 8-bit Windows-1250 with CR LF line ends;
// values are the program's UTF-8 text. The file holds passwords, so a file created here is
// readable by its owner only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zut::settings {

class IniFile {
  public:
    // Reads the file; a missing file gives an empty one. The file is not kept open. A file
    // that exists but cannot be read throws ZutError (InputOutput): writing defaults over it
    // would lose its stored passwords.
    static IniFile load(const std::string& path);
    // The file existed when it was loaded.
    bool found() const { return found_; }

    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Sets a value, adding the key at the end of its section, or the section at the end of the
    // file.
    void write(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file. Returns the characters that Windows-1250 cannot hold (written as '?'),
    // for the caller to report; throws ZutError (InputOutput) when the file cannot be written.
    std::vector<char32_t> save(const std::string& path) const;

  private:
    struct Line {
        std::string text;     // the line as read (UTF-8), for lines kept as they are
        std::string section;  // for a section line: its name
        std::string key;      // for a value line: its key
        std::string value;    // for a value line: its value
        enum class Kind { Other, Section, Value } kind = Kind::Other;
    };
    // Index of the value line of key in section, or -1.
    long find(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    bool found_ = false;
};

}  // namespace zut::settings
