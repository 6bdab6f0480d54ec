// `zut-tool struct [--ini FILE] ALIAS USER PASSWORD OWNER TABLE FILE [--mst]`: writes the
// structure file of a table without the desktop program, as the structure editor would with
// its proposed marks: the columns of OWNER.TABLE from the dictionary, marked by the naming
// conventions (the replication setting comes from MONITOR.INI), saved as FILE (a .str file,
// or with --mst a master/detail .mst file), and the empty DBF of the transfer created in
// FILE's folder, named after the table.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Returns 0 when the file and the DBF were written; 1 for a wrong command line (with the
// usage line), a failed logon, a table without columns, or a file or DBF that could not be
// written, with the reason on err. The editor's own messages (warnings) also go to err.
// Never throws.
int runStructCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zut::cli
