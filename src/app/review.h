// Offering a transfer's result file for review: only in interactive runs, after the question
// "... .       PREGLED?"; the viewer shows the file.
#pragma once

#include <string>

#include "app/zut_app.h"

namespace zut::app {

// Asks `text` + ".       PREGLED?" + CR LF (information) and on Yes shows the file. When the
// viewer cannot load it, "Prevelik File:" + file + " !   Preglej z navadnim editorjem!" is
// shown. Nothing happens in an unattended run.
void offerReview(ZutApp& app, const std::string& text, const std::string& resultFile);

}  // namespace zut::app
