// Where the desktop has no notification service, a notice goes to the tray icon's balloon;
// where there is no balloon either, it is not shown and says so.
#include "ui/reminders/notifier.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{

using tavlenor::ui::Notifier;

TEST(Notifier, WithoutAServiceTheBalloonShowsTheNotice)
{
    struct Case {
        bool balloon; // the tray can show one
        bool shown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.balloon);
        Notifier notifier;
        notifier.SetBus(QDBusConnection(QStringLiteral("no bus at all")));
        QStringList told;
        notifier.SetFallback([&told, c](const QString &title, const QString &body) {
            told << title << body;
            return c.balloon;
        });
        QSignalSpy answered(&notifier, &Notifier::Answered);
        notifier.Notify(QStringLiteral("היום: פגישה"), QStringLiteral("י\"ג ניסן תשפ\"ה"),
            {QStringLiteral("key")});
        ASSERT_TRUE(answered.count() == 1 || answered.wait(2000));
        EXPECT_EQ(
            told, (QStringList{QStringLiteral("היום: פגישה"), QStringLiteral("י\"ג ניסן תשפ\"ה")}));
        EXPECT_EQ(answered.at(0).at(0).toStringList(), QStringList{QStringLiteral("key")});
        EXPECT_EQ(answered.at(0).at(1).toBool(), c.shown);
    }
    // Without a tray at all the notice is not shown, and nothing fails.
    Notifier bare;
    bare.SetBus(QDBusConnection(QStringLiteral("no bus at all")));
    QSignalSpy answered(&bare, &Notifier::Answered);
    bare.Notify(QStringLiteral("x"), QStringLiteral("y"), {});
    ASSERT_TRUE(answered.count() == 1 || answered.wait(2000));
    EXPECT_FALSE(answered.at(0).at(1).toBool());
}

} // namespace
