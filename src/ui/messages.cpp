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

int RunBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    QMessageBox box(icon, ApplicationTitle(), text, buttons, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

bool AskYesNo(const QString &text, QWidget *parent)
{
    return RunBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
               parent)
        == QMessageBox::Yes;
}

void ShowWarning(const QString &text, QWidget *parent)
{
    RunBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, parent);
}

void ShowStoreWarnings()
{
    store::SetWarningFunction([](const QString &text) { ShowWarning(text); });
}

} // namespace tavlenor::ui
