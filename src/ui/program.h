// What the desktop program does before its main window: the application's reading order,
// locale and Qt's own texts in Hebrew; then the main window's start-up.
#pragma once

#include "ui/main_window.h"

#include <QApplication>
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

} // namespace tavlenor::ui
