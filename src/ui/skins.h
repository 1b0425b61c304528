// The named looks ("skins") of the program: one style sheet each, applied to the whole
// application. They dress the chrome (windows, panels, buttons, lists, the header bar);
// the month grid keeps the colours the user chose.
#pragma once

#include <QString>
#include <QStringList>

namespace tavlenor::ui
{

// The eight names, the default ("הערות עץ (internal)") first.
QStringList SkinNames();
// The style sheet of a skin; the default's for an unknown name.
QString SkinStyleSheet(const QString &name);
// Makes a skin the active one of the application (an unknown name takes the default) and
// returns the name now active.
QString ApplySkin(const QString &name);
// The active skin's name.
QString ActiveSkin();

} // namespace tavlenor::ui
