#include "script/installations.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/path_case.h"

namespace zut::script {
namespace {

constexpr std::string_view kPlaceholder = "XXXXX";
constexpr std::string_view kSourcePlaceholder = "XXXXXS";

// Paths written on Windows keep working: "\" separates directories as "/" does, and the case
// of a-z in any component does not matter.
std::string nativePath(std::string_view path) {
    return text::resolvePathCase(path);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file as Windows-1250 bytes. `what` names the file in the message.
std::string readBytes(const std::string& path, std::string_view what) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(nativePath(path).c_str(), "rb"));
    if (!file) {
        throw std::runtime_error("cannot read " + std::string(what) + " " + path + ": " +
                                 std::strerror(errno));
    }
    std::string bytes;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        throw std::runtime_error("cannot read " + std::string(what) + " " + path + ": " +
                                 std::strerror(errno));
    }
    return bytes;
}

// Lines end in LF, usually preceded by CR; a CR elsewhere is part of the text.
std::vector<std::string> splitLines(const std::string& utf8) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        const std::size_t next = end == std::string::npos ? utf8.size() : end + 1;
        if (end == std::string::npos) {
            end = utf8.size();
        } else if (end > start && utf8[end - 1] == '\r') {
            --end;
        }
        lines.push_back(utf8.substr(start, end - start));
        start = next;
    }
    return lines;
}

}  // namespace

std::string dajBazo(std::string_view alias, std::string_view p_sourceBase,
                    std::string_view p_destBase) {
    if (!alias.starts_with(kPlaceholder)) {
        return std::string(alias);
    }
    return std::string(alias == kSourcePlaceholder ? p_sourceBase : p_destBase);
}

bool aliJeVecInstacijNaTrenutniInstanci(std::string_view alias, const std::string& markerFile) {
    std::error_code ignored;
    if (!std::filesystem::exists(nativePath(markerFile), ignored)) {
        return false;
    }
    const std::string key = text::upperAscii(alias) + "=";
    for (const std::string& line :
         splitLines(text::fromCp1250(readBytes(markerFile, "the instance marker file")))) {
        const std::string upper = text::upperAscii(line);
        if (upper.starts_with(key)) {
            return upper.find("TRUE") != std::string::npos;
        }
    }
    return false;
}

std::vector<std::string> loadScriptLines(const std::string& path) {
    return readWindows1250Lines(path, "the script file");
}

std::vector<std::string> readWindows1250Lines(const std::string& path, std::string_view what) {
    return splitLines(text::fromCp1250(readBytes(path, what)));
}

}  // namespace zut::script
