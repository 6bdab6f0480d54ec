// The console front end of zut-batch: messages and questions on standard error, questions
// answered by --answer, else on a terminal, else Yes; the login dialog without a window; and
// Ctrl-C as the stop request of the running transfer.
#pragma once

#include <optional>
#include <ostream>

#include "app/front_end_port.h"
#include "app/zut_app.h"

namespace zut::cli {

class ConsolePort final : public app::FrontEndPort {
  public:
    // answer: the fixed answer of every question (--answer), or none.
    // interactive: standard input is a terminal (questions can be asked there); progress is
    // shown when standard error is one.
    ConsolePort(std::ostream& err, std::optional<bool> answer, bool interactive, bool showProgress);

    // The core whose stop request Ctrl-C sets; set once it exists.
    void attach(app::ZutApp& core) { core_ = &core; }
    // Messages shown so far.
    int messagesShown() const { return messages_; }

    void message(const std::string& text) override;
    int question(const std::string& text, app::DialogType type, int defaultAnswer) override;
    void processEvents() override;
    // On a terminal: one line rewritten in place ("label: done/total (nn%)").
    void progress(const std::string& label, long long done, long long total) override;
    void showPage(app::Page) override {}
    void setCaption(const std::string&) override {}
    void enableMenus(bool) override {}
    bool showResultFile(const std::string& path) override;
    void showLoginDialog(app::TfmConnectOn& dialog) override;

    // Installs the Ctrl-C handler (once per process).
    static void catchInterrupts();

  private:
    std::ostream& err_;
    std::optional<bool> answer_;
    bool interactive_;
    bool showProgress_;
    bool progressLineOpen_ = false;
    app::ZutApp* core_ = nullptr;
    int messages_ = 0;
};

}  // namespace zut::cli
