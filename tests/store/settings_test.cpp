// The settings file: defaults without a file, round trips, a file that cannot be written,
// damaged files and values, and the main window's placement values.
#include "engine/holidays.h"
#include "store/settings.h"
#include "store/warning.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavlenor::store
{
namespace
{

using namespace Qt::StringLiterals;

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open is recorded and the
// calling test goes on; the bytes reach the disk when the QFile closes at the end of scope.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty array, so the contains checks that follow fail with
// the text shown instead of stopping the test.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values read when nothing usable is stored: Hebrew() is -1, neither yes nor no, and
// BothDates() is true with it, as it is for any Hebrew() other than 0.
void ExpectDefaults(const Settings &s)
{
    EXPECT_EQ(s.SkinName(), u"הערות עץ (internal)"_s);
    EXPECT_EQ(s.EventWidth(), 180);
    EXPECT_FALSE(s.MainPlacement().has_value());
    EXPECT_EQ(s.Hebrew(), -1);
    EXPECT_TRUE(s.BothDates());
    EXPECT_FALSE(s.ViewChecked().has_value());
}

TEST(Settings, NoFileGivesDefaultsAndReadingWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    {
        Settings settings(path);
        ExpectDefaults(settings);
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Settings, ValuesSurviveARoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    WindowPlacement placement;
    placement.state = WindowPlacement::ShowState::Maximized;
    // Stored as left, top, right, bottom with right = left + width and bottom = top + height: -20
    // + 746 = 726 and 35 + 711 = 746, the text checked at the end.
    placement.normalRect = QRect(-20, 35, 746, 711);
    placement.pixelsPerInch = 120;
    {
        Settings settings(path);
        settings.SetSkinName(u"תכלת (internal)"_s);
        settings.SetEventWidth(250);
        settings.SetMainPlacement(placement);
        // Hebrew() reads back 0 after false and 1 after true, and BothDates() turns false with the
        // 0.
        settings.SetHebrew(false);
        settings.SetViewChecked(false);
    }
    {
        Settings settings(path);
        EXPECT_EQ(settings.SkinName(), u"תכלת (internal)"_s);
        EXPECT_EQ(settings.EventWidth(), 250);
        ASSERT_TRUE(settings.MainPlacement().has_value());
        EXPECT_EQ(settings.MainPlacement()->state, placement.state);
        EXPECT_EQ(settings.MainPlacement()->normalRect, placement.normalRect);
        EXPECT_EQ(settings.MainPlacement()->pixelsPerInch, 120);
        EXPECT_EQ(settings.Hebrew(), 0);
        EXPECT_FALSE(settings.BothDates());
        EXPECT_EQ(settings.ViewChecked(), false);
        settings.SetHebrew(true);
        settings.SetViewChecked(true);
    }
    Settings settings(path);
    EXPECT_EQ(settings.Hebrew(), 1);
    EXPECT_EQ(settings.ViewChecked(), true);

    // One section per window class, the keys by their names.
    const QByteArray text = ReadFile(path);
    // Maximized is stored as ShowCmd=3 and a checked box as the word True.
    for (const char *line : {"[TfrmLuach]", "EventWidth=250", "ShowCmd=3", "PixelsPerInch=120",
             "[TfrmSettings]", "Hebrew=1", "chkView_Checked=True"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("-20,35,726,746")) << text.toStdString(); // left,top,right,bottom
}

TEST(Settings, AFileThatCannotBeWrittenIsReportedOnce)
{
    QTemporaryDir dir;
    // A folder where the file should be: nothing can be written there, not even by root.
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"tavlenor.ini"_s));
    QStringList warnings;
    const WarningFunction previous
        = SetWarningFunction([&warnings](const QString &text) { warnings << text; });
    // Two separate Settings objects both fail to sync, yet only one warning may come out, so the
    // once-only record outlives a single object; the path must be in its text.
    for (int run = 0; run < 2; ++run) {
        Settings settings(path);
        settings.SetEventWidth(250 + run);
        EXPECT_FALSE(settings.Sync());
    }
    // The earlier warning function is put back so the tests after this one report as before.
    SetWarningFunction(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(path)) << warnings[0].toStdString();
}

TEST(Settings, DamagedFileGivesDefaultsForWhatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    QByteArray junk;
    // Since 37 and 256 share no factor, the first 256 values take every byte value once, so the
    // junk holds nul bytes, newlines and brackets alike.
    for (int i = 0; i < 400; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    WriteFile(path, junk);
    {
        Settings settings(path);
        ExpectDefaults(settings);
        // A value set over the damaged file is written and read back, while the unset skin name
        // still gives its default.
        settings.SetEventWidth(200);
    }
    {
        Settings settings(path);
        EXPECT_EQ(settings.EventWidth(), 200);
        EXPECT_EQ(settings.SkinName(), u"הערות עץ (internal)"_s);
    }
    // Garbage before a readable section: the section still counts, as in any ini file.
    WriteFile(path, junk + "\n[TfrmLuach]\nEventWidth=77\n");
    Settings settings(path);
    EXPECT_EQ(settings.EventWidth(), 77);
    EXPECT_EQ(settings.SkinName(), u"הערות עץ (internal)"_s);
}

// The festival schedule: by the place when missing or not one of the three choices.
TEST(Settings, ScheduleChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    const struct {
        const char *file;
        tavlenor::ScheduleChoice choice;
    } cases[] = {
        {"", tavlenor::ScheduleChoice::ByPlace},
        {"[TfrmSettings]\nSchedule=1\n", tavlenor::ScheduleChoice::Israel},
        {"[TfrmSettings]\nSchedule=2\n", tavlenor::ScheduleChoice::Diaspora},
        {"[TfrmSettings]\nSchedule=3\n", tavlenor::ScheduleChoice::ByPlace},
        {"[TfrmSettings]\nSchedule=abroad\n", tavlenor::ScheduleChoice::ByPlace},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // A file of its own for each case: files of one size written within the same
        // moment look unchanged to the settings' cache.
        const QString casePath = dir.filePath(u"case%1.ini"_s.arg(++n));
        WriteFile(casePath, c.file);
        // Only 1 and 2 name a schedule here; 3, a word and a missing key all give ByPlace.
        EXPECT_EQ(Settings(casePath).Schedule(), c.choice);
    }
    {
        Settings settings(path);
        settings.SetSchedule(tavlenor::ScheduleChoice::Diaspora);
    }
    EXPECT_EQ(Settings(path).Schedule(), tavlenor::ScheduleChoice::Diaspora);
    EXPECT_TRUE(ReadFile(path).contains("Schedule=2"));
}

TEST(Settings, UnreadableValuesGiveTheirDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tavlenor.ini"_s);
    // A word, two numbers for the rectangle, yes and maybe are unreadable; a negative width and a
    // rectangle ending before it starts are refused; spaces round 90 are dropped, 7 is kept for
    // Hebrew, and lower-case false is read.
    const struct {
        const char *file;
        int eventWidth;
        int hebrew;
        bool hasPlacement;
        std::optional<bool> viewChecked;
    } cases[] = {
        {"[TfrmLuach]\nEventWidth=wide\nNormPos=1,2\n[TfrmSettings]\nHebrew=yes\nchkView_Checked="
         "maybe\n",
            180, -1, false, std::nullopt},
        {"[TfrmLuach]\nEventWidth=-5\nNormPos=10,20,5,5\n", 180, -1, false, std::nullopt},
        {"[TfrmLuach]\nEventWidth= 90 \nNormPos=10,20,810,620\n[TfrmSettings]\nHebrew=7\n"
         "chkView_Checked=false\n",
            90, 7, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(path, c.file);
        Settings settings(path);
        EXPECT_EQ(settings.EventWidth(), c.eventWidth);
        EXPECT_EQ(settings.Hebrew(), c.hebrew);
        EXPECT_EQ(settings.BothDates(), c.hebrew != 0);
        EXPECT_EQ(settings.MainPlacement().has_value(), c.hasPlacement);
        EXPECT_EQ(settings.ViewChecked(), c.viewChecked);
    }
    // A hand-written rectangle without quotes, no show command: a normal window.
    Settings settings(path);
    // The file left by the last case holds NormPos=10,20,810,620, giving width 810 - 10 = 800 and
    // height 620 - 20 = 600.
    ASSERT_TRUE(settings.MainPlacement().has_value());
    EXPECT_EQ(settings.MainPlacement()->normalRect, QRect(10, 20, 800, 600));
    EXPECT_EQ(settings.MainPlacement()->state, WindowPlacement::ShowState::Normal);
}

} // namespace
} // namespace tavlenor::store
