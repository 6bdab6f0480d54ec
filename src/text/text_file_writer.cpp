/*
 * Writes the program's UTF-8 lines as Windows-1250 files with CR LF line ends. TextFileWriter
 * opens its file through resolvePathCase, converts each line with toCp1250 and adds the characters
 * that did not fit to a running count. Every failure goes through failed, which throws with the
 * path and the system's reason. writeTextFile takes one writer from open to close, and
 * requireWindows1250 lets a caller refuse text before anything is written.
 */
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

void TextFileWriter::writeLine(std::string_view utf8Line) {
    if (!file_) {
        // After close() the file is gone, so a later write throws with EBADF instead of using a
        // null FILE.
        failed(EBADF);
    }
    Cp1250Text line = toCp1250(utf8Line);
    unmappable_ += line.unmappable.size();
    line.bytes += "\r\n";
    if (std::fwrite(line.bytes.data(), 1, line.bytes.size(), file_.get()) != line.bytes.size()) {
        failed(errno);
    }
}

void TextFileWriter::flush() {
    if (file_ && std::fflush(file_.get()) != 0) {
        failed(errno);
    }
}

void TextFileWriter::close() {
    // release() comes first so the unique_ptr never closes the file a second time, even when
    // fclose reports an error.
    if (file_ && std::fclose(file_.release()) != 0) {
        failed(errno);
    }
}

void TextFileWriter::failed(int error) const {
    throw ZutError(ErrorKind::InputOutput, "cannot write " + path_ + ": " + std::strerror(error),
                   placeInFile(path_));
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
    try {
        for (const std::string& line : utf8Lines) {
            file.writeLine(line);
        }
        file.close();
    } catch (const ZutError& e) {
        // With no `what` the writer's error goes on unchanged; otherwise its text is prefixed with
        // `what`.
        if (what.empty()) {
            throw;
        }
        throw ZutError(ErrorKind::InputOutput, std::string(what) + ": " + e.what(),
                       placeInFile(path));
    }
    return file.unmappable();
}

}  // namespace zut::text
