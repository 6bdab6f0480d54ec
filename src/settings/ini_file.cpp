/*
 * Holds MONITOR.INI as a vector of lines, each keeping its text as read and, for section and value
 * lines, the parsed name, key and value. load fills the vector, and find scans it from the top
 * while tracking the current section. read and readString go through find. write either rebuilds
 * the text of the found line or inserts a new one, so save only has to emit every line's text in
 * order with CR LF.
 */
#include "settings/ini_file.h"

#include "error/zut_error.h"
#include "text/ascii_case.h"
#include "text/cp1250.h"
#include "text/text_file.h"
#include "text/trim.h"
#include "text/whole_file.h"

namespace zut::settings {
namespace {

// Only the letters a to z are folded, as everywhere in the program.
bool sameName(std::string_view a, std::string_view b) {
    // Both names are trimmed before the comparison, so " zut " matches "ZUT".
    return text::equalsIgnoringAsciiCase(text::trim(a), text::trim(b));
}

}  // namespace

IniFile IniFile::load(const std::string& path) {
    IniFile file;
    // A missing file gives nullopt, and the result is then an empty file with found_ false.
    const std::optional<std::string> content =
        text::readTextFileIfExists(path, "Datoteka nastavitev");
    if (!content) {
        return file;
    }
    file.found_ = true;
    for (std::string& text : text::splitTextLines(*content)) {
        Line line;
        line.text = text;
        const std::string_view trimmed = text::trim(text);
        // A section line starts with "[" after trimming and contains a "]"; the name is the
        // trimmed text up to the first "]", so "[ ZUT ] x" names ZUT and "[]" names the empty
        // section.
        if (trimmed.size() >= 2 && trimmed.front() == '[' &&
            trimmed.find(']') != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.section = std::string(text::trim(trimmed.substr(1, trimmed.find(']') - 1)));
        } else if (const auto eq = text.find('=');
                   eq != std::string::npos && !trimmed.empty() && trimmed.front() != ';') {
            line.kind = Line::Kind::Value;
            line.key = std::string(text::trim(std::string_view(text).substr(0, eq)));
            line.value = std::string(text::trim(std::string_view(text).substr(eq + 1)));
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

// Every header updates inSection, so a key in a repeated section is found too; the first matching
// line in the file wins.
long IniFile::find(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            inSection = sameName(line.section, section);
        } else if (inSection && line.kind == Line::Kind::Value && sameName(line.key, key)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    const long at = find(section, key);
    if (at < 0) {
        return std::nullopt;
    }
    return lines_[static_cast<std::size_t>(at)].value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // The fallback is used only when the key is absent; a key present with an empty value gives
    // "".
    return read(section, key).value_or(std::string(fallback));
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    if (const long at = find(section, key); at >= 0) {
        Line& line = lines_[static_cast<std::size_t>(at)];
        line.value = std::string(value);
        // The text is rebuilt from the key as the file spells it, so spaces around "=" on the
        // original line are not kept.
        line.text = line.key + "=" + line.value;
        return;
    }
    Line entry;
    entry.kind = Line::Kind::Value;
    entry.key = std::string(key);
    entry.value = std::string(value);
    entry.text = entry.key + "=" + entry.value;
    // After the last line of the section, blank lines before the next section excluded.
    long sectionLine = -1;
    // A new key goes into the first header of that name, even if the section is repeated later.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section && sameName(lines_[i].section, section)) {
            sectionLine = static_cast<long>(i);
            break;
        }
    }
    // With no such section, a header in the caller's spelling and then the entry are appended at
    // the end of the file.
    if (sectionLine < 0) {
        Line header;
        header.kind = Line::Kind::Section;
        header.section = std::string(section);
        header.text = "[" + header.section + "]";
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(entry));
        return;
    }
    std::size_t insertAt = static_cast<std::size_t>(sectionLine) + 1;
    // insertAt moves past every non-blank line up to the next header: for [ZUT], A=1, a blank
    // line, [X], the entry goes in before the blank line.
    for (std::size_t i = insertAt; i < lines_.size() && lines_[i].kind != Line::Kind::Section;
         ++i) {
        if (!text::trim(lines_[i].text).empty()) {
            insertAt = i + 1;
        }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
}

std::vector<char32_t> IniFile::save(const std::string& path) const {
    std::string content;
    for (const Line& line : lines_) {
        content += line.text;
        // Every line, the last one too, ends with CR LF.
        content += "\r\n";
    }
    text::Cp1250Text encoded = text::toCp1250(content);
    // Written beside and then put in place, so that a failure never leaves half a file; for its
    // owner only, since the file holds stored passwords.
    text::replaceWholeFile(path, encoded.bytes, "Datoteke nastavitev", 0600);
    // These are the characters toCp1250 wrote as "?".
    return std::move(encoded.unmappable);
}

}  // namespace zut::settings
