/*
 * Builds the Hebrew year text from NumToHeb, leaving out the thousands letter for years of the
 * fifth thousand, and appends that text to a formatted day and month.
 */
#include "engine/year_text.h"

#include "engine/formatter.h"
#include "engine/numerals.h"

namespace tavlenor
{

std::u16string HebrewYearText(std::uint16_t hYear)
{
    const int thousands = hYear / 1000;
    const int rest = hYear % 1000; // [0, 1000)
    // Year 5000 has rest 0, so it skips this branch and is written as its thousands letter alone.
    if (thousands == 5 && rest != 0)
        return NumToHeb(rest, 1, 0);
    std::u16string text = NumToHeb(thousands, 1, 0);
    if (rest != 0) {
        text += u' ';
        text += NumToHeb(rest, 1, 0);
    }
    return text;
}

std::u16string HebrewDateText(const THebDate &date)
{
    std::u16string text = FormatHDate(date.HYear, date.HMonth, date.HDay, u"dd mm");
    text += u' ';
    text += HebrewYearText(date.HYear);
    return text;
}

} // namespace tavlenor
