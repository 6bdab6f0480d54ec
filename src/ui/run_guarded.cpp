#include "ui/run_guarded.h"

#include <QMessageBox>
#include <exception>

namespace zut::ui {

bool runGuarded(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, QStringLiteral("ZUT"), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(parent, QStringLiteral("ZUT"), QStringLiteral("Neznana napaka"));
    }
    return false;
}

}  // namespace zut::ui
