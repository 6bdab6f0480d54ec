// Small pieces the pages share: the core's UTF-8 text as a QString, read-only boxes, and the
// bold heading of a page.
#pragma once

#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace zut::ui {

inline QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string stdText(const QString& text) {
    return text.toUtf8().toStdString();
}

// A read-only box that shows a value of the page state, under the control's name.
QLineEdit* readOnlyBox(QWidget* parent, const char* name);

// The page's heading, bold and a little larger.
QLabel* headingLabel(const QString& text, QWidget* parent);

}  // namespace zut::ui
