/*
 * Reads the alias file into entries, each naming either an embedded database directory or an
 * Oracle connect string, and keeps the ORACLE_CLIENT line's library apart from them. read is the
 * only place that fills an AliasFile. find, locationOf, connectStringOf and aliases then search
 * entries_ in file order. whyNotFound uses the path_ and found_ that read recorded to explain a
 * failed lookup.
 */
#include "db/alias_file.h"

#include <filesystem>

#include "text/ascii_case.h"
#include "text/path_case.h"
#include "text/text_file.h"
#include "text/trim.h"

namespace zut::db {

// Backslashes become slashes first, so a Windows-style path still yields its directory on any
// platform. A bare file name has an empty parent, which gives just "ZUT_ALIASES.INI", relative to
// the working directory.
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
    file.path_ = path;
    const std::optional<std::string> content =
        text::readTextFileIfExists(path, "Datoteka seznama baz");
    if (!content) {
        return file;
    }
    file.found_ = true;
    // Relative locations are resolved against the alias file's own directory, made absolute, not
    // against the working directory.
    const std::filesystem::path base = std::filesystem::absolute(path).parent_path();
    for (const std::string& text : text::splitTextLines(*content)) {
        const std::string_view line = text::trim(text);
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        std::string name(text::trim(line.substr(0, eq)));
        std::string location(text::trim(line.substr(eq + 1)));
        if (location.size() >= 7 && text::equalsIgnoringAsciiCase(location.substr(0, 7), "oracle:")) {
            file.entries_.push_back({std::move(name), {}, std::string(text::trim(location.substr(7)))});
            continue;
        }
        for (char& c : location) {
            if (c == '\\') {
                c = '/';
            }
        }
        std::filesystem::path where(location);
        if (where.is_relative()) {
            where = base / where;
        }
        // The ORACLE_CLIENT line is resolved like a directory before it is set aside, so its
        // library path is absolute too. A later ORACLE_CLIENT line replaces an earlier one.
        std::string resolved = text::resolvePathCase(where.lexically_normal().string());
        if (text::equalsIgnoringAsciiCase(name, kClientLibraryKey)) {
            file.clientLibrary_ = std::move(resolved);
            continue;
        }
        file.entries_.push_back({std::move(name), std::move(resolved), {}});
    }
    return file;
}

// The asked alias is trimmed and compared without regard to case. When an alias appears twice, the
// first line wins.
const AliasEntry* AliasFile::find(const std::string& alias) const {
    for (const AliasEntry& e : entries_) {
        if (text::equalsIgnoringAsciiCase(e.alias, text::trim(alias))) {
            return &e;
        }
    }
    return nullptr;
}

std::optional<std::string> AliasFile::locationOf(const std::string& alias) const {
    const AliasEntry* entry = find(alias);
    // The two lookups are told apart only by whether connectString is empty. An "oracle:" line
    // with nothing after it has both fields empty, so it counts here as an embedded entry with an
    // empty location.
    if (entry == nullptr || !entry->connectString.empty()) {
        return std::nullopt;
    }
    return entry->location;
}

std::optional<std::string> AliasFile::connectStringOf(const std::string& alias) const {
    const AliasEntry* entry = find(alias);
    if (entry == nullptr || entry->connectString.empty()) {
        return std::nullopt;
    }
    return entry->connectString;
}

std::string AliasFile::whyNotFound(const std::string& alias) const {
    // A blank alias is checked first, so a missing file is not blamed when no database was chosen.
    if (text::trim(alias).empty()) {
        return "baza ni izbrana";
    }
    if (!found_) {
        return "alias " + alias + " ni znan: datoteka seznama baz " + path_ + " ne obstaja";
    }
    return "alias " + alias + " ni v datoteki " + path_;
}

std::vector<std::string> AliasFile::aliases() const {
    std::vector<std::string> names;
    for (const AliasEntry& e : entries_) {
        names.push_back(e.alias);
    }
    return names;
}

}  // namespace zut::db
