/*
 * Builds every message box of the program through one helper, RunBox, which sets the icon, title,
 * text, buttons, default button and right-to-left layout, then runs the box modally. AskYesNo,
 * ShowWarning and ShowError differ only in the icon, the buttons, the title and whether the answer
 * is read. ShowStoreWarnings sends the store's warnings into ShowWarning.
 */
#include "ui/messages.h"

#include "store/warning.h"

#include <QApplication>
#include <QMessageBox>

namespace tavlenor::ui
{

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

namespace
{

// The default title is computed on each call, so it follows the current display name. The details
// button appears only for non-empty details. The result is the button exec returned, which
// AskYesNo compares with Yes.
int RunBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, QWidget *parent, const QString &details = {},
    const QString &title = ApplicationTitle())
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setDefaultButton(defaultButton);
    if (!details.isEmpty())
        box.setDetailedText(details);
    return box.exec();
}

} // namespace

bool AskYesNo(const QString &text, QWidget *parent)
{
    return RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
               parent)
        == QMessageBox::Yes;
}

void ShowWarning(const QString &text, QWidget *parent, const QString &details)
{
    RunBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, parent, details);
}

void ShowError(QWidget *parent, const QString &message, const QString &details)
{
    RunBox(QMessageBox::Critical, message, QMessageBox::Ok, QMessageBox::Ok, parent, details,
        QStringLiteral("שגיאה"));
}

void ShowStoreWarnings()
{
    // The installed lambda gives no parent, so these warning boxes are not attached to any window.
    store::SetWarningFunction([](const QString &text) { ShowWarning(text); });
}

} // namespace tavlenor::ui
