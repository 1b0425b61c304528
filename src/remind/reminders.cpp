#include "remind/reminders.h"

#include "engine/calendar.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/holidays.h"

#include <cstdio>
#include <span>
#include <string_view>

namespace tavlenor::remind
{
namespace
{

constexpr std::size_t kGroupFrom = 3; // this many of one day are told in one notice

std::string IsoDate(const civil::CivilDate &d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// What an anniversary is, said before the name it keeps: "יום הזיכרון של אבא", "יום
// ההולדת של דינה". A text that already says it ("יארצייט סבא") stays as the user wrote it.
constexpr std::u16string_view kYahrzeitWords[]
    = {u"יום הזיכרון", u"יום זיכרון", u"יארצייט", u"אזכרה"};
constexpr std::u16string_view kBirthdayWords[] = {u"יום ההולדת", u"יום הולדת"};

std::u16string Described(EventKind kind, const std::u16string &text)
{
    const bool yahrzeit = kind == EventKind::Yahrzeit;
    if (!yahrzeit && kind != EventKind::Birthday)
        return text;
    const std::span<const std::u16string_view> already = yahrzeit
        ? std::span<const std::u16string_view>(kYahrzeitWords)
        : std::span<const std::u16string_view>(kBirthdayWords);
    for (const std::u16string_view words : already)
        if (std::u16string_view(text).starts_with(words))
            return text;
    return std::u16string(yahrzeit ? u"יום הזיכרון של " : u"יום ההולדת של ") + text;
}

// The reminders of one day (today's or tomorrow's), appended.
void AddDay(std::vector<Reminder> &out, const civil::CivilDate &today, const civil::CivilDate &day,
    DayOf which, const std::vector<UserEvent> &events)
{
    if (!IsSupportedGregDate(day.year, day.month, day.day))
        return;
    const GregToHebResult h = GregToHeb(day.year, day.month, day.day);
    const THebDate &d = h.date;
    const std::u16string hebrewDate = FormatHDate(d.HYear, d.HMonth, d.HDay, u"dd mm yy");
    // The key names the day it is shown on, the day it is for and what it says: the same
    // text of the same day is one reminder, however often the program starts.
    const std::string prefix = IsoDate(today) + (which == DayOf::Today ? "|today|" : "|tomorrow|");
    const bool tomorrow = which == DayOf::Tomorrow;

    const std::u16string_view chag
        = ChagText(d.HYear, d.HMonth, d.HDay, h.weekday, HolidaySchedule());
    if (!chag.empty())
        out.push_back({which, tomorrow, std::u16string(chag), hebrewDate,
            prefix + "holiday|" + Utf16ToUtf8(chag)});
    for (const UserEvent &event : events) {
        if (!EventFallsOn(event.stored, d))
            continue;
        const bool evening = tomorrow && event.stored.kind == EventKind::Yahrzeit;
        out.push_back({which, evening, Described(event.stored.kind, event.text), hebrewDate,
            prefix + std::to_string(static_cast<int>(event.stored.kind)) + "|"
                + Utf16ToUtf8(event.text)});
    }
}

std::u16string Count(std::size_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::vector<Reminder> RemindersOf(
    const civil::CivilDate &today, const std::vector<UserEvent> &events)
{
    std::vector<Reminder> out;
    if (!civil::IsValid(today))
        return out;
    AddDay(out, today, today, DayOf::Today, events);
    AddDay(out, today, civil::NextDay(today), DayOf::Tomorrow, events);
    return out;
}

std::vector<Reminder> NotShown(std::vector<Reminder> reminders, const std::set<std::string> &shown)
{
    std::erase_if(reminders, [&](const Reminder &r) { return shown.contains(r.key); });
    return reminders;
}

std::vector<Notice> NoticesOf(const std::vector<Reminder> &reminders)
{
    std::vector<Notice> notices;
    for (const DayOf day : {DayOf::Today, DayOf::Tomorrow}) {
        std::vector<const Reminder *> ofDay;
        for (const Reminder &r : reminders)
            if (r.day == day)
                ofDay.push_back(&r);
        if (ofDay.empty())
            continue;
        const std::u16string when = day == DayOf::Today ? u"היום" : u"מחר";
        if (ofDay.size() >= kGroupFrom) {
            Notice grouped{Count(ofDay.size()) + u" ארועים " + when, {}, {}};
            for (const Reminder *r : ofDay) {
                if (!grouped.body.empty())
                    grouped.body += u'\n';
                grouped.body += r->text;
                if (r->fromThisEvening)
                    grouped.body += u" (מהערב)";
                grouped.keys.push_back(r->key);
            }
            notices.push_back(std::move(grouped));
            continue;
        }
        // The title says it all ("מחר: יום הזיכרון של אבא, מתחיל הערב"), for a desktop that
        // shows titles only; the body gives the Hebrew date.
        for (const Reminder *r : ofDay) {
            std::u16string title = when + u": " + r->text;
            if (r->fromThisEvening)
                title += u", מתחיל הערב";
            notices.push_back({std::move(title), r->hebrewDate, {r->key}});
        }
    }
    return notices;
}

CandleTime CandleTimeOn(const civil::CivilDate &day)
{
    if (!civil::IsValid(day) || !IsSupportedGregDate(day.year, day.month, day.day))
        return CandleTime::None;
    const GregToHebResult h = GregToHeb(day.year, day.month, day.day);
    return CandleLightingOn(h.date.HMonth, h.date.HDay, h.weekday, HolidaySchedule());
}

bool IsCandleLightingDay(const civil::CivilDate &day)
{
    return CandleTimeOn(day) != CandleTime::None;
}

} // namespace tavlenor::remind
