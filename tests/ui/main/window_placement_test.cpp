// The main window's placement through the settings file: size, position and show state
// survive a restart, and a window saved off every screen comes back onto one.
#include "ui/main/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tavlenor::ui
{
namespace
{

using namespace Qt::StringLiterals;
using store::Settings;
using store::WindowPlacement;

TEST(WindowPlacement, SizePositionAndStateSurviveARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        {
            QWidget window;
            window.setGeometry(QRect(60, 70, 400, 300));
            window.show();
            if (maximized)
                window.showMaximized();
            Settings settings(path);
            settings.SetMainPlacement(CapturePlacement(window));
        }
        QWidget window;
        window.resize(100, 100); // the designed size, which the saved one replaces
        Settings settings(path);
        ASSERT_TRUE(settings.MainPlacement().has_value());
        ApplyPlacement(window, *settings.MainPlacement());
        window.show();
        EXPECT_EQ(window.isMaximized(), maximized);
        EXPECT_EQ(window.normalGeometry(), QRect(60, 70, 400, 300));
        if (!maximized) {
            EXPECT_EQ(window.geometry(), QRect(60, 70, 400, 300));
        }
    }
}

TEST(WindowPlacement, AWindowOffEveryScreenComesBackOntoOne)
{
    QWidget window;
    WindowPlacement placement;
    placement.normalRect = QRect(50000, 50000, 400, 300);
    placement.state = WindowPlacement::ShowState::Minimized;
    ApplyPlacement(window, placement);
    window.show();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.size(), QSize(400, 300));
    // The whole frame lies within one screen's available area.
    const QRect frame = window.frameGeometry();
    bool onAScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onAScreen = onAScreen || screen->availableGeometry().contains(frame);
    EXPECT_TRUE(onAScreen) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                           << frame.height();
}

} // namespace
} // namespace tavlenor::ui
