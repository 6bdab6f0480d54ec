#include "script/command_parser.h"

#include <array>
#include <utility>

#include "text/ascii_case.h"
#include "text/trim.h"

namespace zut::script {
namespace {

// Words whose whole rest of the line is their one argument. The test is a substring test on
// this text, so parts such as "RE" or "SQ" also take the whole rest; those words then match
// no command and do nothing.
constexpr std::string_view kWholeRestCommands = "PREPARE,REFRESH,SQL";

constexpr std::size_t kRestLength = 500;
constexpr std::size_t kRestAfterArgument2 = 100;
constexpr std::size_t kConditionalWordLength = 30;
// The "_" of a conditional line must stand at position 2 to 12 to end its tag.
constexpr std::size_t kFirstTagEnd = 2;
constexpr std::size_t kLastTagEnd = 12;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

struct AtSpace {
    std::string_view before;
    std::string_view after;
};

// The text before the first space and after it; a text without a space is all "before".
AtSpace splitAtSpace(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, space), text.substr(space + 1)};
}

CommandKind kindOf(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, CommandKind>, 6> kCommands{{
        {"CONNECT", CommandKind::Connect},
        {"LARGERB", CommandKind::LargeRb},
        {"REFRESH", CommandKind::Refresh},
        {"REPLIKACIJA", CommandKind::Replikacija},
        {"SQL", CommandKind::Sql},
        {"PREPARE", CommandKind::Prepare},
    }};
    for (const auto& [name, kind] : kCommands) {
        if (word == name) {
            return kind;
        }
    }
    return CommandKind::Other;
}

ScriptCommand comment() {
    ScriptCommand command;
    command.kind = CommandKind::Komentar;
    command.command = "KOMENTAR";
    return command;
}

}  // namespace

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

std::string_view dropCharacters(std::string_view text, std::size_t count) {
    return text.substr(firstCharacters(text, count).size());
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

ParsedCommand razcleniUkaz(std::string_view line) {
    // The appended space ends the last word of a line like any other word.
    const std::string padded = std::string(line) + ' ';
    const AtSpace first = splitAtSpace(padded);
    ParsedCommand parsed;
    parsed.command = text::upperAscii(text::trim(first.before));
    std::string_view rest = firstCharacters(first.after, kRestLength);
    // Blanks past the cut (the appended space among them) lose nothing.
    parsed.cutOff = std::string(text::trim(first.after.substr(rest.size())));

    if (!parsed.command.empty() && kWholeRestCommands.find(parsed.command) != std::string::npos) {
        parsed.argument1 = std::string(text::trim(rest));
        return parsed;
    }

    // No blanks are skipped here: "CONNECT  vork" has an empty argument 1.
    const AtSpace word1 = splitAtSpace(rest);
    parsed.argument1 = text::upperAscii(text::trim(word1.before));
    // What follows argument 1 is a part of a rest of at most 500 characters already.
    rest = text::trimLeft(word1.after);
    if (rest.empty()) {
        return parsed;
    }
    const AtSpace word2 = splitAtSpace(rest);
    parsed.argument2 = text::upperAscii(word2.before);
    rest = text::trimLeft(firstCharacters(word2.after, kRestAfterArgument2));
    if (rest.empty()) {
        return parsed;
    }
    parsed.argument3 = text::upperAscii(splitAtSpace(rest).before);
    return parsed;
}

ScriptCommand findCommand(std::string_view line, std::string_view currInclude) {
    if (line.starts_with('#')) {
        return comment();
    }
    ParsedCommand parsed = razcleniUkaz(line);
    std::string word = std::move(parsed.command);

    if (line.starts_with('/') && currInclude != "ALL") {
        const std::size_t underscore = line.find('_');
        // Position of the "_" counted from 1; 0 when the line has none.
        const std::size_t position = underscore == std::string_view::npos
                                         ? 0
                                         : characterCount(line.substr(0, underscore)) + 1;
        const std::string_view tag = position >= kFirstTagEnd && position <= kLastTagEnd
                                         ? line.substr(1, underscore - 1)
                                         : std::string_view("XXX");
        if (tag.empty() || currInclude.find(tag) == std::string_view::npos) {
            return comment();
        }
        // The parsed word is the start of the line, so the "_" stands at the same position in
        // it; a line without "_" keeps its whole word, which begins with "/" and runs nothing.
        word = std::string(firstCharacters(dropCharacters(word, position), kConditionalWordLength));
    }

    ScriptCommand command;
    command.kind = kindOf(word);
    command.command = std::move(word);
    command.argument1 = std::move(parsed.argument1);
    command.argument2 = std::move(parsed.argument2);
    command.argument3 = std::move(parsed.argument3);
    command.cutOff = std::move(parsed.cutOff);
    return command;
}

}  // namespace zut::script
