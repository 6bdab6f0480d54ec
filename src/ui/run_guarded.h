// What a window does with an error that the action behind a button or menu item did not
// handle: the action ends, its text is shown, and the program goes on.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace zut::ui {

// The text of an error as a window shows it: the kind of the error (errorKindName), then its
// text with the place.
QString errorMessageText(const std::exception& error);

// Runs the action; an exception shows its text in a message box over `parent`. False when
// the action ended by an error.
bool runGuarded(QWidget* parent, const std::function<void()>& action);

}  // namespace zut::ui
