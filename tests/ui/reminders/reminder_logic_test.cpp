// What the reminders, the tray and the day change compute without a window: the timer's
// next instant, the reminders remembered as shown, the autostart entry, the tray's
// picture, and today's candle reminder and next day time at a place.
#include "store/data_store.h"
#include "store/place_record.h"
#include "store/settings.h"
#include "ui/main/day_times.h"
#include "ui/reminders/reminder_logic.h"
#include "ui/reminders/tray_icon.h"
#include "ui/settings/autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace tavlenor::ui
{
namespace
{

QDateTime At(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST(ReminderClock, NextInstantIsTheFirstAlarmToComeOrTheDayChange)
{
    const QDateTime now = At(2025, 4, 11, 17, 0);
    const QDateTime midnight = At(2025, 4, 12, 0, 0);
    struct Case {
        std::vector<QDateTime> alarms;
        QDateTime next;
        const char *why;
    };
    const Case cases[] = {
        {{}, midnight, "nothing due: the day change"},
        {{At(2025, 4, 11, 18, 0), At(2025, 4, 11, 17, 30)}, At(2025, 4, 11, 17, 30),
            "the earliest alarm"},
        {{At(2025, 4, 11, 16, 0), now}, midnight, "alarms now or past are not waited for"},
        {{At(2025, 4, 12, 6, 0)}, midnight, "tomorrow's alarm waits for the day change"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(NextInstant(now, c.alarms), c.next);
    }
    // A minute before midnight, the wait is a minute.
    EXPECT_EQ(At(2025, 4, 11, 23, 59).msecsTo(NextInstant(At(2025, 4, 11, 23, 59), {})), 60000);
}

TEST(ShownReminders, OnlyTodaysKeysAreKeptAndTheyOutliveARestart)
{
    const QDate today(2025, 4, 11);
    // Keys as the reminders make them: Hebrew, gershayim, commas and bars.
    const std::vector<std::string> told = {
        "2025-04-11|today|0|רופא שיניים, 10:00",
        "2025-04-11|tomorrow|holiday|ערב פסח",
        "2025-04-11|tomorrow|3|יארצייט \"סבא\"",
    };
    const QStringList stored
        = {QStringLiteral("2025-04-10|today|0|אתמול"), QString::fromStdString(told[0])};
    const QStringList kept = WithShown(stored, today, told);
    EXPECT_EQ(kept.size(), 3); // yesterday's dropped, the repeated one once

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.ini"));
    {
        store::Settings settings(path);
        settings.SetShownReminders(kept);
        ASSERT_TRUE(settings.Sync());
    }
    const store::Settings reread(path);
    const std::set<std::string> shown = ShownOn(reread.ShownReminders(), today);
    EXPECT_EQ(shown, std::set<std::string>(told.begin(), told.end()));
    EXPECT_TRUE(ShownOn(reread.ShownReminders(), today.addDays(1)).empty());

    // One key alone survives the file too (a list of one is written as one value).
    {
        store::Settings settings(path);
        settings.SetShownReminders({QString::fromStdString(told[2])});
    }
    EXPECT_EQ(store::Settings(path).ShownReminders(), QStringList{QString::fromStdString(told[2])});
}

TEST(ReminderSettings, DefaultsAndOutOfRangeMinutes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavlenor.ini"));
    {
        const store::Settings fresh(path);
        EXPECT_FALSE(fresh.CandleReminder());
        EXPECT_EQ(fresh.CandleMinutes(), 30);
        EXPECT_FALSE(fresh.StayInTray());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Reminders]\nCandles=1\nCandleMinutes=-5\nStayInTray=yes\n");
    file.close();
    const store::Settings edited(path);
    EXPECT_TRUE(edited.CandleReminder());
    EXPECT_EQ(edited.CandleMinutes(), 30); // unusable: the default
    EXPECT_FALSE(edited.StayInTray()); // unreadable: off
}

class AutostartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    QTemporaryDir dir_;
    QByteArray saved_;
};

TEST_F(AutostartTest, TheEntryIsWrittenWholeAndRemoved)
{
    const QString path = AutostartPath();
    EXPECT_EQ(path, dir_.filePath(QStringLiteral("autostart/tavlenor.desktop")));
    const QString program = QStringLiteral("/opt/my apps/$tav\"lenor");
    const QString text = AutostartEntryText(program);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
    // Quoted, with $ and " escaped, and the escaping backslash doubled for the key's value;
    // at login the program starts in the tray.
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nExec=\"/opt/my apps/\\\\$tav\\\\\"lenor\" --tray\n")))
        << text.toStdString();

    EXPECT_FALSE(AutostartOn());
    EXPECT_EQ(SetAutostart(true, program), QString()); // the folder is made
    EXPECT_TRUE(AutostartOn());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), text);
    file.close();
    EXPECT_EQ(SetAutostart(false, program), QString());
    EXPECT_FALSE(AutostartOn());
    EXPECT_EQ(SetAutostart(false, program), QString()); // nothing to remove is no fault
}

