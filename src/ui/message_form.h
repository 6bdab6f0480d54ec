// TMessageForm: the program's confirmation dialog. A word-wrapped text beside the icon of
// its type and a row of centred buttons; the program uses it with "&Da" (default, 6) and
// "&Ne" (Escape, 7). Closing it otherwise gives neither.
#pragma once

#include <QDialog>
#include <string>

#include "app/front_end_port.h"

class QPushButton;

namespace zut::ui {

class TMessageForm : public QDialog {
    Q_OBJECT
  public:
    // Result of a dialog closed by its window button: neither Yes nor No.
    static constexpr int kClosed = 2;

    // `defaultAnswer` kNe makes "&Ne" the button Enter presses.
    TMessageForm(QWidget* parent, const std::string& text, app::DialogType type,
                 int defaultAnswer = app::kDa);

    // Shows it modally and gives 6, 7 or kClosed.
    int ask();

    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

  protected:
    void reject() override;  // Escape and the window's close button
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPushButton* yes_;
    QPushButton* no_;
    bool escape_ = false;
};

// The dialog of `vprasaj`.
int vprasajDialog(QWidget* parent, const std::string& text, app::DialogType type,
                  int defaultAnswer = app::kDa);

}  // namespace zut::ui
