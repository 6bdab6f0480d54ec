#include "runlog/result_file.h"

#include <filesystem>

#include "error/zut_error.h"

namespace zut::runlog {

std::string resultFileName(const std::string& directory, const std::string& name) {
    return directory + "rezultati\\" + name + ".rez";
}

TextFile openResultFile(const std::string& directory, const std::string& name,
                        const std::string& title) {
    const std::string folder = directory + "rezultati\\";
    std::error_code error;
    std::filesystem::create_directory(nativeDirectory(folder), error);
    // One level only; a folder that cannot be made (a file of its name in the way, no right to
    // write) is named here rather than through the file that cannot then be created in it.
    std::error_code notFound;
    if (!std::filesystem::is_directory(nativeDirectory(folder), notFound)) {
        ErrorPlace place;
        place.file = folder;
        throw ZutError(ErrorKind::InputOutput,
                       "cannot create the result folder " + folder + ": " +
                           (error ? error.message() : std::string("not a folder")),
                       place);
    }
    TextFile file(resultFileName(directory, name), TextFile::Mode::Rewrite);
    file.writeLine(title);
    return file;
}

}  // namespace zut::runlog
