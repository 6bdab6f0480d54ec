#include "ui/run_guarded.h"

#include <QMessageBox>
#include <exception>

#include "error/zut_error.h"

namespace zut::ui {

QString errorMessageText(const std::exception& error) {
    // The kind first, so the person knows whether to mend a file, ask the database's
    // administrator or report a fault; then the text with its place.
    return QString::fromUtf8(errorKindName(errorKindOf(error))) + QStringLiteral(":\n") +
           QString::fromUtf8(error.what());
}

bool runGuarded(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, QStringLiteral("ZUT"), errorMessageText(e));
    } catch (...) {
        QMessageBox::critical(parent, QStringLiteral("ZUT"), QStringLiteral("Neznana napaka"));
    }
    return false;
}

}  // namespace zut::ui
