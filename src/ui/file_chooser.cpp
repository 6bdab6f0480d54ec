#include "ui/file_chooser.h"

#include <QFileDialog>

namespace zut::ui {

OpenFileChooser dialogOpenFileChooser(QWidget* parent) {
    return [parent](const QString& filter, const QString& directory) {
        return QFileDialog::getOpenFileName(parent, QString(), directory, filter)
            .toUtf8()
            .toStdString();
    };
}

}  // namespace zut::ui
