// The named looks ("skins") of the program: one style sheet each, applied to the whole
// application. They dress the chrome (windows, panels, buttons, lists, the header bar);
// the month grid keeps the colours the user chose.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <vector>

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
// The name a user sees: the stored name without " (internal)" ("הערות עץ"). The settings
// file keeps the stored one.
QString SkinDisplayName(const QString &name);
// The palette a skin gives the application (the default's for an unknown name).
QPalette SkinPalette(const QString &name);

// One kind of text of a skin and the background it stands on.
struct SkinText {
    QString what;
    QColor text;
    QColor background;
};
// Every kind of text a skin draws (its palette's text roles and the colours of its style
// sheet) on its background, to check that each is readable.
std::vector<SkinText> SkinTexts(const QString &name);

} // namespace tavlenor::ui
