/*
 * Builds one transfer page from a FamilyPageControls description and keeps its widgets in step
 * with the page state that the description points into. The constructor lays out, from top to
 * bottom, the heading, the filter rows and path box, the memo, the counter groups side by side,
 * the progress bar, and then a row of check boxes, the page's own buttons, Prekini and the run
 * button. Each bound control keeps a pointer to its state field. storeState copies the edited
 * controls into the state before an action runs, and showState copies the state back into every
 * box, check and the memo, and sets whether the run and stop buttons are enabled.
 */
#include "ui/family_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/page_widgets.h"
#include "ui/run_guarded.h"
#include "ui/transfer_progress.h"

namespace zut::ui {
namespace {

QPushButton* button(QWidget* parent, const FamilyPageControls::Button& wanted) {
    auto* b = new QPushButton(QString::fromUtf8(wanted.caption), parent);
    b->setObjectName(QString::fromUtf8(wanted.name));
    return b;
}

// The memo's text and its lines: a line break between lines, none after the last.
QString joinedLines(const std::vector<std::string>& lines) {
    // Example: {"a", "b"} gives "a\nb", and an empty list gives an empty text.
    QStringList list;
    for (const std::string& line : lines) {
        list << qText(line);
    }
    return list.join(QLatin1Char('\n'));
}

// The inverse of joinedLines. An empty text gives no lines rather than one empty line, so an empty
// memo and an empty field match. "a\nb\n" gives {"a", "b", ""}, which joins back to the same text.
std::vector<std::string> splitLines(const QString& text) {
    std::vector<std::string> lines;
    if (text.isEmpty()) {
        return lines;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines.push_back(stdText(line));
    }
    return lines;
}

}  // namespace

// The loops below walk controls_, the member, and not the moved-from argument. Action buttons keep
// pointers into controls_.actions, so those pointers hold only while controls_ is not changed
// after construction.
FamilyPage::FamilyPage(QWidget* parent, app::ZutApp& app, FamilyPageControls controls)
    : PageView(parent), app_(app), controls_(std::move(controls)) {
    setObjectName(QString::fromUtf8(controls_.name));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QString::fromUtf8(controls_.heading), this));

    auto* form = new QFormLayout;
    for (const FamilyPageControls::Box& filter : controls_.filters) {
        QLineEdit* edit = filterBox(filter);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        if (filter.tip) {
            row->addWidget(new QLabel(QString::fromUtf8(filter.tip), this));
        }
        form->addRow(QString::fromUtf8(filter.label), row);
    }
    // The path box is read-only and goes only into boxes_. The administrator cannot edit it, and
    // only showState fills it.
    if (controls_.path) {
        form->addRow(QString::fromUtf8(controls_.path->label),
                     bindBox(this, *controls_.path, false));
    }
    layout->addLayout(form);
    if (controls_.memo) {
        layout->addWidget(memoBox(*controls_.memo), 1);
    }

    auto* groups = new QHBoxLayout;
    for (const FamilyPageControls::Group& group : controls_.groups) {
        groups->addWidget(groupWidget(group));
    }
    layout->addLayout(groups);
    progress_ = new TransferProgress(this);
    layout->addWidget(progress_);
    if (!controls_.memo) {
        layout->addStretch();
    }

    auto* buttons = new QHBoxLayout;
    for (const FamilyPageControls::Check& check : controls_.checks) {
        auto* box = new QCheckBox(QString::fromUtf8(check.caption), this);
        box->setObjectName(QString::fromUtf8(check.name));
        bool* field = check.checked;
        connect(box, &QCheckBox::toggled, this, [field](bool on) { *field = on; });
        checks_.push_back({box, field});
        buttons->addWidget(box);
    }
    buttons->addStretch();
    for (const FamilyPageControls::Action& action : controls_.actions) {
        buttons->addWidget(actionButton(action));
    }
    if (controls_.stop) {
        stop_ = button(this, *controls_.stop);
        buttons->addWidget(stop_);
        // Prekini only raises the shared stop request pKonec in the application state. Whether the
        // button is enabled is decided in showState.
        connect(stop_, &QPushButton::clicked, this, [this] { app_.state().pKonec = true; });
    }
    run_ = button(this, controls_.run);
    buttons->addWidget(run_);
    layout->addLayout(buttons);

    // Only the run button resets the progress bar; the page's own action buttons leave it as it
    // was.
    connect(run_, &QPushButton::clicked, this, [this] {
        progress_->reset();
        runAction(controls_.action);
    });
}

void FamilyPage::runAction(const std::function<void()>& action) {
    // The order matters. The state is stored first, so the action reads the controls as they are
    // on screen. showState follows runGuarded, so counters and enabled flags changed by the action
    // appear.
    storeState();
    runGuarded(this, action);
    showState();
}

