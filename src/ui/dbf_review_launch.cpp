#include "ui/dbf_review_window.h"
#include "ui/main_window.h"

namespace zut::ui {

void TfmZUT::openDbfReview(const std::string& path) {
    // One review window for the program's life, as the program has always kept it.
    if (fmDBF_ == nullptr) {
        fmDBF_ = new TfmDBF(this);
    }
    fmDBF_->showFile(path);
}

}  // namespace zut::ui
