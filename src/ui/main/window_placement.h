// Taking a top-level window's placement for the settings file and giving it back, and
// keeping every window inside the screen it opens on.
#pragma once

#include "store/settings.h"

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace tavlenor::ui
{

// The window's show state and its rectangle in the normal state.
store::WindowPlacement CapturePlacement(const QWidget &window);

// Gives the window its saved rectangle, fitted onto the screen it was on (or the primary
// screen when none shows it) as FitWindowOnScreen does, and maximizes it when it was
// maximized. A window saved minimized comes back in its normal state.
void ApplyPlacement(QWidget &window, const store::WindowPlacement &placement);

// rect inside area: no larger than area (but not below minimum), then moved in. What
// cannot fit keeps its top-left corner in the area, where a window has its title bar.
QRect FitInto(const QRect &rect, const QRect &area, const QSize &minimum = {});

// The usable part (QScreen::availableGeometry) of the screen under point, or of the
// primary screen when no screen is there.
QRect AvailableArea(const QPoint &point);

// rect fitted into the usable part of the screen under near.
QRect FitOnScreen(const QRect &rect, const QPoint &near);

// The frame a window manager draws around a top-level window (its title bar on top): the
// window's own once it has one, else another shown window's, else a likely one.
QMargins FrameMargins(const QWidget &window);

// Fits a top-level window, frame and title bar included, into the usable part of its
// screen: a window larger than the screen shrinks (down to its minimum size), and one that
// reaches beyond an edge moves in. True when the window was moved or resized.
bool FitWindowOnScreen(QWidget &window);

// Fits every top-level window into its screen as it is shown, and once more when the
// window manager has put its frame around it. The desktop program installs one on the
// application; a test can install one for a while.
class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tavlenor::ui