QPushButton* FamilyPage::actionButton(const FamilyPageControls::Action& action) {
    auto* b = new QPushButton(QString::fromUtf8(action.caption), this);
    b->setObjectName(QString::fromUtf8(action.name));
    const std::function<void()>* what = &action.action;  // kept in controls_, as the page
    connect(b, &QPushButton::clicked, this, [this, what] { runAction(*what); });
    return b;
}

QPlainTextEdit* FamilyPage::memoBox(const FamilyPageControls::Memo& memo) {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QString::fromUtf8(memo.name));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    std::vector<std::string>* lines = memo.lines;
    connect(memo_, &QPlainTextEdit::textChanged, this,
            [this, lines] { *lines = splitLines(memo_->toPlainText()); });
    return memo_;
}

QLineEdit* FamilyPage::bindBox(QWidget* parent, const FamilyPageControls::Box& box, bool editable) {
    QLineEdit* edit = editable ? new QLineEdit(parent) : readOnlyBox(parent, box.name);
    edit->setObjectName(QString::fromUtf8(box.name));
    if (box.tip) {
        edit->setToolTip(QString::fromUtf8(box.tip));
    }
    boxes_.push_back({edit, box.text});
    return edit;
}

QLineEdit* FamilyPage::filterBox(const FamilyPageControls::Box& box) {
    QLineEdit* edit = bindBox(this, box, true);
    std::string* field = box.text;
    // textEdited fires for the administrator's typing but not for setText in showState, so
    // refreshing a filter never writes its text back into the state.
    connect(edit, &QLineEdit::textEdited, this,
            [field](const QString& text) { *field = stdText(text); });
    filters_.push_back({edit, field});
    return edit;
}

QWidget* FamilyPage::groupWidget(const FamilyPageControls::Group& group) {
    QWidget* frame = nullptr;
    if (*group.title) {
        frame = new QGroupBox(QString::fromUtf8(group.title), this);
    } else {
        frame = new QWidget(this);
    }
    auto* grid = new QGridLayout(frame);
    // row starts at -1 so that the first box always opens a row, even without a label. Column
    // headings take row 0 from column 1 on, so the boxes of each later row line up under them.
    int row = -1;
    if (!group.columns.empty()) {
        row = 0;
        for (std::size_t i = 0; i < group.columns.size(); ++i) {
            auto* heading = new QLabel(QString::fromUtf8(group.columns[i]), frame);
            heading->setAlignment(Qt::AlignCenter);
            grid->addWidget(heading, 0, static_cast<int>(i) + 1);
        }
        grid->setVerticalSpacing(2);
    }
    int column = 0;
    for (const FamilyPageControls::Box& box : group.boxes) {
        // A labelled box starts a new row with its label in column 0, and a box with a null label
        // joins the row of the box before it. Example: "Obrazcev:" followed by two unlabelled
        // boxes gives one row, with the label in column 0 and the three boxes in columns 1 to 3.
        if (box.label || row < 0) {
            ++row;
            column = 0;
            grid->addWidget(new QLabel(QString::fromUtf8(box.label ? box.label : ""), frame), row,
                            column++);
        }
        grid->addWidget(bindBox(frame, box, false), row, column++);
    }
    return frame;
}

void FamilyPage::storeState() {
    for (const BoundBox& filter : filters_) {
        *filter.text = stdText(filter.edit->text());
    }
    for (const BoundCheck& check : checks_) {
        *check.checked = check.box->isChecked();
    }
    if (memo_) {
        *controls_.memo->lines = splitLines(memo_->toPlainText());
    }
}

void FamilyPage::showState() {
    for (const BoundBox& box : boxes_) {
        const QString text = qText(*box.text);
        if (box.edit->text() != text) {
            box.edit->setText(text);  // unchanged text keeps the cursor of a box being edited
        }
    }
    for (const BoundCheck& check : checks_) {
        check.box->setChecked(*check.checked);
    }
    if (memo_) {
        const QString text = joinedLines(*controls_.memo->lines);
        if (memo_->toPlainText() != text) {
            const QSignalBlocker quiet(memo_);  // the lines are already in the state
            memo_->setPlainText(text);
        }
    }
    // run.enabled is always read, so every description must point it at a flag. The stop flag is
    // read only when the page has Prekini.
    run_->setEnabled(*controls_.run.enabled);
    if (stop_) {
        stop_->setEnabled(*controls_.stop->enabled);
    }
}

// The label is ignored; only the counts reach the progress bar.
void FamilyPage::showProgress(const std::string&, long long done, long long total) {
    progress_->show(done, total);
}

}  // namespace zut::ui
