#include "db/alias_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::db {

std::string AliasFile::besideSettings(const std::string& settingsFile) {
    std::string path = settingsFile;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return (std::filesystem::path(path).parent_path() / kAliasFileName).string();
}

AliasFile AliasFile::read(const std::string& path) {
    AliasFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return file;
    }
    const std::string content =
        text::fromCp1250(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::filesystem::path base = std::filesystem::absolute(path).parent_path();
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string_view line =
            text::trim(std::string_view(content).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        std::string location(text::trim(line.substr(eq + 1)));
        for (char& c : location) {
            if (c == '\\') {
                c = '/';
            }
        }
        std::filesystem::path where(location);
        if (where.is_relative()) {
            where = base / where;
        }
        file.entries_.push_back(
            {std::string(text::trim(line.substr(0, eq))), where.lexically_normal().string()});
    }
    return file;
}

std::optional<std::string> AliasFile::locationOf(const std::string& alias) const {
    for (const AliasEntry& e : entries_) {
        if (text::equalsIgnoringAsciiCase(e.alias, text::trim(alias))) {
            return e.location;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AliasFile::aliases() const {
    std::vector<std::string> names;
    for (const AliasEntry& e : entries_) {
        names.push_back(e.alias);
    }
    return names;
}

}  // namespace zut::db
