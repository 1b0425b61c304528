#include "print/month_dataset.h"

#include "engine/date_arithmetic.h"
#include "engine/date_reading.h"
#include "engine/formatter.h"
#include "engine/holidays.h"
#include "engine/year_text.h"
#include "hdate/hdate.h"
#include "places/zone_clock.h"
#include "zmanim/time_text.h"

#include <chrono>
#include <map>
#include <stdexcept>

namespace tavlenor::print
{
namespace
{

using zmanim::CivilDate;
using zmanim::TZmanim;
using zmanim::ZmanText;

// Weekdays 1 (Sunday) .. 7 (Sabbath) name their fields by the letters a .. g.
constexpr int kFriday = 6;
constexpr int kSabbath = 7;

std::u16string DayField(int weekday, std::u16string_view suffix)
{
    std::u16string name(1, static_cast<char16_t>(u'a' + weekday - 1));
    name += suffix;
    return name;
}

// A labelled day time ("ז. 5:43"); an empty cell for a time that does not occur.
std::u16string LabelledTime(std::u16string_view label, const std::u16string &time)
{
    return time.empty() ? time : std::u16string(label) + time;
}

std::u16string Joined(std::u16string_view a, std::u16string_view sep, std::u16string_view b)
{
    std::u16string s(a);
    s += sep;
    s += b;
    return s;
}

// The three time texts of the holiday lines, and the fixed texts that replace a holiday.
enum class SpecialText { CandleLighting, LateCandleLighting, FestivalEnd, FastEnd, RainPrayer };
enum class SpecialField { Hag, EHag };

// Weekday sets as bit masks (bit w for weekday w).
constexpr unsigned Only(int weekday)
{
    return 1u << weekday;
}
constexpr unsigned kAnyDay = 0xFEu;
constexpr unsigned Not(int weekday)
{
    return kAnyDay & ~Only(weekday);
}

struct SpecialDay {
    int month; // counted from Nisan; 12 Adar of a common year, 14 Adar II
    int day;
    unsigned weekdays;
    SpecialField field;
    SpecialText text;
};

// The days whose holiday lines the calendar writes itself, besides candle lighting and
// the end of a festival (which follow the festival schedule): the end of a fast on the
// fast day, moved to Sunday when the fast of Gedaliah, 17 Tammuz or 9 Av falls on a
// Sabbath, and to Thursday 11 Adar when 13 Adar does; and the prayer for rain, asked for
// in Israel from 7 Cheshvan.
constexpr SpecialDay kSpecialDays[] = {
    {7, 3, Not(kSabbath), SpecialField::EHag, SpecialText::FastEnd}, // fast of Gedaliah
    {7, 4, Only(1), SpecialField::EHag, SpecialText::FastEnd},
    {8, 7, kAnyDay, SpecialField::Hag, SpecialText::RainPrayer}, // rain asked for in Israel
    {10, 10, kAnyDay, SpecialField::EHag, SpecialText::FastEnd}, // 10 Tevet
    {12, 13, Not(kSabbath), SpecialField::EHag, SpecialText::FastEnd}, // fast of Esther
    {14, 13, Not(kSabbath), SpecialField::EHag, SpecialText::FastEnd},
    {12, 11, Only(5), SpecialField::EHag, SpecialText::FastEnd},
    {14, 11, Only(5), SpecialField::EHag, SpecialText::FastEnd},
    {4, 17, Not(kSabbath), SpecialField::EHag, SpecialText::FastEnd}, // 17 Tammuz
    {4, 18, Only(1), SpecialField::EHag, SpecialText::FastEnd},
    {5, 9, Not(kSabbath), SpecialField::EHag, SpecialText::FastEnd}, // 9 Av
    {5, 10, Only(1), SpecialField::EHag, SpecialText::FastEnd},
};

// Candle lighting is rounded to the nearest minute, as the day-times panel shows it.
constexpr std::uint8_t kCandleRounding = 1;

constexpr std::u16string_view kSummerStarts = u"עוברים לשעון קיץ";
constexpr std::u16string_view kSummerEnds = u"חוזרים לשעון חורף";

int ReadTwoDigits(std::u16string_view s)
{
    int n = 0;
    for (const char16_t c : s)
        if (c >= u'0' && c <= u'9')
            n = n * 10 + (c - u'0');
    return n;
}

CivilDate DayBefore(CivilDate d)
{
    return civil::FromSysDays(civil::ToSysDays(d) - std::chrono::days{1});
}

class MonthFiller
{
public:
    MonthFiller(MemTable &ds, const PrintPlaces &places, const PrintPlace &chosen,
        std::u16string_view placeText, FestivalSchedule schedule, zmanim::SabbathEnd sabbathEnd)
        : ds_(ds)
        , places_(places)
        , chosen_(chosen)
        , placeText_(placeText)
        , clock_(ClockOf(chosen))
        , schedule_(schedule)
        , holidays_(schedule)
        , sabbathEnd_(sabbathEnd)
    {
    }

