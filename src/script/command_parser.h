// The parser of script lines. razcleniUkaz splits one line into its command word and up to
// three arguments; findCommand decides which command a line of a script runs, taking "#"
// comments and the conditional lines "/" + tag + "_" + command, which run only when the
// selection of conditional lines (parameter 4 of the command line, currInclude) names their
// tag.
//
// Lengths and positions count characters, not bytes. The texts are UTF-8 made from
// Windows-1250 scripts, where one character was one byte, so every cut falls where it fell in
// the 8-bit text and never inside a letter such as č.
//
// Nothing here throws except std::bad_alloc; every result is an owned value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zut::script {

// One line split into words.
struct ParsedCommand {
    std::string command;  // first word of the line, trimmed, in capitals; empty for a blank line
    std::string argument1;
    std::string argument2;
    std::string argument3;
    // What the line held beyond the 500 characters kept after the command word; empty when
    // nothing was lost. The runner reports it: the line does not run as it was written.
    std::string cutOff;
};

// Splits a line by the rules of the scripts:
// - the command word is the text before the first space, trimmed, in capitals; the rest is
//   at most 500 characters after that space;
// - when the command word occurs within "PREPARE,REFRESH,SQL" (an empty word does not), the
//   whole rest, trimmed, with its case kept, is argument 1;
// - otherwise arguments 1 to 3 are single words in capitals: argument 1 is the word right
//   after the command word (so a second space there makes it empty), leading blanks are
//   skipped before arguments 2 and 3, and what follows argument 2 is cut to 100 characters.
// The text lost to the 500-character cut is kept in cutOff.
ParsedCommand razcleniUkaz(std::string_view line);

enum class CommandKind { Komentar, Connect, LargeRb, Refresh, Replikacija, Sql, Prepare, Other };

struct ScriptCommand {
    CommandKind kind = CommandKind::Other;
    std::string command;  // the word the kind was decided on; "KOMENTAR" for a comment
    std::string argument1;
    std::string argument2;
    std::string argument3;
    std::string cutOff;  // as ParsedCommand::cutOff; empty for a comment
};

// The command a script line runs.
// - A line beginning with "#" is a comment (kind Komentar, no arguments).
// - A line beginning with "/", when currInclude is not "ALL", is conditional. Its tag is the
//   text between "/" and the first "_" of the line when that "_" stands at position 2 to 12
//   (a tag of at most 10 characters), else "XXX". When currInclude contains the tag (an empty
//   tag is never contained; the comparison keeps case), the command word is the parsed word
//   from the character after that "_", at most 30 characters, with the arguments of the
//   parse; otherwise the line is a comment. The parsed word of such a line begins with "/",
//   so its arguments are single words in capitals: a list, then a path.
// - The command word then gives the kind: CONNECT, LARGERB, REFRESH, REPLIKACIJA, SQL or
//   PREPARE; any other word (also a conditional line under "ALL") is Other, which does nothing.
ScriptCommand findCommand(std::string_view line, std::string_view currInclude);

// The first `count` characters of UTF-8 text, or all of it when it is shorter. The view
// refers to `text`.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// The text after its first `count` characters (empty when it has no more). The view refers
// to `text`.
std::string_view dropCharacters(std::string_view text, std::size_t count);

// The number of characters of UTF-8 text.
std::size_t characterCount(std::string_view text);

}  // namespace zut::script
