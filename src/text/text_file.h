// Reading the text files people write for the program: scripts, structure files, MONITOR.INI,
// the alias file and the instance marker file. They are 8-bit Windows-1250 text with CR LF
// line ends (LF alone is accepted); they come back as the program's UTF-8 text.
//
// A file that starts with the UTF-8 byte-order mark was saved as UTF-8 by an editor (Notepad
// does so): the mark is dropped and the rest is taken as UTF-8 when it is valid UTF-8. Read as
// Windows-1250, the mark would become three characters glued to the first word ("ď»żTABELA"), and
// the first line of every such file would mean nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zut::text {

// The file's bytes as UTF-8 text, by the rules above. Never throws except std::bad_alloc.
std::string decodeTextFile(std::string_view bytes);

// Lines without their line ends: a line ends at LF, a CR right before it is dropped, a CR
// elsewhere is text; a last line without a line end is kept, and no empty line is added after
// the last line end.
std::vector<std::string> splitTextLines(std::string_view text);

// The whole file as UTF-8 text. The path may be written as on Windows and in any case of its
// letters a-z (resolvePathCase). `what` names the file in the message (e.g. "skripta").
// Throws ZutError of kind InputOutput, naming the file and the reason, when the file is
// missing or cannot be read.
std::string readTextFile(const std::string& path, std::string_view what);

// As readTextFile, but a file that does not exist gives nothing. A file that exists and
// cannot be read (no permission, a directory) still throws: its contents are not to be
// replaced by defaults without a word.
std::optional<std::string> readTextFileIfExists(const std::string& path, std::string_view what);

}  // namespace zut::text
