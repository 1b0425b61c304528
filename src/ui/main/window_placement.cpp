/*
 * Captures a top-level widget's show state and normal rectangle into a store::WindowPlacement, and
 * gives them back on the screen that shows most of that rectangle. FitInto is the rectangle
 * arithmetic underneath everything else: it shrinks a rectangle to an area and then slides it
 * inside. FitWindowOnScreen fits the window's outer rectangle, frame included, using FrameMargins'
 * measured or guessed frame and AvailableArea's screen, then strips the frame off again. ScreenFit
 * runs that fit on each Show event, and once more 200 ms later when the real frame exists.
 */
#include "ui/main/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace tavlenor::ui
{

store::WindowPlacement CapturePlacement(const QWidget &window)
{
    store::WindowPlacement placement;
    // Maximized is tested first; a window in neither state keeps the struct's default state.
    if (window.isMaximized())
        placement.state = store::WindowPlacement::ShowState::Maximized;
    else if (window.isMinimized())
        placement.state = store::WindowPlacement::ShowState::Minimized;
    // Outside the normal state geometry() is the maximized rectangle, so the one to restore comes
    // from normalGeometry(); when that is invalid the current geometry stands in.
    placement.normalRect = placement.state == store::WindowPlacement::ShowState::Normal
        ? window.geometry()
        : window.normalGeometry();
    if (!placement.normalRect.isValid())
        placement.normalRect = window.geometry();
    placement.pixelsPerInch = window.logicalDpiY();
    return placement;
}

void ApplyPlacement(QWidget &window, const store::WindowPlacement &placement)
{
    QRect rect = placement.normalRect;
    if (!rect.isValid())
        return;
    // On the screen that shows most of it; a rectangle no screen shows goes to the
    // primary screen's corner and is fitted there.
    const QScreen *best = nullptr;
    qint64 bestArea = 0;
    // Example: a rectangle showing 6000 px² on one screen and 4000 px² on another picks the first.
    // Equal areas keep the earlier screen, because the comparison is strict.
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(rect);
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    // bestArea stays 0 only when no screen shows any of the rectangle; its size is kept and
    // fitting comes next.
    if (best == nullptr && QGuiApplication::primaryScreen())
        rect.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    window.setGeometry(rect);
    FitWindowOnScreen(window);
    // Only the minimized and maximized bits are replaced, so other state bits survive and a window
    // saved minimized reopens normal.
    Qt::WindowStates states = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (placement.state == store::WindowPlacement::ShowState::Maximized)
        states |= Qt::WindowMaximized;
    window.setWindowState(states);
}

QRect FitInto(const QRect &rect, const QRect &area, const QSize &minimum)
{
    if (!area.isValid())
        return rect;
    // Example: rect (900,50,400,300) in area (0,0,1024,768) keeps its size and moves to x =
    // 1024−400 = 624. A width of 1200 is cut to 1024, and a minimum above the area's size wins
    // over the cut.
    const QSize size = rect.size().boundedTo(area.size()).expandedTo(minimum);
    const auto place = [](int at, int length, int first, int room) {
        // Whatever is as long as the room or longer starts at the area's first pixel, so the
        // title-bar corner stays reachable.
        if (length >= room)
            return first;
        return std::clamp(at, first, first + room - length);
    };
    return {place(rect.x(), size.width(), area.x(), area.width()),
        place(rect.y(), size.height(), area.y(), area.height()), size.width(), size.height()};
}

QRect AvailableArea(const QPoint &point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect FitOnScreen(const QRect &rect, const QPoint &near)
{
    return FitInto(rect, AvailableArea(near));
}

namespace
{

QMargins FrameOf(const QWidget &window)
{
    if (!window.isVisible())
        return {};
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // The margins are the gaps between frame and client geometry on each side; a hidden window
    // gives all-zero margins.
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom()};
}

} // namespace

QMargins FrameMargins(const QWidget &window)
{
    // An all-zero result means this window has no frame yet, so the search goes on.
    if (const QMargins own = FrameOf(window); !own.isNull())
        return own;
    // Before it is shown a window has no frame yet: the window manager draws the same
    // around every window, so another's is the best guess.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || other->windowType() == Qt::Popup
            || other->windowType() == Qt::ToolTip)
            continue;
        if (const QMargins frame = FrameOf(*other); !frame.isNull())
            return frame;
    }
    // Else the usual frame: a title bar a little taller than a line of text.
    if (window.windowFlags() & Qt::FramelessWindowHint || window.windowType() == Qt::Popup)
        return {};
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // A 2-pixel border, with a title bar at least 8 pixels taller than the font's line.
    return {2, std::max(title, window.fontMetrics().height() + 8), 2, 2};
}

bool FitWindowOnScreen(QWidget &window)
{
    if (!window.isWindow() || window.isMaximized() || window.isFullScreen())
        return false;
    const QMargins frame = FrameMargins(window);
    const QRect outer = window.geometry().marginsAdded(frame);
    // The minimum is grown by the frame because FitInto works on outer sizes; the fitted rectangle
    // loses the frame again below.
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QRect fitted = FitInto(
        outer, AvailableArea(outer.center()), least.isValid() ? least.grownBy(frame) : QSize())
                             .marginsRemoved(frame);
    // An unchanged geometry is not set again and reports false, which the delayed re-fit in
    // ScreenFit relies on.
    if (fitted == window.geometry())
        return false;
    window.setGeometry(fitted);
    return true;
}

ScreenFit::ScreenFit(QObject *parent)
    : QObject(parent)
{
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (window->isWindow() && type != Qt::Popup && type != Qt::ToolTip
            && type != Qt::SplashScreen && type != Qt::Desktop) {
            const bool moved = FitWindowOnScreen(*window);
            // The real frame is known once the window manager has framed the window, and a
            // message window its real size once it has been shown: a dialog that had to be
            // moved in is centred over its parent again, then fitted.
            QTimer::singleShot(200, window, [moved, guarded = QPointer<QWidget>(window)] {
                if (!guarded || !guarded->isVisible())
                    return;
                const QWidget *parent = guarded->parentWidget();
                if (moved && parent != nullptr && guarded->windowType() == Qt::Dialog)
                    guarded->move(parent->window()->frameGeometry().center()
                        - guarded->frameGeometry().center() + guarded->pos());
                FitWindowOnScreen(*guarded);
            });
        }
    }
    // The event is never consumed; showing goes on as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace tavlenor::ui