TEST_F(AutostartTest, AFailedWriteSaysSoAndLeavesNoEntry)
{
    // "autostart" is a file, so the folder cannot be made.
    QFile blocker(dir_.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString message = SetAutostart(true, QStringLiteral("/usr/bin/tavlenor"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("לא ניתן לרשום את ההפעלה")))
        << message.toStdString();
    EXPECT_FALSE(AutostartOn());
}

// How many pixels inside the sheet's border, under the band, have the letters' dark ink
// (darker than the band and the border).
int InkPixels(const QImage &image)
{
    const int border = image.width() / 16 + 1;
    int dark = 0;
    for (int y = image.height() / 4 + border; y < image.height() - border; ++y)
        for (int x = border; x < image.width() - border; ++x)
            if (qGray(image.pixel(x, y)) < 95)
                ++dark;
    return dark;
}

TEST(TrayPicture, TheDayLettersFillTheSheetAtEverySize)
{
    for (const int size : {16, 22, 32, 44}) {
        SCOPED_TRACE(size);
        const QImage blank = TrayPicture(QString(), size);
        const QImage day23 = TrayPicture(QStringLiteral("כג"), size);
        EXPECT_EQ(day23.size(), QSize(size, size));
        EXPECT_EQ(InkPixels(blank), 0);
        // The letters cover a good part of the sheet, not a dot in its middle.
        const int sheet = (size - size / 4) * size;
        EXPECT_GT(InkPixels(day23), sheet / 10);
        EXPECT_NE(TrayPicture(QStringLiteral("ה"), size), day23);
    }
}

PanelPlace Jerusalem()
{
    return {store::StarterPlaceInfo(store::StarterPlaces().front()), std::nullopt};
}

TEST(CandleReminderOn, AFridayAtThePanelsPlaceMatchesThePanel)
{
    // Friday 11 April 2025 in Jerusalem, in summer time: the panel's candle lighting.
    const QDate friday(2025, 4, 11);
    const PanelPlace place = Jerusalem();
    const QDateTime morning(friday, QTime(9, 0), QTimeZone("Asia/Jerusalem"));
    const auto candles = CandleReminderOn(morning, place, 30);
    ASSERT_TRUE(candles);
    const DayTimesRows rows = ComputeDayTimes(place.place, CivilOf(friday), DawnRule::Alot90, {});
    // The panel's 12-hour dial against the notice's 24-hour one.
    EXPECT_EQ(candles->lighting.time().addSecs(-12 * 3600).toString(QStringLiteral("H:mm")),
        rows.evening[7]);
    EXPECT_EQ(candles->due.secsTo(candles->lighting), 30 * 60);
    EXPECT_EQ(candles->lighting.date(), friday);
    EXPECT_TRUE(QString::fromStdU16String(candles->notice.body)
                    .contains(candles->lighting.time().toString(QStringLiteral("HH:mm"))));
    EXPECT_FALSE(CandleReminderOn(morning.addDays(-1), place, 30)); // a Thursday
}

// Pesach 5785 began as the Sabbath ended: the reminder comes before nightfall, which the
// panel shows as the stricter time of the stars, and says "after".
TEST(CandleReminderOn, AHolyEveningLightsAfterNightfall)
{
    const QDate sabbath(2025, 4, 12);
    const PanelPlace place = Jerusalem();
    const auto candles
        = CandleReminderOn(QDateTime(sabbath, QTime(9, 0), QTimeZone("Asia/Jerusalem")), place, 30);
    ASSERT_TRUE(candles);
    const DayTimesRows rows = ComputeDayTimes(place.place, CivilOf(sabbath), DawnRule::Alot90, {});
    EXPECT_EQ(candles->lighting.time().addSecs(-12 * 3600).toString(QStringLiteral("H:mm")),
        rows.evening[5]);
    EXPECT_TRUE(QString::fromStdU16String(candles->notice.body)
                    .startsWith(QStringLiteral("הדלקת נרות אחרי ")
                        + candles->lighting.time().toString(QStringLiteral("HH:mm"))));
}

// The candles lit after the Sabbath follow the chosen end of the Sabbath.
TEST(CandleReminderOn, LightingAfterNightfallFollowsTheEndOfTheSabbath)
{
    const QDate sabbath(2025, 4, 12);
    const PanelPlace place = Jerusalem();
    const QDateTime morning(sabbath, QTime(9, 0), QTimeZone("Asia/Jerusalem"));
    const auto strict = CandleReminderOn(morning, place, 30);
    const auto rt = CandleReminderOn(morning, place, 30, {zmanim::SabbathEndKind::RabbeinuTam, 72});
    const auto fifty = CandleReminderOn(morning, place, 30, {zmanim::SabbathEndKind::Minutes, 50});
    ASSERT_TRUE(strict && rt && fifty);
    EXPECT_EQ(fifty->lighting.secsTo(rt->lighting), 22 * 60);
    EXPECT_NE(strict->lighting, rt->lighting);
}

TEST(NextDayTime, TheFirstTimeStillToCome)
{
    const auto InJerusalem = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Asia/Jerusalem"));
    };
    const PanelPlace place = Jerusalem();
    const auto noon = NextDayTime(InJerusalem(2025, 4, 11, 12, 0), place);
    ASSERT_TRUE(noon);
    EXPECT_TRUE(noon->text.startsWith(QStringLiteral("חצות היום והלילה ")));
    EXPECT_EQ(noon->text.section(QLatin1Char(' '), -1), noon->at.toString(QStringLiteral("HH:mm")));
    EXPECT_GT(noon->at, InJerusalem(2025, 4, 11, 12, 0));
    const auto evening = NextDayTime(InJerusalem(2025, 4, 11, 18, 0), place);
    ASSERT_TRUE(evening);
    EXPECT_TRUE(evening->text.startsWith(QStringLiteral("שקיעת החמה ")));
    EXPECT_FALSE(NextDayTime(InJerusalem(2025, 4, 11, 23, 0), place)); // all past
}

TEST(TrayTexts, TheDayLettersAndTheDayLine)
{
    EXPECT_EQ(HebrewDayLetters(QDate(2025, 4, 11)), QStringLiteral("יג"));
    EXPECT_TRUE(DayDetailsOf(QDate(2025, 4, 12)).contains(QStringLiteral("ערב פסח")));
    EXPECT_EQ(DayDetailsOf(QDate()), QString());
}

} // namespace
} // namespace tavlenor::ui
