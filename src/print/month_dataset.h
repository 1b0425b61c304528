// The rows of the printed month calendar: one row per calendar week (Sunday to Sabbath)
// with each day's dates, four day times and holiday lines, the week's earliest and latest
// values of five day times, the Friday and Sabbath times of four cities, the weekly
// portion, the blessing of the month and the molad.
#pragma once

#include "print/mem_table.h"
#include "zmanim/solar.h"
#include "zmanim/summer_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// After the standard headers: Qt's moc, which reads the windows' headers that include
// this one, fails on <chrono> when it meets it before <string>.
#include "places/zone_clock.h"
#include "zmanim/sabbath_end.h"

namespace tavlenor
{
struct THebDate; // engine/calendar.h
enum class FestivalSchedule : std::uint8_t; // engine/holidays.h
} // namespace tavlenor

namespace tavlenor::print
{

// One record of the places table as the print reads it.
struct PrintPlace {
    std::u16string name; // the whole PLACE text
    zmanim::TPlaceInfo info; // Name holds the first 30 characters of name
    // DST_BEGIN and DST_END when the record has them: the place's own summer time, used
    // in every year instead of the Israeli rule.
    std::optional<zmanim::CivilDate> dstBegin;
    std::optional<zmanim::CivilDate> dstEnd;
    // Why the day times cannot use the record ("its latitude (LAT) is empty"); empty for a
    // usable one. An unusable city leaves its fields empty, as a missing one does.
    std::u16string fault;
};

// The places the print can use, in the table's order.
struct PrintPlaces {
    std::vector<PrintPlace> places;
    // The place whose name equals name exactly (whole text, case-sensitive), or null.
    const PrintPlace *Find(std::u16string_view name) const;
    // The same, null also when its record cannot be used.
    const PrintPlace *FindUsable(std::u16string_view name) const;
};

// The clock a printed place's times stand on: its zone's, or its time difference with its
// own summer-time days, or Israel's when it has none.
places::PlaceClock ClockOf(const PrintPlace &place);

// The four cities whose Friday and Sabbath times every page carries, with the suffix of
// their fields: Jerusalem YM, Tel Aviv TA, Haifa HF, Beer Sheva BS.
struct PrintCity {
    std::u16string_view name;
    std::u16string_view suffix;
};
inline constexpr PrintCity kPrintCities[] = {
    {u"ירושלים", u"YM"},
    {u"תל אביב", u"TA"},
    {u"חיפה", u"HF"},
    {u"באר שבע", u"BS"},
};

// Defines the fields of tblMonthCal in order: ID, Place, the eight fields of each weekday
// a (Sunday) .. g (Sabbath), Parsha, HMonth, HYear, HFull, GFull, GMonth,
// GYear, Mevorchin, Molad, the five pairs of range times and the twelve city times.
void DefineMonthCalFields(MemTable &table);

// Fills DS, whose fields DefineMonthCalFields defined, with the weeks from the first day
// of HDateFrom's Hebrew month to the last day of HDateTo's; the texts are Hebrew dates the
// engine reads ("ט\"ו ניסן תשפ\"ה"); an empty HDateFrom is today, an empty HDateTo is
// HDateFrom. The times are those of the place named placeName (which also fills the field
// Place); a city missing from places leaves its fields empty. Leaves zmanim::CurPlace at
// the chosen place and zmanim::CurZmanim at its times of the last day filled. Throws
// std::invalid_argument when places has no place of that name, and the engine's errors
// for a date text it cannot place in the Gregorian calendar.
void SetCalMonthDS(MemTable &DS, std::u16string_view HDateFrom, std::u16string_view HDateTo,
    const PrintPlaces &places, std::u16string_view placeName);

// The same for Hebrew date values: the weeks from the first day of from's month to the
// last day of to's, cut to the calendar's range (874-09-01 .. 7895-08-31). Throws
// std::invalid_argument when places has no usable place named placeName.
// The holiday texts, candle lighting, festival ends and portion follow schedule, or
// without one the schedule kept at the chosen place (by its time zone); a festival ends,
// and candles lit after one are lit, at sabbathEnd.
void SetCalMonths(MemTable &DS, const THebDate &from, const THebDate &to, const PrintPlaces &places,
    std::u16string_view placeName, std::optional<FestivalSchedule> schedule = std::nullopt,
    zmanim::SabbathEnd sabbathEnd = {});

} // namespace tavlenor::print
