/*
 * Computes what the event window shows, with no window needed. It builds the label of an event's
 * date, the Gregorian dates on which a yearly event or an anniversary falls over a run of years,
 * and the Hebrew date a Gregorian birth or death day is kept on, along with the texts that show
 * them. The functions are independent of one another: the two occurrence functions produce the
 * lists OccurrencesText writes, and BirthEventDay produces the optional day StoredDateText writes.
 * A Hebrew-to-Gregorian conversion whose status is negative adds no date.
 */
#include "ui/events/event_texts.h"

#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/formatter.h"

namespace tavlenor::ui
{

QString EventDateLabel(EventKind kind, const THebDate &date, double dayValue)
{
    // A yearly event has no year of its own, so its label drops both the Hebrew year and the
    // Gregorian date that the other kinds show.
    const bool yearly = kind == EventKind::Yearly;
    QString text = QStringLiteral("לתאריך: ")
        + QString::fromStdU16String(
            FormatHDate(date.HYear, date.HMonth, date.HDay, yearly ? u"dd mm" : u"dd mm yy"));
    if (!yearly)
        text += QStringLiteral(" - ")
            + QString::fromStdU16String(ShortDateText(GregFromDayValue(dayValue)));
    return text;
}

std::vector<QDate> YearlyOccurrences(
    std::uint16_t hDay, std::uint16_t hMonth, std::uint16_t fromYear, int years)
{
    std::vector<QDate> dates;
    for (int i = 0; i < years; ++i) {
        const auto year = static_cast<std::uint16_t>(fromYear + i);
        // Years in which this month lacks this day are skipped rather than moved to a neighbouring
        // day, so a list over five years may hold fewer than five dates.
        if (ValidateHDate(hDay, hMonth, year) != kDateValid)
            continue;
        const HebToGregResult g = HebToGreg(year, hMonth, hDay);
        // A negative status means the conversion failed, and that year adds nothing.
        if (g.status >= 0)
            dates.emplace_back(g.date.year, g.date.month, g.date.day);
    }
    return dates;
}

std::vector<QDate> AnniversaryOccurrences(
    EventKind kind, const THebDate &date, std::uint16_t fromYear, int years)
{
    std::vector<QDate> dates;
    for (int i = 0; i < years; ++i) {
        const auto year = static_cast<std::uint16_t>(fromYear + i);
        // An anniversary does not fall before the event's own year, so earlier years in the span
        // give nothing.
        if (year < date.HYear)
            continue;
        // In the event's own year the date stands as it is; from the next year on, the birthday or
        // yahrzeit rule picks the day, which can differ from the date's own day and month.
        const THebDate kept = year == date.HYear ? date
            : kind == EventKind::Birthday        ? HebrewBirthday(date, year)
                                                 : Yahrzeit(date, year);
        const HebToGregResult g = HebToGreg(kept.HYear, kept.HMonth, kept.HDay);
        if (g.status >= 0)
            dates.emplace_back(g.date.year, g.date.month, g.date.day);
    }
    return dates;
}

std::optional<EventDay> BirthEventDay(const QDate &gregorian, bool afterSunset)
{
    if (!gregorian.isValid())
        return std::nullopt;
    const GregDate day{gregorian.year(), gregorian.month(), gregorian.day()};
    const THebDate h = HebrewDateOfDay(day, afterSunset);
    // A zero Hebrew year is how HebrewDateOfDay's result is treated as outside the calendar.
    if (h.HYear == 0)
        return std::nullopt;
    // The Hebrew texts and numbers come from the converted date, which is the next day when
    // afterSunset is set. The day value is that of the Gregorian day as typed, so the two can be a
    // day apart.
    return EventDay{QString::fromStdU16String(std::u16string(DayText(h.HDay))),
        QString::fromStdU16String(std::u16string(MonthText(h.HMonth))),
        QString::fromStdU16String(FormatHDate(h.HYear, h.HMonth, h.HDay, u"y")),
        DayValueFromGreg(gregorian.year(), gregorian.month(), gregorian.day()), h.HDay, h.HMonth,
        h.HYear};
}

QString StoredDateText(const std::optional<EventDay> &day)
{
    if (!day)
        return QStringLiteral("התאריך מחוץ לטווח הלוח.");
    return QStringLiteral("התאריך העברי שיישמר: ")
        + QString::fromStdU16String(FormatHDate(day->hYear, day->hMonth, day->hDay, u"dd mm yy"));
}

QString OccurrencesText(const std::vector<QDate> &dates)
{
    // An empty list gets a sentence instead of an empty label.
    if (dates.empty())
        return QStringLiteral("היום הזה אינו חל בשנים הקרובות.");
    QStringList texts;
    for (const QDate &date : dates)
        texts << date.toString(QStringLiteral("dd/MM/yyyy"));
    return texts.join(QStringLiteral(", "));
}

} // namespace tavlenor::ui
