// The one interface through which the core reaches a person. The desktop program implements
// it with windows, zut-batch on the console; a transfer never knows which one runs it.
#pragma once

#include <string>

namespace zut::app {

class TfmConnectOn;

// Results of the confirmation dialog, as the program tests them.
inline constexpr int kDa = 6;
inline constexpr int kNe = 7;

enum class DialogType { Warning, Error, Information, Confirmation, None };

// The pages of the main window a transfer or command may show.
enum class Page {
    TabNull,
    tabNastavi,
    tabHelp,
    tabPrSplosne,
    tabOsSplosno,
    tabPripravaSKS,
    tabOsveziSKS,
    tabPripravaObr,
    tabOsveziOBR,
    tabPripravaParametri,
    tabOsveziParametri,
    tabPrAnaMedHC,
    tabOsveziAnaMedHC,
    tabPrPalete,
    tabOsvPal,
    tabPrGrupe,
    tabOsveziGrupe,
    tabPripr023,
    TabOsvezi023,
};

class FrontEndPort {
  public:
    virtual ~FrontEndPort() = default;
    // A plain message with an OK button; waits for the person.
    virtual void message(const std::string& text) = 0;
    // A message that must not wait for anyone: an unattended run's account of what went wrong.
    // The console prints it; a window shows it without stopping the run.
    virtual void notice(const std::string& text) { message(text); }
    // The confirmation dialog with "&Da" and "&Ne" (Escape): kDa, kNe, or another value when it
    // was closed otherwise. `defaultAnswer` (kDa or kNe) is the button Enter presses, and a
    // console's answer when none is typed.
    virtual int question(const std::string& text, DialogType type, int defaultAnswer) = 0;
    // Lets pending events be processed; called once per row in long loops. A front end may
    // set the stop request here.
    virtual void processEvents() = 0;
    // How far a long transfer has come: `done` of `total` rows (total 0 when unknown) of the
    // named table or step. Called now and then, not for every row.
    virtual void progress(const std::string& label, long long done, long long total) = 0;
    virtual void showPage(Page page) = 0;
    // The window caption changed.
    virtual void setCaption(const std::string& caption) = 0;
    // The menus "Osveževanje" and "Priprava" are enabled or not.
    virtual void enableMenus(bool enabled) = 0;
    // Shows a result file in the viewer (caption "Spremembe"); false when it cannot be loaded.
    virtual bool showResultFile(const std::string& path) = 0;
    // Runs the login dialog modally: activate() it, run tiAutoTimer() 500 ms later when
    // autoLogonPending(), let the person use its fields and buttons, return when closed().
    virtual void showLoginDialog(TfmConnectOn& dialog) = 0;
};

}  // namespace zut::app
