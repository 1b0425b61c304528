/*
 * Converts a widget's geometry and maximized or minimized state to and from
 * store::WindowPlacement, and on restore moves a rectangle that lies off every screen onto the
 * primary screen.
 */
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavlenor::ui
{

store::WindowPlacement CapturePlacement(const QWidget &window)
{
    store::WindowPlacement placement;
    // Otherwise the state keeps its initial value.
    if (window.isMaximized())
        placement.state = store::WindowPlacement::ShowState::Maximized;
    else if (window.isMinimized())
        placement.state = store::WindowPlacement::ShowState::Minimized;
    placement.normalRect = placement.state == store::WindowPlacement::ShowState::Normal
        ? window.geometry()
        : window.normalGeometry();
    if (!placement.normalRect.isValid())
        placement.normalRect = window.geometry();
    // The logical vertical DPI at capture time is stored along with the rectangle.
    placement.pixelsPerInch = window.logicalDpiY();
    return placement;
}

void ApplyPlacement(QWidget &window, const store::WindowPlacement &placement)
{
    QRect rect = placement.normalRect;
    // An invalid rectangle leaves the window untouched, state included.
    if (!rect.isValid())
        return;
    bool visible = false;
    for (const QScreen *screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(rect);
    if (!visible && QGuiApplication::primaryScreen())
        rect.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window.setGeometry(rect);
    // Other window-state flags are kept; a stored minimized state is not applied, only maximized
    // is.
    Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (placement.state == store::WindowPlacement::ShowState::Maximized)
        states |= Qt::WindowMaximized;
    window.setWindowState(states);
}

} // namespace tavlenor::ui
