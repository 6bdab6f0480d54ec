/*
 * Reads the text files people write and turns their bytes into the program's UTF-8 text. readBytes
 * opens the path after resolvePathCase, reads it whole in 4096-byte pieces, and turns a missing or
 * unreadable file into a ZutError. decodeTextFile then drops a leading byte-order mark and keeps
 * the rest as UTF-8 when isValidUtf8 accepts it; otherwise every byte is decoded as Windows-1250.
 * splitTextLines cuts the decoded text into lines for callers.
 */
#include "text/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "error/zut_error.h"
#include "text/cp1250.h"
#include "text/path_case.h"

namespace zut::text {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t min = 0;
        char32_t ch = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // Example "C3 A8": lead 0xC3 gives length 2 and ch 0x03; the next byte adds its low
            // bits, ch = (0x03 << 6) | 0x28 = 0xE8, which is at least min 0x80, so it passes. The
            // overlong "C0 80" gives ch 0, below min, and fails.
            length = 2, min = 0x80, ch = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, min = 0x800, ch = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, ch = lead & 0x07;
        } else {
            // A continuation byte 0x80-0xBF as lead, or any byte 0xF8-0xFF, is malformed.
            return false;
        }
        // A sequence cut off by the end of the text is malformed.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            ch = (ch << 6) | (next & 0x3F);
        }
        if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

ZutError unreadable(const std::string& path, std::string_view what, int error) {
    return ZutError::at(ErrorKind::InputOutput,
                        std::string(what) + " ni berljiva: " + std::strerror(error),
                        placeInFile(path));
}

// The file's bytes, or nothing when it does not exist and `mayBeMissing`.
std::optional<std::string> readBytes(const std::string& path, std::string_view what,
                                     bool mayBeMissing) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(resolvePathCase(path).c_str(), "rb"));
    if (!file) {
        // errno is read right after fopen, before any other call can change it.
        if (errno == ENOENT && mayBeMissing) {
            return std::nullopt;
        }
        if (errno == ENOENT) {
            throw ZutError::at(ErrorKind::InputOutput, std::string(what) + " ne obstaja",
                               placeInFile(path));
        }
        throw unreadable(path, what, errno);
    }
    std::string bytes;
    char buffer[4096];
    std::size_t got = 0;
    // fread gives 0 both at the end and on an error; ferror below tells which.
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        throw unreadable(path, what, errno);
    }
    return bytes;
}

}  // namespace

std::string decodeTextFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
        // When the text after the mark is not valid UTF-8, the mark stays dropped and only the
        // rest is decoded as Windows-1250.
        if (isValidUtf8(bytes)) {
            return std::string(bytes);
        }
    }
    return fromCp1250(bytes);
}

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop ends at the text's size, so a final LF adds no empty line and empty text gives no
    // lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // `next` is taken before `end` is moved back over a CR, so dropping the CR never changes
        // where the next line starts. Example "a\r\nb": end 2, next 3, end becomes 1 giving "a";
        // then start 3 finds no LF and gives "b".
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        } else if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::string readTextFile(const std::string& path, std::string_view what) {
    // With mayBeMissing false, readBytes throws rather than give nothing, so the dereference
    // always has a value.
    return decodeTextFile(*readBytes(path, what, false));
}

std::optional<std::string> readTextFileIfExists(const std::string& path, std::string_view what) {
    const std::optional<std::string> bytes = readBytes(path, what, true);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeTextFile(*bytes);
}

}  // namespace zut::text
