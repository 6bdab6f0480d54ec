#include "ui/family_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

}  // namespace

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
    if (controls_.path) {
        form->addRow(QString::fromUtf8(controls_.path->label),
                     bindBox(this, *controls_.path, false));
    }
    layout->addLayout(form);

    auto* groups = new QHBoxLayout;
    for (const FamilyPageControls::Group& group : controls_.groups) {
        groups->addWidget(groupWidget(group));
    }
    layout->addLayout(groups);
    progress_ = new TransferProgress(this);
    layout->addWidget(progress_);
    layout->addStretch();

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
    if (controls_.stop) {
        stop_ = button(this, *controls_.stop);
        buttons->addWidget(stop_);
        connect(stop_, &QPushButton::clicked, this, [this] { app_.state().pKonec = true; });
    }
    run_ = button(this, controls_.run);
    buttons->addWidget(run_);
    layout->addLayout(buttons);

    connect(run_, &QPushButton::clicked, this, [this] {
        storeState();
        progress_->reset();
        runGuarded(this, controls_.action);
        showState();
    });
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
    int row = -1;
    int column = 0;
    for (const FamilyPageControls::Box& box : group.boxes) {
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
    run_->setEnabled(*controls_.run.enabled);
    if (stop_) {
        stop_->setEnabled(*controls_.stop->enabled);
    }
}

void FamilyPage::showProgress(const std::string&, long long done, long long total) {
    progress_->show(done, total);
}

}  // namespace zut::ui
