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

} // namespace

WarningFunction SetWarningFunction(WarningFunction warn)
{
    return std::exchange(Installed(), std::move(warn));
}

void Warn(const QString &text)
{
    if (const WarningFunction &warn = Installed())
        warn(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

QString Ltr(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace tavlenor::store
