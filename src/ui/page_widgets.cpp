/*
 * Creates the widgets the pages share: a named read-only line edit, and a heading label whose
 * default font is made bold and two points larger.
 */
#include "ui/page_widgets.h"

#include <QLabel>
#include <QLineEdit>

namespace zut::ui {

QLineEdit* readOnlyBox(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setReadOnly(true);
    return edit;
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Two points up from the label's own size; for example, a 9-point default gives an 11-point
    // heading.
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    return label;
}

}  // namespace zut::ui
