// The desktop program's side of the front-end port: message boxes, the confirmation dialog,
// event pumping with the page's counters kept current, progress, pages, caption, menus, the
// result viewer and the login dialog, all over the main window.
#pragma once

#include "app/front_end_port.h"

namespace zut::ui {

class TfmZUT;

class QtPort : public app::FrontEndPort {
  public:
    explicit QtPort(TfmZUT& window) : window_(window) {}
    void message(const std::string& text) override;
    // In the window's status line, where it stays until the next one: an unattended run goes
    // on without waiting for anyone.
    void notice(const std::string& text) override;
    int question(const std::string& text, app::DialogType type, int defaultAnswer) override;
    void processEvents() override;
    void progress(const std::string& label, long long done, long long total) override;
    void showPage(app::Page page) override;
    void setCaption(const std::string& caption) override;
    void enableMenus(bool enabled) override;
    bool showResultFile(const std::string& path) override;
    void showLoginDialog(app::TfmConnectOn& dialog) override;

  private:
    TfmZUT& window_;
};

}  // namespace zut::ui
