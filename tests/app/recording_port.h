// A front end for tests: records what the core shows and answers questions from a list.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end_port.h"
#include "app/login_dialog.h"

namespace zut::app {

struct RecordingPort : FrontEndPort {
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<int> defaultAnswers;  // the button Enter would press, per question
    std::deque<int> answers;  // kDa when empty
    std::vector<Page> pages;
    std::string caption;
    bool menus = false;
    int eventsProcessed = 0;

    void message(const std::string& text) override { messages.push_back(text); }
    int question(const std::string& text, DialogType, int defaultAnswer) override {
        defaultAnswers.push_back(defaultAnswer);
        questions.push_back(text);
        if (answers.empty()) {
            return kDa;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::function<void()> onProcessEvents;  // the person pressing a button meanwhile
    void processEvents() override {
        ++eventsProcessed;
        if (onProcessEvents) {
            onProcessEvents();
        }
    }
    void progress(const std::string&, long long, long long) override {}
    void showPage(Page page) override { pages.push_back(page); }
    void setCaption(const std::string& text) override { caption = text; }
    void enableMenus(bool enabled) override { menus = enabled; }
    std::vector<std::string> resultFiles;  // shown for review
    bool showResultFile(const std::string& path) override {
        resultFiles.push_back(path);
        return true;
    }
    // The person at the login dialog: after the automatic logon (when there is one) either
    // types these fields and presses "&Prijava" once, or leaves with "&Izhod".
    struct Typed {
        std::string user, password, alias;
    };
    std::optional<Typed> typedLogon;
    int loginDialogsShown = 0;
    void showLoginDialog(TfmConnectOn& dialog) override {
        ++loginDialogsShown;
        dialog.activate();
        if (dialog.autoLogonPending()) {
            dialog.tiAutoTimer();
        }
        if (!dialog.closed() && typedLogon) {
            dialog.edUser = typedLogon->user;
            dialog.edPassword = typedLogon->password;
            dialog.cbDatabases = typedLogon->alias;
            dialog.btConnectClick();
        }
        if (!dialog.closed()) {
            dialog.btExitClick();
        }
    }
};

}  // namespace zut::app
