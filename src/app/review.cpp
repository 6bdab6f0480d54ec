/*
 * Offers a transfer's result file for review after a Yes answer; unattended runs skip the
 * question, and a file the viewer refuses brings a warning.
 */
#include "app/review.h"

namespace zut::app {

void offerReview(ZutApp& app, const std::string& text, const std::string& resultFile) {
    if (app.state().pAutomatika) {
        return;
    }
    if (app.vprasaj(text + ".       PREGLED?" + app.state().p_crlf, DialogType::Information) !=
        kDa) {
        return;
    }
    if (!app.port().showResultFile(resultFile)) {
        app.port().message("Prevelik File:" + resultFile + " !   Preglej z navadnim editorjem!");
    }
}

}  // namespace zut::app
