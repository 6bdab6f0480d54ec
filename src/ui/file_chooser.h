// Choosing a file to open. Pages take the chooser as a function, so that tests (and other
// front ends) can answer without a dialog.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace zut::ui {

// A Qt filter text such as "Strukture (*.str)" and the start directory; the chosen path, or
// "" when cancelled.
using OpenFileChooser = std::function<std::string(const QString& filter, const QString& directory)>;

// A filter of the core ("caption|pattern", e.g. "Strukture|*.str") as Qt writes it
// ("Strukture (*.str)"); a caption that already shows its pattern is kept as it is.
QString qtFilter(const std::string& filter);

// The dialog of the desktop.
OpenFileChooser dialogOpenFileChooser(QWidget* parent);

}  // namespace zut::ui
