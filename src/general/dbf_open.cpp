/*
 * Builds the DBF names and paths of a transfer and opens a table object on one of them. The
 * engine's exceptions do not propagate: they become a message passed to the caller's callback and
 * a false result.
 */
#include "general/dbf_open.h"

namespace zut::general {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

}  // namespace

std::string imeDBF(std::string_view name, bool cut) {
    std::string result(name);
    if (cut) {
        // Example: "C:\dir.v2\grupe.x" with cut gives "C:\dir.v2\grupe", while "dir.v2/grupe"
        // stays whole because the dot search starts after the last separator.
        const std::size_t fileStart = result.find_last_of("/\\") + 1;  // npos + 1 == 0
        const std::size_t dot = result.find('.', fileStart);
        if (dot != std::string::npos) {
            result.erase(dot);
        }
    }
    return result;
}

std::string inDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // A directory already ending in '/' or '\' gets no second separator, and an empty directory
    // leaves the name alone. Example: "C:\prenos" and "A" give "C:\prenos/A".
    if (!path.empty() && !isSeparator(path.back())) {
        path += '/';
    }
    path += name;
    return path;
}

bool odpriDBF(dbf::TXBase& table, const std::string& saveDir, const std::string& name,
              const std::string& searchField, const ShowMessage& show) {
    try {
        // Closing first lets one object be reused for another file.
        if (table.Active()) {
            table.Close();
        }
        table.SetFilename(inDirectory(saveDir, name));
        table.Open();
    } catch (const std::exception&) {
        show("NE MOREM ODPRETI tabele: " + name);
        return false;
    }
    if (!searchField.empty()) {
        try {
            // The search field is set only after a successful open; on failure here the table is
            // not closed by this code.
            table.SetSearchField(searchField);
        } catch (const std::exception&) {
            show("NE MOREM KREIRATI indeksa: " + name + " (" + searchField + ")");
            return false;
        }
    }
    return true;
}

}  // namespace zut::general
