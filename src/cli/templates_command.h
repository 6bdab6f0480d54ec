// `zut-tool templates DIR [--family GRUPE|PALETE|GRUPE023]`: makes in DIR the DBF templates
// that the groups, pallets and groups 023 exports refill but do not make, those of one family
// or all, where they are missing; a file already there is kept as it is.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace zut::cli {

// Prints a line for each template: the file made, or the file kept and "already there".
// Returns 0 on success; 2 for a wrong command line (an unknown family, no DIR), 5 when DIR or
// a file cannot be written, with a "zut-tool: " line on err. Never throws.
int runTemplatesCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace zut::cli
