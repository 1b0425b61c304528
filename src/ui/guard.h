// The one guard between the program's handlers and Qt's event loop: an exception never
// leaves a handler. The user sees the error's own message in the standard error box and
// the program goes on.
#pragma once

#include "engine/errors.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <utility>

namespace tavlenor::ui
{

// Shows an error box with the message, right to left.
inline void ShowError(QWidget *parent, const QString &message)
{
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("שגיאה"), message, QMessageBox::Ok, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

// Runs handler(); an exception it throws is shown and swallowed. True when it ran through.
template <typename Handler> bool Guarded(QWidget *parent, Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const EngineError &e) {
        ShowError(parent, QString::fromStdU16String(e.Message()));
    } catch (const std::exception &e) {
        ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(parent, QStringLiteral("קרתה תקלה לא צפויה."));
    }
    return false;
}

} // namespace tavlenor::ui
