// What the desktop program does before its main window: the application's reading order,
// locale and Qt's own texts in Hebrew; then the main window's start-up.
#pragma once

#include "ui/main/main_window.h"

#include <QApplication>
#include <QStringList>
#include <memory>

namespace tavlenor::ui
{

// The program's name for its windows, right to left, every window fitted into its
// screen, the store's warnings in message boxes, the Hebrew (Israel) locale, Qt's Hebrew
// translations when installed, and the stand-ins of the calendar's Windows fonts.
void PrepareApplication(QApplication &app);

// The main window after its start-up; none when the About window was not confirmed.
// Without confirmAbout the About window asks the user.
std::unique_ptr<TfrmLuach> StartMainWindow(
    const store::ProgramFiles &files, TfrmLuach::AboutConfirmation confirmAbout = {});

// How the program was started: by the user, or by the desktop at login ("--tray"), which
// puts it in the tray with its reminders and shows no window until the user opens one.
enum class StartKind { Manual, InTray };
StartKind StartKindOf(const QStringList &arguments);

// The main window after its start-up, shown for a manual start (after the About window)
// and hidden in the tray otherwise; none when the About window was not confirmed.
std::unique_ptr<TfrmLuach> OpenMainWindow(const store::ProgramFiles &files, StartKind start,
    TfrmLuach::AboutConfirmation confirmAbout = {});

// What a later start asks of the running program: its main window shown and raised (from
// the tray, from under other windows); before the window exists, the About window raised.
void BringToFront(TfrmLuach *window);

// The desktop program after PrepareApplication: one copy for each data folder (a later
// start hands over to the first and ends), the main window, the event loop. The exit code.
int RunProgram(const QStringList &arguments);

} // namespace tavlenor::ui
