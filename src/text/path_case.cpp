/*
 * Turns a path written the Windows way into one that exists on this machine: backslashes become
 * slashes, and each component missing as written is looked up in its directory among names that
 * differ only in the case of a-z. It is taken only when exactly one such name exists.
 * resolvePathCase walks the path one component at a time, and the resolved prefix it builds is the
 * directory that onlyCaseMatch lists for the next component.
 */
#include "text/path_case.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "text/ascii_case.h"

namespace zut::text {
namespace {

namespace fs = std::filesystem;

bool present(const std::string& path) {
    std::error_code ignored;
    // symlink_status lets a dangling symlink count as present; an error goes to `ignored` and the
    // status it leaves makes exists() false.
    return fs::exists(fs::symlink_status(path, ignored));
}

// The one entry of `directory` whose name equals `name` but for the case of a-z; none when
// there is no such entry or more than one.
std::optional<std::string> onlyCaseMatch(const std::string& directory, std::string_view name) {
    std::error_code error;
    // An empty prefix means the first component of a relative path, so the current directory is
    // listed.
    fs::directory_iterator it(directory.empty() ? "." : directory, error);
    if (error) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            return std::nullopt;
        }
        std::string entry = it->path().filename().string();
        if (equalsIgnoringAsciiCase(entry, name)) {
            if (found) {
                return std::nullopt;  // KA000HED.DBF beside ka000hed.dbf: neither is chosen
            }
            found = std::move(entry);
        }
    }
    return found;
}

}  // namespace

std::string resolvePathCase(std::string_view path) {
    std::string given(path);
    std::replace(given.begin(), given.end(), '\\', '/');
    // A path that exists as written is returned without listing any directory.
    if (given.empty() || present(given)) {
        return given;
    }
    std::string resolved;
    std::size_t start = 0;
    if (given.front() == '/') {
        resolved = "/";
        start = 1;
    }
    for (;;) {
        const std::size_t slash = given.find('/', start);
        const std::size_t end = slash == std::string::npos ? given.size() : slash;
        const std::string_view component(given.data() + start, end - start);
        if (component.empty() || component == "." || component == ".." ||
            present(resolved + std::string(component))) {
            resolved += component;
        } else if (const auto match = onlyCaseMatch(resolved, component)) {
            resolved += *match;
        } else {
            // From the first unmatched component on, the rest is copied as written, separators and
            // all, so a trailing "/" stays.
            resolved += given.substr(start);
            return resolved;
        }
        if (slash == std::string::npos) {
            return resolved;
        }
        resolved += '/';
        start = slash + 1;
    }
}

}  // namespace zut::text
