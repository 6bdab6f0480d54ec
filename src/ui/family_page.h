// The page of a fixed-family transfer, built from a description of its controls: filter boxes
// or a path box, a memo of settings lines, check boxes, counter boxes in groups or in a grid
// under column headings with a progress bar, buttons of their own, the button that runs the
// transfer and, where the transfer can be stopped, "Prekini". Every control is bound to its
// field of the page state and named after it; the description points into the core's page
// states, which live as long as the core, so the page never outlives what it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/zut_app.h"
#include "ui/page_view.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zut::ui {

class TransferProgress;

struct FamilyPageControls {
    // A text box: `label` null puts the box on the row of the box before it. The tip of a
    // filter is its hint, written beside it as well.
    struct Box {
        const char* name;
        const char* label;
        std::string* text;
        const char* tip = nullptr;
    };
    struct Check {
        const char* name;
        const char* caption;
        bool* checked;
    };
    // Counter boxes, framed under a caption when the caption is not empty; with column
    // headings, a grid whose rows each begin with a labelled box.
    struct Group {
        const char* title;
        std::vector<Box> boxes;
        std::vector<const char*> columns{};
    };
    // A text the administrator edits, a line of the field each.
    struct Memo {
        const char* name;
        std::vector<std::string>* lines;
    };
    struct Button {
        const char* name;
        const char* caption;
        const bool* enabled;
    };
    // A button of the page's own beside the run button, e.g. one that saves the memo.
    struct Action {
        const char* name;
        const char* caption;
        std::function<void()> action;
    };

    const char* name = "";       // the page's own name
    const char* heading = "";    // its title
    std::vector<Box> filters{};  // edited by the administrator, one row each
    std::optional<Box> path{};   // read-only
    std::optional<Memo> memo{};  // fills the page under the boxes
    std::vector<Check> checks{};
    std::vector<Group> groups{};  // read-only counters, side by side
    Button run{};
    std::function<void()> action{};  // what the run button does
    std::optional<Button> stop{};    // sets the stop request of the run
    std::vector<Action> actions{};   // before the stop and run buttons
};

class FamilyPage : public PageView {
  public:
    FamilyPage(QWidget* parent, app::ZutApp& app, FamilyPageControls controls);
    void showState() override;
    void showProgress(const std::string& label, long long done, long long total) override;

  private:
    struct BoundBox {
        QLineEdit* edit;
        std::string* text;
    };
    struct BoundCheck {
        QCheckBox* box;
        bool* checked;
    };

    QLineEdit* bindBox(QWidget* parent, const FamilyPageControls::Box& box, bool editable);
    QWidget* groupWidget(const FamilyPageControls::Group& group);
    QLineEdit* filterBox(const FamilyPageControls::Box& box);
    QPlainTextEdit* memoBox(const FamilyPageControls::Memo& memo);
    QPushButton* actionButton(const FamilyPageControls::Action& action);
    // Runs what a button does with the edited controls in the page state first, showing an
    // error as every page does, and shows the state it leaves.
    void runAction(const std::function<void()>& action);
    // The filters, the memo and the check boxes into the page state, before the transfer
    // reads them.
    void storeState();

    app::ZutApp& app_;
    FamilyPageControls controls_;
    std::vector<BoundBox> boxes_;
    std::vector<BoundBox> filters_;
    std::vector<BoundCheck> checks_;
    QPlainTextEdit* memo_ = nullptr;
    TransferProgress* progress_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* stop_ = nullptr;
};

}  // namespace zut::ui