    void Fill(CivilDate first, CivilDate last);

private:
    // The chosen place's times of the day, and whether they are written an hour later.
    TZmanim TimesOf(CivilDate d) { return clock_.Times(d); }
    bool AddHour(CivilDate d) { return clock_.For(d).addHour; }
    TZmanim CityTimes(const PrintPlace &city, CivilDate d, bool &addHour);
    void SetRangeTimes(char16_t which, const TZmanim &z, bool addHour);
    void SetDayFields(int weekday, const TZmanim &z, bool addHour);
    void ApplySpecialDays(int weekday, CivilDate d, const TZmanim &z, bool addHour);
    std::u16string SpecialDayText(SpecialText kind, const TZmanim &z, bool addHour) const;
    void SetGFull(double dayValue);
    void SetCityFridayTimes(CivilDate d);
    void SetSabbathFields(CivilDate d);

    MemTable &ds_;
    const PrintPlaces &places_;
    const PrintPlace &chosen_;
    std::u16string_view placeText_;
    THDate HDate;
    places::PlaceClock clock_; // the chosen place's
    std::map<const PrintPlace *, places::PlaceClock> cityClocks_;
    FestivalSchedule schedule_;
    HolidayScheduleScope holidays_; // the holiday texts of the schedule while filling
    zmanim::SabbathEnd sabbathEnd_; // the end of a festival, and late candle lighting
};

// A city's times on the page. A city on a zone, or any city on the page of a place on a
// zone, is on its own clock; otherwise (places without zones, as the page had them before
// zones) the cities take the chosen place's summer hour.
TZmanim MonthFiller::CityTimes(const PrintPlace &city, CivilDate d, bool &addHour)
{
    if (!clock_.OnZone() && !places::IsKnownZone(city.info.TimeZone)) {
        addHour = AddHour(d);
        return zmanim::ZmanimFor(city.info, d.year, d.month, d.day);
    }
    auto clock = cityClocks_.find(&city);
    if (clock == cityClocks_.end())
        clock = cityClocks_.emplace(&city, ClockOf(city)).first;
    addHour = clock->second.For(d).addHour;
    return clock->second.Times(d);
}

void MonthFiller::SetRangeTimes(char16_t which, const TZmanim &z, bool addHour)
{
    const std::u16string n(1, which);
    ds_.SetField(u"Alot" + n, ZmanText(0, z.Alot, addHour));
    ds_.SetField(u"Yakir" + n, ZmanText(2, z.Misheyakir, addHour));
    ds_.SetField(u"Mng" + n, ZmanText(2, z.MinchaGedolaGra, addHour));
    ds_.SetField(u"Hatzot" + n, ZmanText(0, z.Hatzot, addHour));
    ds_.SetField(u"Tfila" + n, ZmanText(0, z.TfilaGra, addHour));
}

void MonthFiller::SetDayFields(int weekday, const TZmanim &z, bool addHour)
{
    const TDateArray &parts = HDate.DateArray();
    ds_.SetField(DayField(weekday, u"Heb"), parts[hdHDayU]);
    ds_.SetField(DayField(weekday, u"Greg"), parts[hdGDay]);
    ds_.SetField(
        DayField(weekday, u"K1"), LabelledTime(u"ק\"ש ", ZmanText(0, z.ShemaMga, addHour)));
    ds_.SetField(DayField(weekday, u"K2"), LabelledTime(u"גרא ", ZmanText(0, z.ShemaGra, addHour)));
    ds_.SetField(DayField(weekday, u"Z"), LabelledTime(u"ז. ", ZmanText(2, z.Netz, addHour)));
    ds_.SetField(DayField(weekday, u"S"), LabelledTime(u"ש. ", ZmanText(0, z.Shkia, addHour)));
    ds_.SetField(DayField(weekday, u"Hag"), parts[hdChag]);
}

std::u16string MonthFiller::SpecialDayText(SpecialText kind, const TZmanim &z, bool addHour) const
{
    switch (kind) {
    case SpecialText::CandleLighting:
        return LabelledTime(u"הדל\"נ: ",
            ZmanText(
                kCandleRounding, zmanim::CandleLighting(z, chosen_.info.CandleMinutes), addHour));
    case SpecialText::LateCandleLighting:
        // Lit from an existing flame once the day before has ended: after nightfall, the
        // time at which the Sabbath or the festival ends.
        return LabelledTime(
            u"הדל\"נ: אחרי ", ZmanText(2, zmanim::SabbathEndMinutes(z, sabbathEnd_), addHour));
    case SpecialText::FestivalEnd:
        return LabelledTime(
            u"מוציו\"ט: ", ZmanText(2, zmanim::SabbathEndMinutes(z, sabbathEnd_), addHour));
    case SpecialText::FastEnd:
        return LabelledTime(u"סיום הצום: ", ZmanText(2, z.Tzeit, addHour));
    case SpecialText::RainPrayer:
        return u"מתחילין ותן טל ומטר";
    }
    return {};
}

void MonthFiller::ApplySpecialDays(int weekday, CivilDate d, const TZmanim &z, bool addHour)
{
    const TDateArray &parts = HDate.DateArray();
    const int month = ReadTwoDigits(parts[hdNHMonth]);
    const int day = ReadTwoDigits(parts[hdNHDay]);
    const auto hMonth = static_cast<std::uint16_t>(month);
    const auto hDay = static_cast<std::uint16_t>(day);
    const auto w = static_cast<std::uint8_t>(weekday);
    // Candle lighting on the eve of a festival day of rest (the Friday lines carry the
    // cities' candle lighting already), and the end of the festival on its last day.
    switch (CandleLightingOn(hMonth, hDay, w, schedule_)) {
    case CandleTime::BeforeSunset:
        if (weekday != kFriday)
            ds_.SetField(DayField(weekday, u"EHag"),
                SpecialDayText(SpecialText::CandleLighting, z, addHour));
        break;
    case CandleTime::AfterNightfall:
        ds_.SetField(DayField(weekday, u"EHag"),
            SpecialDayText(SpecialText::LateCandleLighting, z, addHour));
        break;
    case CandleTime::None:
        break;
    }
    if (FestivalEndsOn(hMonth, hDay, w, schedule_))
        ds_.SetField(
            DayField(weekday, u"EHag"), SpecialDayText(SpecialText::FestivalEnd, z, addHour));
    for (const SpecialDay &rule : kSpecialDays) {
        if (rule.month != month || rule.day != day || !(rule.weekdays & Only(weekday)))
            continue;
        // The prayer for rain begins on 7 Cheshvan in Israel only.
        if (rule.text == SpecialText::RainPrayer && schedule_ == FestivalSchedule::Diaspora)
            continue;
        const std::u16string text = SpecialDayText(rule.text, z, addHour);
        if (rule.field == SpecialField::Hag)
            ds_.SetField(DayField(weekday, u"Hag"), text);
        else
            ds_.SetField(DayField(weekday, u"EHag"), text);
    }
    // The first and the last day on the summer clock: the clock of a day is the one its
    // noon stands on, so in Israel the Friday the clocks go forward and the Sabbath
    // before they go back.
    if (!clock_.For(d).summer)
        return;
    if (!clock_.For(DayBefore(d)).summer)
        ds_.SetField(DayField(weekday, u"Hag"), kSummerStarts);
    if (!clock_.For(NextDay(d)).summer && ds_.Field(DayField(weekday, u"EHag")).empty())
        ds_.SetField(DayField(weekday, u"Hag"), kSummerEnds);
}

// The Gregorian month or months, with their years, that the Hebrew month of dayValue (its
// first day) spans: "ינואר 2025", "ינואר - פברואר 2025", "דצמבר 2024 - ינואר 2025".
void MonthFiller::SetGFull(double dayValue)
{
    const TDateArray &parts = HDate.DateArray();
    const std::u16string_view g1 = parts[hdGFMonth];
    const std::u16string_view y1 = parts[hdGYear];
    const std::u16string g2 = HDate.HDLastDayOfMonth(DateValue(dayValue), u"MMMM");
    const std::u16string y2 = HDate.HDLastDayOfMonth(DateValue(dayValue), u"YYYY");
    std::u16string text;
    if (g1 == g2)
        text = Joined(g1, u" ", y1);
    else if (y1 == y2)
        text = Joined(Joined(g1, u" - ", g2), u" ", y1);
    else
        text = Joined(Joined(Joined(g1, u" ", y1), u" - ", g2), u" ", y2);
    ds_.SetField(u"GFull", text);
}

// Friday: candle lighting in the four cities, with their own candle-lighting minutes.
void MonthFiller::SetCityFridayTimes(CivilDate d)
{
    for (const PrintCity &city : kPrintCities) {
        const PrintPlace *place = places_.FindUsable(city.name);
        if (!place)
            continue;
        bool addHour = false;
        const TZmanim z = CityTimes(*place, d, addHour);
        ds_.SetField(Joined(u"Hdn", u"", city.suffix),
            ZmanText(
                kCandleRounding, zmanim::CandleLighting(z, place->info.CandleMinutes), addHour));
    }
}

void MonthFiller::SetSabbathFields(CivilDate d)
{
    const TDateArray &parts = HDate.DateArray();
    // The diaspora reads its own portion when its eighth day of Pesach or second day of
    // Shavuot is a Sabbath.
    ds_.SetField(u"Parsha", parts[schedule_ == FestivalSchedule::Diaspora ? hdCParsha : hdParsha]);
    ds_.SetField(u"HMonth", parts[hdHMonth]);
    // The year with its thousands where they are not the fifth.
    const std::u16string year = HebrewYearText(GregToHeb(d.year, d.month, d.day).date.HYear);
    ds_.SetField(u"HYear", year);
    ds_.SetField(u"HFull", Joined(parts[hdHMonth], u" ", year));
    ds_.SetField(u"GMonth", parts[hdGMonth]);
    ds_.SetField(u"GYear", parts[hdGYear]);
    for (const PrintCity &city : kPrintCities) {
        const PrintPlace *place = places_.FindUsable(city.name);
        if (!place)
            continue;
        bool addHour = false;
        const TZmanim z = CityTimes(*place, d, addHour);
        ds_.SetField(Joined(u"Mts", u"", city.suffix), ZmanText(2, z.TzeitStrict, addHour));
        ds_.SetField(Joined(u"Rat", u"", city.suffix), ZmanText(2, z.TzeitRT, addHour));
    }
    const std::u16string mevorchin = parts[hdLongMevorchin];
    if (!mevorchin.empty()) {
        ds_.SetField(u"Mevorchin", mevorchin);
        // The molad of the month being blessed: the month after this Sabbath's.
        THebDate coming = GregToHeb(d.year, d.month, d.day).date;
        coming.HDay = 1;
        IncHMonth(coming);
        const GregDate g = HebToGreg(coming.HYear, coming.HMonth, coming.HDay).date;
        HDate.SetDate(DateValue(civil::DayValueOf(CivilDate{g.year, g.month, g.day})));
        ds_.SetField(u"Molad", u"המולד: " + HDate.DateArray()[hdMoled]);
    }
}

void MonthFiller::Fill(CivilDate first, CivilDate last)
{
    const int firstWeekday = civil::WeekdayOf(first);
    const auto weeks
        = ((civil::ToSysDays(last) - civil::ToSysDays(first)).count() + firstWeekday - 1) / 7 + 1;
    std::u16string monthName = HDate.HDFormat(DateValue(civil::DayValueOf(first)), u"mm");

    CivilDate d = first;
    TZmanim lastTimes{}; // the chosen place's times of the last day filled in
    bool lastAddHour = false;
    for (long week = 0; week < weeks; ++week) {
        ds_.Append();
        HDate.SetDate(DateValue(civil::DayValueOf(d)));
        bool addHour = AddHour(d);
        TZmanim z = TimesOf(d);
        ds_.SetField(u"Place", placeText_);
        SetRangeTimes(u'1', z, addHour);

        bool rangeEnded = false;
        for (int weekday = civil::WeekdayOf(d); weekday <= kSabbath; ++weekday) {
            if (last < d) {
                // The range ended inside this week: the row closes on its last day.
                ds_.SetField(u"HMonth", monthName);
                rangeEnded = true;
                break;
            }
            addHour = AddHour(d);
            const double dayValue = civil::DayValueOf(d);
            HDate.SetDate(DateValue(dayValue));
            z = TimesOf(d);

            const std::u16string dayMonth = HDate.DateArray()[hdHMonth];
            if (dayMonth != monthName) {
                if (weekday != 1) {
                    // A new Hebrew month inside the week: the old month's row closes on
                    // the day before, with that day's times and year, and the new month's
                    // row starts on this weekday.
                    ds_.SetField(u"HMonth", monthName);
                    const CivilDate before = DayBefore(d);
                    ds_.SetField(u"HFull",
                        Joined(monthName, u" ",
                            HebrewYearText(
                                GregToHeb(before.year, before.month, before.day).date.HYear)));
                    SetRangeTimes(u'2', lastTimes, lastAddHour);
                    ds_.Post();
                    ds_.Append();
                    ds_.SetField(u"Place", placeText_);
                    SetRangeTimes(u'1', z, addHour);
                }
                monthName = dayMonth;
            }

            SetDayFields(weekday, z, addHour);
            ApplySpecialDays(weekday, d, z, addHour);
            if (HDate.DateArray()[hdHDayU] == u"א")
                SetGFull(dayValue);
            if (weekday == kFriday)
                SetCityFridayTimes(d);
            if (weekday == kSabbath)
                SetSabbathFields(d);
            lastTimes = z;
            lastAddHour = addHour;
            d = NextDay(d);
        }
        // The row's last day: the Sabbath, or the range's last day.
        SetRangeTimes(u'2', lastTimes, lastAddHour);
        ds_.Post();
        if (rangeEnded)
            break;
    }
    zmanim::CurPlace = chosen_.info;
    zmanim::CurZmanim = lastTimes;
}

} // namespace

const PrintPlace *PrintPlaces::Find(std::u16string_view name) const
{
    for (const PrintPlace &place : places)
        if (place.name == name)
            return &place;
    return nullptr;
}

const PrintPlace *PrintPlaces::FindUsable(std::u16string_view name) const
{
    const PrintPlace *place = Find(name);
    return place && place->fault.empty() ? place : nullptr;
}

void DefineMonthCalFields(MemTable &table)
{
    std::vector<MemField> fields{{u"Place", 25}};
    for (int weekday = 1; weekday <= kSabbath; ++weekday) {
        fields.push_back({DayField(weekday, u"Heb"), 2});
        fields.push_back({DayField(weekday, u"Greg"), 10});
        // A labelled time: a label of up to four characters ("ק\"ש ") and a time of up to
        // five ("10:10"); eight would cut the last digit of a two-digit hour.
        constexpr int kLabelledTime = 9;
        fields.push_back({DayField(weekday, u"K1"), kLabelledTime});
        // Friday's second Shema field is spelled with a small k.
        fields.push_back({DayField(weekday, weekday == kFriday ? u"k2" : u"K2"), kLabelledTime});
        fields.push_back({DayField(weekday, u"Z"), kLabelledTime});
        fields.push_back({DayField(weekday, u"S"), kLabelledTime});
        fields.push_back({DayField(weekday, u"Hag"), 25});
        // The Sabbath's second line carries only the candles lit when a festival begins
        // as the Sabbath ends.
        fields.push_back({DayField(weekday, u"EHag"), 25});
    }
    for (const auto &[name, size] : std::initializer_list<std::pair<const char16_t *, int>>{
             {u"Parsha", 15}, {u"HMonth", 15}, {u"HYear", 15}, {u"HFull", 15}, {u"GFull", 30},
             {u"GMonth", 15}, {u"GYear", 15}, {u"Mevorchin", 20}, {u"Molad", 40}})
        fields.push_back({name, static_cast<std::size_t>(size)});
    for (const char16_t *range : {u"Alot", u"Yakir", u"Mng", u"Hatzot", u"Tfila"}) {
        fields.push_back({std::u16string(range) + u"1", 5});
        fields.push_back({std::u16string(range) + u"2", 5});
    }
    for (const char16_t *kind : {u"Hdn", u"Mts", u"Rat"})
        for (const PrintCity &city : kPrintCities)
            fields.push_back({Joined(kind, u"", city.suffix), 5});
    table.DefineFields(u"ID", std::move(fields));
}

// The clock a printed place's times stand on: its zone's, or its time difference with its
// own summer-time days, or Israel's when it has none. A DST_BEGIN on or before 30
// December 1899 (the day value 0) counts as none.
places::PlaceClock ClockOf(const PrintPlace &place)
{
    constexpr CivilDate kDayZero{1899, 12, 30};
    std::optional<zmanim::SummerTimeDays> own;
    if (place.dstBegin && kDayZero < *place.dstBegin)
        own = zmanim::SummerTimeDays{*place.dstBegin, place.dstEnd.value_or(kDayZero)};
    return places::PlaceClock(place.info, own);
}

void SetCalMonthDS(MemTable &DS, std::u16string_view HDateFrom, std::u16string_view HDateTo,
    const PrintPlaces &places, std::u16string_view placeName)
{
    // The texts are read once here; from here on the dates are values.
    const CivilDate today = civil::Today();
    const THebDate from = HDateFrom.empty() ? GregToHeb(today.year, today.month, today.day).date
                                            : ReadHDate(DateValue(HDateFrom)).date;
    const THebDate to = HDateTo.empty() ? from : ReadHDate(DateValue(HDateTo)).date;
    SetCalMonths(DS, from, to, places, placeName, std::nullopt);
}

void SetCalMonths(MemTable &DS, const THebDate &from, const THebDate &to, const PrintPlaces &places,
    std::u16string_view placeName, std::optional<FestivalSchedule> schedule,
    zmanim::SabbathEnd sabbathEnd)
{
    const PrintPlace *chosen = places.FindUsable(placeName);
    if (!chosen)
        throw std::invalid_argument("the chosen place is not among the usable places");
    // A plain Adar of a leap year is Adar II, as everywhere else.
    const auto monthOf = [](const THebDate &d) {
        const std::uint16_t month = MonthInYear(YearKind(d.HYear), d.HMonth);
        return month != 0 ? month : std::uint16_t{12};
    };
    const std::uint16_t firstMonth = monthOf(from);
    const std::uint16_t lastMonth = monthOf(to);
    const auto firstDay = HebToGreg(from.HYear, firstMonth, 1);
    const auto lastDay = HebToGreg(to.HYear, lastMonth, HebMonthLength(to.HYear, lastMonth, true));
    // The calendar's first and last months are cut to its range.
    const GregDate first = firstDay.status < 0 ? kFirstSupportedDate : firstDay.date;
    const GregDate last = lastDay.status < 0 ? kLastSupportedDate : lastDay.date;
    MonthFiller(DS, places, *chosen, placeName,
        schedule.value_or(ChosenSchedule(ScheduleChoice::ByPlace, chosen->info.TimeZone)),
        sabbathEnd)
        .Fill({first.year, first.month, first.day}, {last.year, last.month, last.day});
}

} // namespace tavlenor::print
