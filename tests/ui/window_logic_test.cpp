// What the main window decides without a window: the grid's look from the stored record,
// and the date an edited event's window is for.
#include "engine/date_value.h"
#include "ui/events/event_day.h"
#include "ui/grid/grid_look.h"

#include <QHash>
#include <gtest/gtest.h>

namespace
{

using tavlenor::EventKind;
using tavlenor::StoredEvent;
using tavlenor::ui::AreaLook;
using tavlenor::ui::EventDay;
using tavlenor::ui::GridLook;
using tavlenor::ui::ReadGridLook;

// Wraps a hash as the column reader ReadGridLook takes: a column the hash lacks reads as an
// invalid QVariant, just as a null value does.
GridLook LookOf(const QHash<QString, QVariant> &record)
{
    return ReadGridLook([&record](const QString &column) { return record.value(column); });
}

TEST(ReadGridLook, AnEmptyRecordLeavesEveryAreaAsItIs)
{
    // An empty font text, a zero colour and a null value must all leave their area unset, and none
    // of them may count as unreadable.
    const GridLook look = LookOf({{QStringLiteral("BodyFont"), QString()},
        {QStringLiteral("BodyColor"), 0}, {QStringLiteral("ChagColor"), QVariant()}});
    for (const AreaLook &area : look.areas) {
        EXPECT_FALSE(area.font.has_value());
        EXPECT_FALSE(area.background.has_value());
    }
    EXPECT_TRUE(look.unreadable.isEmpty());
}

TEST(ReadGridLook, EachColumnGoesToItsAreaAndAnUnreadableFontIsListed)
{
    // Colour values are 0x00BBGGRR: 0x0000FFFF is yellow, 0x00FF0000 blue.
    const QString unreadable = QStringLiteral("\"David\", big, [], [clRed]");
    // Both ChagFont and ChagColor land on one area, while FixedColor lands on the title area, so
    // the test also pins which column feeds which area.
    const GridLook look = LookOf({
        {QStringLiteral("ChagFont"), QStringLiteral("\"David\", 14, [Bold], [clRed]")},
        {QStringLiteral("ChagColor"), 0x0000FFFF},
        {QStringLiteral("FixedColor"), 0x00FF0000},
        {QStringLiteral("EventFont"), unreadable},
        {QStringLiteral("EventColor"), -1},
    });
    // The test relies on the areas being ordered title, body, chag, events.
    const AreaLook &title = look.areas[0], &body = look.areas[1], &chag = look.areas[2],
                   &events = look.areas[3];
    // ASSERT rather than EXPECT, so the dereferences below are never reached when the font is
    // absent.
    ASSERT_TRUE(chag.font.has_value());
    EXPECT_EQ(chag.font->font.family(), QStringLiteral("David"));
    EXPECT_EQ(chag.font->font.pointSize(), 14);
    EXPECT_TRUE(chag.font->font.bold());
    EXPECT_EQ(chag.font->color, QColor(Qt::red));
    EXPECT_EQ(chag.background, QColor(Qt::yellow));
    EXPECT_FALSE(title.font.has_value());
    EXPECT_EQ(title.background, QColor(Qt::blue));
    EXPECT_FALSE(body.font.has_value());
    EXPECT_FALSE(body.background.has_value());
    EXPECT_FALSE(events.font.has_value()) << "an unreadable text keeps the grid's font";
    EXPECT_FALSE(events.background.has_value()) << "a negative value is no colour";
    // Only the unreadable font text adds an entry, and that entry quotes the text; the negative
    // event colour adds none.
    ASSERT_EQ(look.unreadable.size(), 1);
    EXPECT_TRUE(look.unreadable[0].contains(unreadable)) << look.unreadable[0].toStdString();
}

// The edited event opens at its own stored date only for a readable birthday or yahrzeit whose
// year is known and whose day exists in that year; every other case keeps the grid's selected day.
// Months are numbered as the cases show: Nisan 1, Cheshvan 8, Adar I 13, Adar II 14.
TEST(EventDayToEdit, AnniversariesKeepTheirOwnDateWhenItExists)
{
    // The grid's selected day: 8 Nisan 5785, 6 April 2025.
    const EventDay selected{QStringLiteral("ח"), QStringLiteral("ניסן"), QStringLiteral("תשפה"),
        tavlenor::DayValueFromGreg(2025, 4, 6), 8, 1, 5785};
    // When the stored date is used, the row's day and year texts are taken as they stand for
    // hebday and hebyear.
    const tavlenor::ui::EventRowTexts row{
        QStringLiteral("טו"), QStringLiteral("ניסן"), QStringLiteral("תשפד")};
    struct Case {
        StoredEvent stored;
        bool ownDate; // edited for the stored date, not the selected one
        double dayValue; // the stored date's day, when ownDate
        const char *why;
    };
    // The fifth field of each stored event tells whether its row could be read.
    const Case cases[] = {
        {{EventKind::Birthday, 15, 1, 5784, true}, true, tavlenor::DayValueFromGreg(2024, 4, 23),
            "15 Nisan 5784 was 23 April 2024"},
        {{EventKind::Yahrzeit, 1, 14, 5784, true}, true, tavlenor::DayValueFromGreg(2024, 3, 11),
            "1 Adar II 5784 was 11 March 2024"},
        {{EventKind::Yahrzeit, 30, 8, 5784, true}, false, 0, "Cheshvan 5784 had 29 days"},
        {{EventKind::Birthday, 1, 13, 5785, true}, false, 0, "5785 has no Adar I"},
        {{EventKind::Birthday, 15, 1, 0, true}, false, 0, "a birthday without its year"},
        {{EventKind::Yahrzeit, 15, 1, 5784, false}, false, 0, "a row that cannot be read"},
        {{EventKind::OneTime, 15, 1, 5784, true}, false, 0, "a one-time event"},
        {{EventKind::Yearly, 15, 1, 0, true}, false, 0, "a yearly event"},
    };
    // SCOPED_TRACE tags each failure with its case's reason.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const EventDay day = tavlenor::ui::EventDayToEdit(c.stored, row, selected);
        if (c.ownDate) {
            EXPECT_EQ(day.dayValue, c.dayValue);
            EXPECT_EQ(day.hebday, row.day);
            EXPECT_EQ(day.hebyear, row.year);
            EXPECT_EQ(day.hDay, c.stored.day);
            EXPECT_EQ(day.hMonth, c.stored.month);
            EXPECT_EQ(day.hYear, c.stored.year);
        } else {
            EXPECT_EQ(day.dayValue, selected.dayValue);
            EXPECT_EQ(day.hebday, selected.hebday);
            EXPECT_EQ(day.hYear, selected.hYear);
        }
    }
}

} // namespace
