/*
 * Path helpers for package files, plus the reading and replacing of a directory's manifest file.
 * readManifest resolves the path with resolvePathCase, reads the whole file and hands the text to
 * parseManifest. writeManifest and rewriteManifest turn a Manifest into JSON with toJson and leave
 * the replacing of the file to replaceWholeFile.
 */
#include "manifest/manifest_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "error/zut_error.h"
#include "text/path_case.h"
#include "text/whole_file.h"

namespace zut::manifest {
namespace {

// Reads errno when called, so it must come straight after the call that failed.
[[noreturn]] void fail(const std::string& message, const std::string& path) {
    throw ZutError::at(ErrorKind::InputOutput, message + ": " + std::strerror(errno),
                       placeInFile(path));
}

}  // namespace

std::string directoryOfFile(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    // The result keeps its separator, so a file name can be appended directly: "C:\A\B.DBF" gives
    // "C:\A\".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string memoNameOf(const std::string& dbfName) {
    const std::size_t dot = dbfName.find_last_of('.');
    // Only the last extension is replaced; a name without a dot gets ".DBT" appended.
    return (dot == std::string::npos ? dbfName : dbfName.substr(0, dot)) + ".DBT";
}

std::string manifestPath(const std::string& directory) {
    std::string path = directory;
    // An empty directory gives the bare file name, relative to the working directory.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return path + kManifestFileName;
}

std::optional<Manifest> readManifest(const std::string& directory) {
    const std::string path = text::resolvePathCase(manifestPath(directory));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Only an absent file gives nullopt; a file that exists but cannot be opened is an error.
        if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
            return std::nullopt;
        }
        fail("Datoteke manifesta ni mogoče brati", path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        fail("Datoteke manifesta ni mogoče brati", path);
    }
    return parseManifest(text.str(), path);
}

void writeManifest(const std::string& directory, const Manifest& manifest) {
    text::replaceWholeFile(manifestPath(directory), toJson(manifest), "Datoteke manifesta");
}

bool rewriteManifest(const std::string& directory,
                     const std::function<std::optional<Manifest>()>& make) {
    return text::replaceWholeFile(
        manifestPath(directory),
        [&make]() -> std::optional<std::string> {
            const std::optional<Manifest> made = make();
            // Passes make's nullopt through, so replaceWholeFile is given no text, and
            // rewriteManifest returns whatever replaceWholeFile does.
            return made ? std::optional<std::string>(toJson(*made)) : std::nullopt;
        },
        "Datoteke manifesta");
}

}  // namespace zut::manifest
