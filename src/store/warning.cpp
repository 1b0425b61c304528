/*
 * Keeps the installed warning function and unreadable-value function in function-local statics,
 * created on first use. Each setter swaps in the new function and returns the old one. Warn and
 * TellUnreadableValue call the installed function when it is set and otherwise fall back,
 * TellUnreadableValue to Warn and Warn to qWarning.
 */
#include "store/warning.h"

#include <QtGlobal>
#include <utility>

namespace tavlenor::store
{

namespace
{

WarningFunction &Installed()
{
    static WarningFunction warn;
    return warn;
}

UnreadableValueFunction &InstalledTell()
{
    static UnreadableValueFunction tell;
    return tell;
}

} // namespace

WarningFunction SetWarningFunction(WarningFunction warn)
{
    return std::exchange(Installed(), std::move(warn));
}

void Warn(const QString &text)
{
    // An empty std::function tests false, which selects the qWarning fallback.
    if (const WarningFunction &warn = Installed())
        warn(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

QString UnreadableValueText(const UnreadableValue &bad)
{
    return QStringLiteral("הערך \"%1\" בעמודה \"%2\" של הטבלה \"%3\" (רשומה %4) אינו תקין, "
                          "והוא נקרא כריק")
        .arg(bad.value, Ltr(bad.column), Ltr(bad.table), QString::number(bad.key));
}

UnreadableValueFunction SetUnreadableValueFunction(UnreadableValueFunction tell)
{
    return std::exchange(InstalledTell(), std::move(tell));
}

void TellUnreadableValue(const UnreadableValue &bad)
{
    if (const UnreadableValueFunction &tell = InstalledTell())
        tell(bad);
    else
        Warn(UnreadableValueText(bad));
}

QString Ltr(const QString &text)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it.
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace tavlenor::store
