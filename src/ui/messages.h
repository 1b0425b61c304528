// The two message boxes every window uses: a Yes/No question and a warning. Both are
// modal, read right to left and carry the application's name as their title.
#pragma once

#include "store/warning.h"

#include <QString>

class QWidget;

namespace tavlenor::ui
{

// The title of the program's message and progress windows: the application's display
// name, which is its name unless the program sets another.
QString ApplicationTitle();

// Asks a question with a question icon and the buttons Yes and No (Yes is the default,
// Escape answers No); true for Yes.
bool AskYesNo(const QString &text, QWidget *parent = nullptr);

// Shows a warning with a warning icon and an OK button. details, when given, is the
// technical text (SQLite's or the system's words), kept behind the box's details button
// so that the box itself says one clear sentence.
void ShowWarning(const QString &text, QWidget *parent = nullptr, const QString &details = {});

// Shows an error with an error icon and an OK button, titled "שגיאה"; details as above.
void ShowError(QWidget *parent, const QString &message, const QString &details = {});

// A path, a Latin name or a number inside a Hebrew sentence, wrapped in a left-to-right
// isolate: the store's messages and the windows' share it.
using store::Ltr;

// Makes every warning of the store (store::Warn) a ShowWarning box. The desktop program
// calls it once at start-up, before it opens its files.
void ShowStoreWarnings();

} // namespace tavlenor::ui
