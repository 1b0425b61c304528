// Starting with the desktop: the XDG autostart entry that makes the desktop start the
// program when the user logs in (~/.config/autostart/tavlenor.desktop).
#pragma once

#include <QString>

namespace tavlenor::ui
{

// The entry's path: $XDG_CONFIG_HOME/autostart/tavlenor.desktop, where XDG_CONFIG_HOME
// defaults to ~/.config.
QString AutostartPath();

// The entry's text for the program at programPath (quoted for the Exec key as the
// desktop-entry format asks), started in the tray ("--tray").
QString AutostartEntryText(const QString &programPath);

bool AutostartOn();

// Writes the entry (whole or not at all) or removes it. The empty text on success,
// otherwise one Hebrew line that says what failed.
QString SetAutostart(bool on, const QString &programPath);

} // namespace tavlenor::ui
