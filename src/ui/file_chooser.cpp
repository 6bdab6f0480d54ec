/*
 * Converts the core's "caption|pattern" filter texts into Qt's filter form, and wraps QFileDialog
 * as an OpenFileChooser that returns the chosen path as UTF-8.
 */
#include "ui/file_chooser.h"

#include <QFileDialog>

namespace zut::ui {

QString qtFilter(const std::string& filter) {
    const auto bar = filter.find('|');
    if (bar == std::string::npos) {
        return QString::fromUtf8(filter);
    }
    const std::string caption = filter.substr(0, bar);
    const std::string pattern = filter.substr(bar + 1);
    // For example, "Strukture (*.str)|*.str" keeps its caption as it is and does not become
    // "Strukture (*.str) (*.str)".
    if (caption.find('(') != std::string::npos) {
        return QString::fromUtf8(caption);
    }
    return QString::fromUtf8(caption + " (" + pattern + ")");
}

OpenFileChooser dialogOpenFileChooser(QWidget* parent) {
    return [parent](const QString& filter, const QString& directory) {
        return QFileDialog::getOpenFileName(parent, QString(), directory, filter)
            .toUtf8()
            .toStdString();
    };
}

}  // namespace zut::ui
