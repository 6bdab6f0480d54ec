#include "text/text_file_writer.h"

#include <cerrno>
#include <cstring>

#include "text/cp1250.h"
#include "text/path_case.h"

namespace zut::text {

TextFileWriter::TextFileWriter(const std::string& path, Mode mode) : path_(path) {
    file_.reset(std::fopen(resolvePathCase(path).c_str(), mode == Mode::Append ? "ab" : "wb"));
    if (!file_) {
        throw ZutError(ErrorKind::InputOutput, "cannot open " + path + ": " + std::strerror(errno),
                       placeInFile(path));
    }
}

bool TextFileWriter::writeLine(std::string_view utf8Line) {
    if (!file_) {
        return false;
    }
    Cp1250Text line = toCp1250(utf8Line);
    unmappable_ += line.unmappable.size();
    line.bytes += "\r\n";
    return std::fwrite(line.bytes.data(), 1, line.bytes.size(), file_.get()) == line.bytes.size();
}

bool TextFileWriter::flush() {
    return file_ && std::fflush(file_.get()) == 0;
}

bool TextFileWriter::close() {
    if (!file_) {
        return true;
    }
    return std::fclose(file_.release()) == 0;
}

void requireWindows1250(std::string_view utf8, const std::string& path, ErrorKind kind) {
    const Cp1250Text encoded = toCp1250(utf8);
    if (!encoded.complete()) {
        throw ZutError(kind, path + ": Windows-1250 cannot hold the character " +
                                 codePointName(encoded.unmappable.front()));
    }
}

std::size_t writeTextFile(const std::string& path, const std::vector<std::string>& utf8Lines,
                          std::string_view what) {
    TextFileWriter file(path, TextFileWriter::Mode::Rewrite);
    bool written = true;
    for (const std::string& line : utf8Lines) {
        written = file.writeLine(line) && written;
    }
    written = file.close() && written;
    if (!written) {
        const std::string named = what.empty() ? path : std::string(what) + " " + path;
        throw ZutError(ErrorKind::InputOutput, "cannot write " + named, placeInFile(path));
    }
    return file.unmappable();
}

}  // namespace zut::text
