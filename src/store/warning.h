// How the store tells the user about a problem it does not stop for: a database that
// cannot be opened, a stored value it cannot read, a settings file it cannot write.
// The program installs the function that shows such a warning (the desktop program shows
// a message box); until one is installed, a warning goes to standard error through
// qWarning.
#pragma once

#include <QString>
#include <functional>

namespace tavlenor::store
{

using WarningFunction = std::function<void(const QString &text)>;

// Installs the store's warning function and returns the one it replaces (empty for the
// default); an empty function brings back the default.
WarningFunction SetWarningFunction(WarningFunction warn);

// Passes a warning to the installed function.
void Warn(const QString &text);

// A stored value that does not fit its column: it reads as empty. Each side words it in its
// own language, so the value travels as its parts rather than as a sentence.
struct UnreadableValue {
    QString table;
    QString column;
    qint64 key = 0; // the row's key
    QString value;
};

// The program's Hebrew line for an unreadable value.
QString UnreadableValueText(const UnreadableValue &bad);

using UnreadableValueFunction = std::function<void(const UnreadableValue &bad)>;

// Installs where unreadable values go and returns the function it replaces; the default
// (an empty function) passes UnreadableValueText to Warn.
UnreadableValueFunction SetUnreadableValueFunction(UnreadableValueFunction tell);

// Passes an unreadable value to the installed function.
void TellUnreadableValue(const UnreadableValue &bad);

// A path, a Latin name or a number inside a Hebrew sentence, wrapped in a left-to-right
// isolate (U+2066 ... U+2069) so that it reads in its own order and leaves the sentence's
// order alone: "/data/a.ini" stays "/data/a.ini", "-500" keeps its minus on the left.
QString Ltr(const QString &text);

} // namespace tavlenor::store
