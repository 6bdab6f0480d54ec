// What a script line leaves undone of what its writer wrote. The runner passes over a line it
// does not understand, or runs less of it than it says, as it always has; these findings let
// it say so, so that nothing in a script is skipped without a word and an unattended run can
// end with a status that tells.
//
// Understood, and so without findings: comments ("#"), blank lines, conditional lines whose tag
// is not selected, and every line whose command and arguments run as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zut::script {

// The findings of one line, each a short Slovenian phrase that says what was not understood
// or what was lost (e.g. "neznan ukaz REFRES"); empty when the line runs as written.
// `currInclude` is the selection of conditional lines, as for findCommand.
std::vector<std::string> lineFindings(std::string_view line, std::string_view currInclude);

}  // namespace zut::script
