#include "runlog/result_file.h"

#include <filesystem>

namespace zut::runlog {

std::string resultFileName(const std::string& directory, const std::string& name) {
    return directory + "rezultati\\" + name + ".rez";
}

TextFile openResultFile(const std::string& directory, const std::string& name,
                        const std::string& title) {
    std::error_code ignored;
    std::filesystem::create_directory(nativeDirectory(directory + "rezultati\\"), ignored);
    TextFile file(resultFileName(directory, name), TextFile::Mode::Rewrite);
    file.writeLine(title);
    return file;
}

}  // namespace zut::runlog
