#include "engine/calendar.h"
#include "print/day_table.h"
#include "print/month_dataset.h"
#include "print/places_source.h"
#include "print/sabbath_sheet.h"
#include "print/table_page.h"
#include "zmanim/time_text.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavlenor::print
{
namespace
{

using civil::CivilDate;
using places::DayTime;

const PrintPlace &Jerusalem()
{
    static const PrintPlace place = *StarterPrintPlaces().Find(u"ירושלים");
    return place;
}

// Places on their zones (the places table counts longitude west positive).
PrintPlace ZonedPlace(std::u16string name, double lat, double lonWest, int diff, const char *zone)
{
    PrintPlace p;
    p.name = name;
    p.info.Name = name;
    p.info.Latitude = lat;
    p.info.Longitude = lonWest;
    p.info.TimeDiff = static_cast<std::int8_t>(diff);
    p.info.CandleMinutes = 18;
    p.info.TimeZone = zone;
    return p;
}

const PrintPlace &NewYork()
{
    static const PrintPlace place = ZonedPlace(u"ניו יורק", 40.71, 74.01, -5, "America/New_York");
    return place;
}

const SheetRow *RowOn(const SabbathSheet &sheet, CivilDate date, SheetRowKind kind)
{
    for (const SheetRow &row : sheet.rows)
        if (row.date == date && row.kind == kind)
            return &row;
    return nullptr;
}

int CountOf(const SabbathSheet &sheet, SheetRowKind kind)
{
    int n = 0;
    for (const SheetRow &row : sheet.rows)
        n += row.kind == kind ? 1 : 0;
    return n;
}

// The festival evenings of 5785 in Israel (Jerusalem) and outside it (New York): which
// evenings light, for which day, after nightfall or before sunset, and where the rest ends.
TEST(SabbathSheet, FestivalEveningsOfIsraelAndTheDiaspora)
{
    struct Eve {
        CivilDate date;
        std::u16string_view name;
        bool afterNightfall;
        bool ends;
    };
    struct Case {
        const PrintPlace *place;
        FestivalSchedule schedule;
        int festivals;
        std::vector<Eve> eves;
    };
    const Case cases[] = {
        {&Jerusalem(), FestivalSchedule::Israel, 8,
            {
                {{2024, 10, 2}, u"ראש השנה", false, false},
                {{2024, 10, 3}, u"ראש השנה", true, false}, // the second night; the Sabbath follows
                {{2024, 10, 11}, u"כ", false, true}, // Yom Kippur
                {{2025, 4, 12}, u"פסח", true, true}, // Pesach begins as the Sabbath ends
                {{2025, 4, 18}, u"פסח", false, true}, // the seventh day is a Sabbath
            }},
        {&NewYork(), FestivalSchedule::Diaspora, 13,
            {
                {{2024, 10, 16}, u"סוכות", false, false},
                {{2024, 10, 17}, u"סוכות", true, false}, // the second day, then the Sabbath
                {{2025, 4, 13}, u"פסח", true, true}, // the second night
                {{2025, 4, 19}, u"אחרון של פסח", true, true}, // the eighth day after the Sabbath
            }},
    };
    for (const Case &c : cases) {
        const SabbathSheet sheet = SabbathYearSheet(*c.place, 5785, c.schedule, {});
        SCOPED_TRACE(std::string(c.schedule == FestivalSchedule::Israel ? "Israel" : "diaspora"));
        EXPECT_EQ(CountOf(sheet, SheetRowKind::Festival), c.festivals);
        EXPECT_EQ(CountOf(sheet, SheetRowKind::Fast), 6);
        places::PlaceClock clock = ClockOf(*c.place);
        for (const Eve &eve : c.eves) {
            SCOPED_TRACE(IsoText(eve.date));
            const SheetRow *row = RowOn(sheet, eve.date, SheetRowKind::Festival);
            ASSERT_TRUE(row);
            EXPECT_NE(row->name.find(eve.name), std::u16string::npos);
            ASSERT_TRUE(row->start);
            EXPECT_EQ(row->start->afterNightfall, eve.afterNightfall);
            EXPECT_EQ(row->start->moment,
                eve.afterNightfall ? clock.Moment(eve.date, DayTime::TzeitStrict)
                                   : clock.CandleLighting(eve.date));
            EXPECT_EQ(row->end.has_value(), eve.ends);
        }
    }
}

// The fasts: the fast of Gedaliah moved from the Sabbath to Sunday, Yom Kippur from
// sunset before it to the end of the day, the fast of Esther on Thursday, the 9th of Av
// from the sunset before it.
TEST(SabbathSheet, FastsRunFromTheirStartToTheirEnd)
{
    const SabbathSheet sheet = SabbathYearSheet(Jerusalem(), 5785, FestivalSchedule::Israel, {});
    places::PlaceClock clock = ClockOf(Jerusalem());
    struct Fast {
        CivilDate day;
        CivilDate startDay;
        DayTime start;
        DayTime end;
    };
    const Fast fasts[] = {
        {{2024, 10, 6}, {2024, 10, 6}, DayTime::Alot, DayTime::Tzeit},
        {{2024, 10, 12}, {2024, 10, 11}, DayTime::Shkia, DayTime::TzeitStrict},
        {{2025, 1, 10}, {2025, 1, 10}, DayTime::Alot, DayTime::Tzeit},
        {{2025, 3, 13}, {2025, 3, 13}, DayTime::Alot, DayTime::Tzeit},
        {{2025, 7, 13}, {2025, 7, 13}, DayTime::Alot, DayTime::Tzeit},
        {{2025, 8, 3}, {2025, 8, 2}, DayTime::Shkia, DayTime::Tzeit},
    };
    for (const Fast &f : fasts) {
        SCOPED_TRACE(IsoText(f.day));
        const SheetRow *row = RowOn(sheet, f.day, SheetRowKind::Fast);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->start && row->end);
        EXPECT_EQ(row->start->kind, SheetTimeKind::FastStart);
        EXPECT_EQ(row->start->moment, clock.Moment(f.startDay, f.start));
        EXPECT_EQ(row->start->day, f.startDay);
        EXPECT_EQ(row->end->moment, clock.Moment(f.day, f.end));
    }
    EXPECT_FALSE(RowOn(sheet, {2024, 10, 5}, SheetRowKind::Fast)); // 3 Tishri, a Sabbath
}

// The end of the Sabbath follows the choice, and so do the candles lit after it and the
// printed month's end of a festival.
TEST(SabbathSheet, TheEndFollowsTheChoice)
{
    places::PlaceClock clock = ClockOf(Jerusalem());
    const CivilDate sabbath{2025, 1, 4};
    const CivilDate secondNight{2024, 10, 3};
    const zmanim::TZmanim z = clock.Times(sabbath);
    const zmanim::TZmanim zNight = clock.Times(secondNight);
    struct Case {
        zmanim::SabbathEnd end;
        double sabbathMinutes;
        double nightMinutes;
    };
    const Case cases[] = {
        {{}, z.TzeitStrict, zNight.TzeitStrict},
        {{zmanim::SabbathEndKind::RabbeinuTam, 72}, z.Shkia + 72, zNight.Shkia + 72},
        {{zmanim::SabbathEndKind::Minutes, 50}, z.Shkia + 50, zNight.Shkia + 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(zmanim::SabbathEndWord(c.end));
        const SabbathSheet sheet
            = SabbathYearSheet(Jerusalem(), 5785, FestivalSchedule::Israel, c.end);
        const SheetRow *row = RowOn(sheet, {2025, 1, 3}, SheetRowKind::Sabbath);
        ASSERT_TRUE(row && row->end);
        EXPECT_EQ(row->end->moment, clock.MomentAt(sabbath, c.sabbathMinutes));
        const SheetRow *night = RowOn(sheet, secondNight, SheetRowKind::Festival);
        ASSERT_TRUE(night && night->start);
        EXPECT_EQ(night->start->moment, clock.MomentAt(secondNight, c.nightMinutes));
        EXPECT_EQ(zmanim::ReadSabbathEnd(zmanim::SabbathEndWord(c.end)), c.end);

        // Shemini Atzeret ends on Thursday 24 October 2024 in the printed month.
        MemTable month;
        DefineMonthCalFields(month);
        SetCalMonths(month, {5785, 7, 1}, {5785, 7, 1}, StarterPrintPlaces(), u"ירושלים",
            FestivalSchedule::Israel, c.end);
        const CivilDate atzeret{2024, 10, 24};
        const std::u16string expected = u"מוציו\"ט: "
            + zmanim::ZmanText(2, zmanim::SabbathEndMinutes(clock.Times(atzeret), c.end), false);
        bool found = false;
        for (const auto &r : month.Rows())
            found = found || month.Value(r, u"eEHag") == expected;
        EXPECT_TRUE(found) << QString::fromStdU16String(expected).toStdString();
    }
    EXPECT_FALSE(zmanim::ReadSabbathEnd("0"));
    EXPECT_FALSE(zmanim::ReadSabbathEnd("181"));
    EXPECT_FALSE(zmanim::ReadSabbathEnd("42m"));
}

// Far north the sun does not set in summer (nor rise in midwinter): those Sabbaths print
// "—" with a note, and an empty time in the CSV file, never a wrong time.
TEST(SabbathSheet, WhereTheSunDoesNotSetTheTimesAreDashes)
{
    const PrintPlace tromso = ZonedPlace(u"טרומסה", 69.6492, -18.9553, 1, "Europe/Oslo");
    const SabbathSheet sheet = SabbathYearSheet(tromso, 5785, FestivalSchedule::Diaspora, {});
    const SheetRow *summer = RowOn(sheet, {2025, 6, 20}, SheetRowKind::Sabbath);
    ASSERT_TRUE(summer && summer->start && summer->end);
    EXPECT_FALSE(summer->start->moment);
    EXPECT_FALSE(summer->end->moment);
    const SheetRow *spring = RowOn(sheet, {2025, 3, 7}, SheetRowKind::Sabbath);
    ASSERT_TRUE(spring && spring->start && spring->end);
    EXPECT_TRUE(spring->start->moment && spring->end->moment);
    EXPECT_TRUE(sheet.MissingTimes());
    EXPECT_FALSE(SabbathYearSheet(Jerusalem(), 5785, FestivalSchedule::Israel, {}).MissingTimes());

    const std::vector<PrintPage> pages = LayoutSabbathSheet(sheet);
    ASSERT_EQ(pages.size(), 1u);
    int dashes = 0;
    bool note = false;
    for (const PageElement &e : pages[0].elements) {
        dashes += e.text == u"—" ? 1 : 0;
        note = note || e.text.starts_with(u"—: ");
    }
    EXPECT_GT(dashes, 10);
    EXPECT_TRUE(note);
    EXPECT_NE(
        SabbathSheetCsv(sheet).find("2025-06-20,\"כ\"\"ד סיון תשפ\"\"ה\",שלח,הדלקת נרות,\r\n"),
        std::string::npos);
}

// The month's table: a row per day, the page on its side past eight times, the heading
// telling the summer time, Sabbaths and festivals shaded.
TEST(DayTable, ARowPerDayOnAPageThatFitsTheColumns)
{
    const std::vector<DayTime> panel = PanelDayTimes();
    ASSERT_EQ(panel.size(), 16u);
    const DayTable march = DayTableOf(NewYork(), 2026, 3, panel, FestivalSchedule::Diaspora);
    ASSERT_EQ(march.rows.size(), 31u);
    EXPECT_EQ(march.SummerNote(), u"הזמנים לפי שעון קיץ מ-08.03"); // clocks changed 8 March
    EXPECT_TRUE(march.rows[6].restDay); // Sabbath 7 March
    EXPECT_FALSE(march.rows[7].restDay);
    places::PlaceClock clock = ClockOf(NewYork());
    EXPECT_EQ(march.rows[9].times[2], clock.Moment({2026, 3, 10}, DayTime::Netz));
    EXPECT_TRUE(LayoutDayTable(march).front().landscape);

    const std::vector<DayTime> few(panel.begin(), panel.begin() + kUprightTimeColumns);
    const DayTable december = DayTableOf(Jerusalem(), 2026, 12, few, FestivalSchedule::Israel);
    EXPECT_EQ(december.SummerNote(), u"הזמנים לפי שעון חורף");
    EXPECT_FALSE(LayoutDayTable(december).front().landscape);
    const std::string csv = DayTableCsv(december);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                        "תאריך,תאריך עברי,עלות השחר,",
                  0),
        0u);
    EXPECT_THROW(
        DayTableOf(Jerusalem(), 2026, 13, few, FestivalSchedule::Israel), std::out_of_range);
}

} // namespace
} // namespace tavlenor::print
