// Paths that people and files give (scripts, structure files, MONITOR.INI, DBF names) as paths
// of this machine. They were written on Windows, where "\" separates directories and the case
// of letters does not matter, and they name files copied from Windows installations, whose
// case is whatever the copying left (IZVOZ/ka000hed.dbf asked for as izvoz\KA000HED.DBF).
//
// Only the letters a to z are taken as equal to their capitals, as everywhere in the program.
#pragma once

#include <string>
#include <string_view>

namespace zut::text {

// The path on this machine for a program path text: every "\" made "/", and every component
// (directories and the file) that does not exist as written replaced by the one entry of its
// directory whose name differs from it only in the case of a-z. The path as written wins when
// it exists; where no entry matches, or several do, the rest of the path is kept as written,
// so that a file about to be created gets its given name inside resolved directories and a
// missing file is reported under the name the person wrote. "." and ".." are kept, and so are
// a leading "/" and a trailing separator.
//
// Reads directories only; never throws (an unreadable directory counts as no match).
std::string resolvePathCase(std::string_view path);

}  // namespace zut::text
