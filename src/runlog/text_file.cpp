#include "runlog/text_file.h"

#include <cerrno>
#include <cstring>

#include "error/zut_error.h"
#include "text/cp1250.h"
#include "text/path_case.h"

namespace zut::runlog {

std::string nativeDirectory(std::string_view directory) {
    return text::resolvePathCase(directory);
}

TextFile::TextFile(const std::string& path, Mode mode) : path_(path) {
    file_.reset(std::fopen(nativeDirectory(path).c_str(), mode == Mode::Append ? "ab" : "wb"));
    if (!file_) {
        throw ZutError(ErrorKind::InputOutput, "cannot open " + path + ": " + std::strerror(errno),
                       placeInFile(path));
    }
}

bool TextFile::writeLine(std::string_view utf8Line) {
    if (!file_) {
        return false;
    }
    text::Cp1250Text line = text::toCp1250(utf8Line);
    unmappable_ += line.unmappable.size();
    line.bytes += "\r\n";
    return std::fwrite(line.bytes.data(), 1, line.bytes.size(), file_.get()) == line.bytes.size();
}

bool TextFile::close() {
    if (!file_) {
        return true;
    }
    const bool ok = std::fclose(file_.release()) == 0;
    return ok;
}

}  // namespace zut::runlog
