// The one guard between the program's handlers and Qt's event loop: an exception never
// leaves a handler. The user sees the error's own message in the standard error box and
// the program goes on.
#pragma once

#include "engine/errors.h"
#include "store/store_error.h"
#include "ui/messages.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <utility>

namespace tavlenor::ui
{

// The message of a database failure: one Hebrew line that says what failed and why, in
// words the user can act on (a write-protected file, a full disk, another program holding
// the file, a damaged file); and the details behind it: what the program was doing and
// the technical text.
struct FailureText {
    QString line, details;
};
inline FailureText StoreFailureText(const store::StoreError &e)
{
    const QString cause = store::DbFaultText(e.Fault());
    if (cause.isEmpty())
        return {e.Text(), e.Detail()};
    QString details = e.Text();
    if (!e.Detail().isEmpty())
        details += u'\n' + e.Detail();
    return {QStringLiteral("השינוי לא נשמר: ") + cause, details};
}

// Runs handler(); an exception it throws is shown and swallowed. True when it ran through.
template <typename Handler> bool Guarded(QWidget *parent, Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const store::StoreError &e) {
        const FailureText text = StoreFailureText(e);
        ShowError(parent, text.line, text.details);
    } catch (const EngineError &e) {
        ShowError(parent, QString::fromStdU16String(e.Message()));
    } catch (const std::exception &e) {
        ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(parent, QStringLiteral("קרתה תקלה לא צפויה."));
    }
    return false;
}

// A slot for connect() that runs a handler of window through the guard:
// connect(button, &QPushButton::clicked, this, GuardedSlot(this, &TfrmLuach::btn1Click)).
// The slot takes the handler's own arguments.
template <typename Window, typename Class, typename... Args>
auto GuardedSlot(Window *window, void (Class::*handler)(Args...))
{
    return
        [window, handler](Args... args) { Guarded(window, [&] { (window->*handler)(args...); }); };
}

// The same for a function object of no arguments.
template <typename Handler> auto GuardedSlot(QWidget *parent, Handler handler)
{
    return [parent, handler] { Guarded(parent, handler); };
}

} // namespace tavlenor::ui
