#include "engine/list_preview.h"

#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/formatter.h"

#include <algorithm>

namespace tavlenor
{
namespace
{

// How far ahead the next day is looked for: 30 Cheshvan or Adar I may not come for years.
constexpr std::uint16_t kYearsAhead = 20;

// The first Gregorian day on or after today on which the event falls.
std::u16string NextDay(const ListedEvent &row, const GregDate &today)
{
    const THebDate now = GregToHeb(today.year, today.month, today.day).date;
    if (row.kind == EventKind::OneTime) {
        const HebToGregResult g = HebToGreg(row.date.HYear, row.date.HMonth, row.date.HDay);
        if (g.status < 0)
            return {};
        return g.date < today ? u"עבר" : ShortDateText(g.date);
    }
    const bool anniversary = row.kind == EventKind::Birthday || row.kind == EventKind::Yahrzeit;
    const std::uint16_t first = anniversary ? std::max(now.HYear, row.date.HYear) : now.HYear;
    for (std::uint32_t y = first; y <= std::uint32_t{first} + kYearsAhead; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        THebDate day{year, row.date.HMonth, row.date.HDay};
        if (row.kind == EventKind::Yearly) {
            // A yearly event keeps its texts: only a year that has its day.
            if (ValidateHDate(day.HDay, day.HMonth, year) != kDateValid)
                continue;
        } else if (year != row.date.HYear) {
            day = row.kind == EventKind::Birthday ? HebrewBirthday(row.date, year)
                                                  : Yahrzeit(row.date, year);
        }
        const HebToGregResult g = HebToGreg(day.HYear, day.HMonth, day.HDay);
        if (g.status < 0)
            return {};
        if (!(g.date < today))
            return ShortDateText(g.date);
    }
    return {};
}

} // namespace

std::u16string_view EventKindWord(EventKind kind)
{
    switch (kind) {
    case EventKind::Yearly:
        return u"קבוע";
    case EventKind::Birthday:
        return u"יום הולדת";
    case EventKind::Yahrzeit:
        return u"יום זיכרון";
    case EventKind::OneTime:
        break;
    }
    return u"חד פעמי";
}

std::vector<ListPreviewLine> ListPreview(const EventList &list, const GregDate &today)
{
    std::vector<ListPreviewLine> lines;
    lines.reserve(list.rows.size() + list.faults.size());
    for (const ListedEvent &row : list.rows) {
        ListPreviewLine line;
        line.line = row.line;
        line.name = row.name;
        line.kind = EventKindWord(row.kind);
        line.stored = FormatHDate(row.date.HYear, row.date.HMonth, row.date.HDay,
            row.kind == EventKind::Yearly ? u"dd mm" : u"dd mm yy");
        line.next = NextDay(row, today);
        lines.push_back(std::move(line));
    }
    for (const ListFault &fault : list.faults) {
        ListPreviewLine line;
        line.line = fault.line;
        line.fault = fault.hebrew;
        lines.push_back(std::move(line));
    }
    // Rows and faults each come in the file's order; a line is either, never both.
    std::stable_sort(lines.begin(), lines.end(),
        [](const ListPreviewLine &a, const ListPreviewLine &b) { return a.line < b.line; });
    return lines;
}

} // namespace tavlenor
