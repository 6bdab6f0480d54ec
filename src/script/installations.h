// The files and aliases of unattended runs: the placeholders of the database alias in CONNECT
// lines, the instance marker file that says which aliases hold several installations, and the
// lines of a script file.
//
// Both files are 8-bit Windows-1250 text with lines ending in CR LF (LF alone is accepted);
// their lines are returned as the program's UTF-8 text (text/text_file.h: a UTF-8 file with a
// byte-order mark is read as UTF-8, without the mark).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::script {

// The alias a CONNECT line names: an alias not beginning with "XXXXX" is itself; exactly
// "XXXXXS" stands for the source alias, any other "XXXXX..." for the destination alias.
std::string dajBazo(std::string_view alias, std::string_view p_sourceBase,
                    std::string_view p_destBase);

// Whether the instance marker file says that the database of `alias` holds several
// installations: the first line whose text in capitals begins with the alias in capitals and
// "=" decides, by containing "TRUE" in capitals. Only the letters a to z are compared without
// regard to case. A missing file, or no such line, gives false. The caller passes the path of
// the file `vecInstalacij` in the current directory.
// Throws ZutError (InputOutput) naming the file when it exists but cannot be read.
bool aliJeVecInstacijNaTrenutniInstanci(std::string_view alias, const std::string& markerFile);

// The lines of a script file, in order, without their line ends; a last line without a line
// end is kept, and no empty line is added after the last line end. A "\" in the path is taken
// as a directory separator and every component is found whatever the case of its letters a-z
// (text::resolvePathCase), so scripts named as on Windows are found.
// Throws ZutError (InputOutput) naming the file when it is missing or cannot be read: the run
// cannot go on without its commands.
std::vector<std::string> loadScriptLines(const std::string& path);

// The lines of any Windows-1250 text file of the program (structure files too), as UTF-8,
// found as loadScriptLines finds a script. `what` names the file in the error, as the
// beginning of a sentence ("Strukturna datoteka").
std::vector<std::string> readWindows1250Lines(const std::string& path, std::string_view what);

}  // namespace zut::script
