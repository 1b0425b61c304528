// TAboutBox, the window about the program that start-up shows: confirming it (Enter or
// its confirm button) goes on; closing it otherwise (Escape or its close button) ends the
// program before the main window is shown. It says that the program is free software
// (GPL-3.0-or-later) and credits GeoNames for the data of the city search.
#pragma once

#include <QDialog>

namespace tavlenor::ui
{

// The maker's home page, opened from the status bar and from this window.
extern const QString kHomePage;
// The program's name as its windows show it: the main window's title, and the title of
// the message and progress windows (the application's display name).
extern const QString kProgramTitle;

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

} // namespace tavlenor::ui
