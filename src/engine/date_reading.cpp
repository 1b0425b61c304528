#include "engine/date_reading.h"

#include "engine/errors.h"
#include "engine/locale.h"
#include "engine/numerals.h"
#include "engine/reporter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tavlenor
{
namespace
{

// Spellings of month names beside those of MonthNames, tried after them in this order.
struct MonthAlias {
    std::u16string_view name;
    std::uint16_t month;
};
constexpr MonthAlias kMonthAliases[] = {
    {u"איר", 2},
    {u"סיוון", 3},
    {u"מנ\"א", 5},
    {u"אב", 5},
    {u"מנחם-אב", 5},
    {u"מרחשון", 8},
    {u"מר חשון", 8},
    {u"מר-חשון", 8},
    {u"מרחשוון", 8},
    {u"חשוון", 8},
    {u"כסליו", 9},
    {u"אדר א", 13},
    {u"אד\"א", 13},
    {u"אד\"ר", 13},
    {u"אדר ראשון", 13},
    {u"אדר הראשון", 13},
    {u"אדר ב", 14},
    {u"אד\"ב", 14},
    {u"אד\"ש", 14},
    {u"אדר שני", 14},
    {u"אדר השני", 14},
};

// Reason texts by validation code.
constexpr std::u16string_view kReasons[] = {
    u"",
    u"שנה לא תקינה",
    u"חודש לא תקין",
    u"יום לא תקין",
    u"אדר א' או ב' בשנה לא מעוברת",
    u"אדר סתם בשנה מעוברת",
};

// Words of a date text are cut to this many characters.
constexpr std::size_t kMaxWordLength = 20;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

std::u16string Decimal(long long n)
{
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

std::uint16_t PieceOfDigitDate(std::u16string_view piece)
{
    // A negative piece wraps like every other 16-bit date part; validation rejects it.
    return static_cast<std::uint16_t>(StrToInt32(piece));
}

// A Gregorian text that the locale's short date does not read, cut at the separator
// into day, month and year; a part that is no number counts 0.
GregDate CutGregorianText(std::u16string_view s, char16_t separator)
{
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = i < 2 ? s.find(separator) : std::u16string_view::npos;
        std::u16string_view part = s.substr(0, cut);
        while (!part.empty() && part.front() == u' ')
            part.remove_prefix(1);
        parts[i] = ParseInt32(part).value_or(0);
        s = cut == std::u16string_view::npos ? std::u16string_view{} : s.substr(cut + 1);
    }
    return {parts[2], parts[1], parts[0]};
}

THebDate HebrewOfGregorian(const GregDate &g)
{
    return GregToHeb(g.year, g.month, g.day).date;
}

bool HasHebrewLetter(std::u16string_view s)
{
    for (const char16_t c : s)
        if (c >= u'א' && c <= u'ת')
            return true;
    return false;
}

bool AllDigits(std::u16string_view s)
{
    if (s.empty())
        return false;
    for (const char16_t c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

// A number of at most four digits, as a date part: "15", "5785"; 0 for anything else.
std::uint16_t DigitsValue(std::u16string_view s)
{
    if (!AllDigits(s) || s.size() > 4)
        return 0;
    const std::int32_t n = ParseInt32(s).value_or(0);
    return n <= 0xFFFF ? static_cast<std::uint16_t>(n) : 0;
}

// Commas as people put them between a date's parts ("ט\"ו ניסן, תשפ\"ה") are blanks; one
// at the end is dropped.
std::u16string CommasAsBlanks(std::u16string_view s)
{
    std::u16string text(s);
    while (!text.empty() && text.back() == u',')
        text.pop_back();
    for (char16_t &c : text)
        if (c == u',')
            c = u' ';
    return text;
}

THebDate ReadText(std::u16string_view s)
{
    if (s.empty())
        return {};
    // Hebrew letters make a Hebrew text even with its day or year in digits ("15 ניסן
    // תשפ\"ה", "ט\"ו ניסן 5785").
    if (!IsDigit(s.front()) || HasHebrewLetter(s))
        return ParseHebText(s);
    const char16_t separator = CurrentLocale().dateSeparator;
    if (s.find(separator) == std::u16string_view::npos)
        return ParseDigitDate(s);
    if (const auto g = ReadShortDate(s))
        return HebrewOfGregorian(*g);
    return HebrewOfGregorian(CutGregorianText(s, separator));
}

bool IsThousandMarker(std::u16string_view w)
{
    return w == u"אלף" || (w.size() == 3 && w.find(u'"') != std::u16string_view::npos);
}

std::u16string First(std::u16string_view w)
{
    return std::u16string(w.substr(0, 1));
}

std::u16string Joined(std::u16string_view a, std::u16string_view b)
{
    std::u16string s(a);
    s += u' ';
    s += b;
    return s;
}

void RemoveFirstQuestionMark(std::u16string &s)
{
    if (const auto p = s.find(u'?'); p != std::u16string::npos)
        s.erase(p, 1);
}

// Text after the n-th blank; empty when there are fewer blanks.
std::u16string_view AfterBlanks(std::u16string_view s, int n)
{
    for (int i = 0; i < n; ++i) {
        const auto p = s.find(u' ');
        if (p == std::u16string_view::npos)
            return {};
        s.remove_prefix(p + 1);
    }
    return s;
}

// The year of a year text in letters, its thousands folded in front (Y of SplitHebText);
// 0 when it is no year.
std::uint16_t LetterYear(std::u16string y)
{
    if (y.find(u"אלף") != std::u16string::npos) { // also finds "אלפים"
        const auto blank = y.find(u' ');
        y = First(y) + (blank == std::u16string::npos ? y : y.substr(blank));
    }
    // A first letter א..ו before more letters is the thousands digit (1000 to 6000);
    // without one the year is in the sixth thousand.
    int thousands = 5000;
    if (y.size() > 1 && y.front() >= u'א' && y.front() <= u'ו') {
        thousands = Gematria(y.substr(0, 1), 1) * 1000;
        y.erase(0, 1);
    }
    const int year = HebToNum(y); // [0, 1000)
    return year == 0 ? 0 : static_cast<std::uint16_t>(year + thousands);
}

std::u16string HebDateDigits(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay)
{
    return u"יום " + Decimal(hDay) + u", חודש " + Decimal(hMonth) + u", שנה " + Decimal(hYear);
}

} // namespace

ReadDateResult ReadHDate(const DateValue &date)
{
    ReadDateResult r;
    const auto &v = date.Value();
    if (std::holds_alternative<std::monostate>(v))
        return r; // code 1, nothing validated
    if (const auto *n = std::get_if<std::int32_t>(&v)) {
        if (*n > 0)
            r.date = ParseDigitDate(Decimal(*n));
    } else if (const auto *d = std::get_if<double>(&v)) {
        try {
            r.date = HebrewOfGregorian(GregFromDayValue(*d));
        } catch (const DayValueError &e) {
            ShowReport(kDateErrorCaption, e.Message());
        }
    } else if (const auto *t = std::get_if<std::u16string>(&v)) {
        r.date = ReadText(*t);
    }
    r.code = ValidateHDate(r.date.HDay, r.date.HMonth, r.date.HYear);
    return r;
}

std::uint8_t ValidateHDate(std::uint16_t hDay, std::uint16_t hMonth, std::uint16_t hYear)
{
    if (hYear == 0)
        return kDateBadYear;
    // Months above 14 exist in no year; stopping them here keeps them off every month table.
    if (hMonth == 0 || hMonth > kAdarII)
        return kDateBadMonth;
    const bool leap = IsHebLeap(hYear);
    if (!leap && hMonth > kAdar)
        return kDateAdarInCommonYear;
    if (leap && hMonth == kAdar)
        return kDatePlainAdarInLeapYear;
    if (hDay == 0 || hDay > HebMonthLength(hYear, hMonth, true))
        return kDateBadDay;
    return kDateValid;
}

std::u16string HDateErrorMessage(std::u16string_view dateText, std::uint8_t code)
{
    if (code == kDateValid)
        return {};
    const std::u16string_view reason = code < std::size(kReasons) ? kReasons[code] : u"";
    std::u16string message = u"\"";
    message += dateText;
    message += u"\" אינו תאריך חוקי (";
    message += reason;
    message += u").";
    return message;
}

std::u16string FailedDatePart(std::u16string_view text, std::uint8_t code)
{
    if (code == kDateValid || text.empty())
        return {};
    const bool year = code == kDateBadYear, day = code == kDateBadDay;
    if (!IsDigit(text.front()) || HasHebrewLetter(text)) {
        const HebTextParts parts = SplitHebText(ReplaceAll(CommasAsBlanks(text), u"  ", u" "));
        return year ? parts.year : day ? parts.day : parts.month;
    }
    if (text.find(CurrentLocale().dateSeparator) != std::u16string_view::npos)
        return std::u16string(text);
    const std::size_t at = year ? 0 : day ? 6 : 4;
    return std::u16string(text.substr(std::min(at, text.size()), year ? 4 : 2));
}

void ReportHDateError(const DateValue &date, std::uint8_t code)
{
    if (code == kDateValid)
        return;
    ShowReport(kDateErrorCaption, HDateErrorMessage(DateValueText(date), code));
}

THebDate ParseDigitDate(std::u16string_view s)
{
    THebDate d;
    if (s.size() < 4)
        return d;
    d.HYear = PieceOfDigitDate(s.substr(0, 4));
    if (s.size() >= 6)
        d.HMonth = PieceOfDigitDate(s.substr(4, 2));
    if (s.size() == 8)
        d.HDay = PieceOfDigitDate(s.substr(6, 2));
    return d;
}

THebDate ParseHebText(std::u16string_view s)
{
    const HebTextParts parts = SplitHebText(ReplaceAll(CommasAsBlanks(s), u"  ", u" "));
    THebDate d;
    if (parts.year.empty())
        return d;
    // The year in digits (5785) or in letters.
    d.HYear = AllDigits(parts.year) ? DigitsValue(parts.year) : LetterYear(parts.year);
    if (d.HYear == 0)
        return d;

    std::u16string_view month = parts.month;
    if (!month.empty() && month.front() == u'ב') // "בניסן": "in Nisan"
        month.remove_prefix(1);
    d.HMonth = MonthFromName(month);
    if (d.HMonth == 0)
        return d;

    if (AllDigits(parts.day)) { // the day in digits, as 15
        d.HDay = DigitsValue(parts.day);
        return d;
    }
    // [0, 8000]: at most 20 letters of at most 400.
    const int v = Gematria(parts.day, 1);
    const std::u16string bare = StripChars(parts.day, u"\"'");
    if (bare == NumToHeb(v, 0, 0) || bare == NumToHeb(v, 0, 1))
        d.HDay = static_cast<std::uint16_t>(v);
    else if (bare == u"טוב")
        d.HDay = 17;
    else if (bare == u"חי")
        d.HDay = 18;
    return d;
}

HebTextParts SplitHebText(std::u16string_view s)
{
    // A weekday in front: "יום ב'" (two words) or "שבת".
    const std::u16string_view firstWord = s.substr(0, s.find(u' '));
    if (firstWord == u"יום")
        s = AfterBlanks(s, 2);
    else if (firstWord == u"שבת")
        s = AfterBlanks(s, 1);

    std::vector<std::u16string_view> w;
    for (;;) {
        const auto p = s.find(u' ');
        w.push_back(s.substr(0, p).substr(0, kMaxWordLength));
        if (p == std::u16string_view::npos)
            break;
        s.remove_prefix(p + 1);
    }
    if (w.size() > 1 && w[0] == u"?")
        w[0] = {};
    if (w.back() == u"לפ\"ק" || w.back() == u"לפ\"ג") // "by the short count"
        w.pop_back();

    HebTextParts r;
    switch (w.size()) {
    case 1:
        r.year = w[0];
        break;
    case 2:
        if (IsThousandMarker(w[0])) {
            r.year = First(w[0]) + std::u16string(w[1]);
        } else if (MonthFromName(w[1]) > 0) {
            r.month = w[1];
            r.day = w[0];
        } else {
            r.year = w[1];
            r.month = w[0];
        }
        break;
    case 3:
        if (IsThousandMarker(w[1])) {
            r.year = First(w[1]) + std::u16string(w[2]);
            r.month = w[0];
            r.day = u"א"; // "ניסן ה\"א תשפ\"ה" names the month's first day
        } else if (w[1] == u"אלפים") {
            r.year = First(w[0]) + std::u16string(w[2]);
        } else if (w[0] == u"מר" || w[0] == u"אדר" || w[0] == u"מנחם") {
            r.year = w[2];
            r.month = Joined(w[0], w[1]);
        } else if (MonthFromName(Joined(w[1], w[2])) > 0) {
            r.month = Joined(w[1], w[2]);
            r.day = w[0];
        } else {
            r.year = w[2];
            r.month = w[1];
            r.day = w[0];
        }
        break;
    case 4:
        if (IsThousandMarker(w[2])) {
            r.year = First(w[2]) + std::u16string(w[3]);
            r.month = w[1];
            r.day = w[0];
        } else if (w[2] == u"אלפים") {
            r.year = First(w[1]) + std::u16string(w[3]);
            r.month = w[0];
        } else {
            r.year = w[3];
            r.month = Joined(w[1], w[2]);
            r.day = w[0];
        }
        break;
    case 5:
        if (IsThousandMarker(w[3])) {
            r.year = First(w[3]) + std::u16string(w[4]);
            r.month = Joined(w[1], w[2]);
        } else {
            r.year = First(w[2]) + std::u16string(w[4]);
            r.month = w[1];
        }
        r.day = w[0];
        break;
    case 6:
        r.year = First(w[3]) + std::u16string(w[5]);
        r.month = Joined(w[1], w[2]);
        r.day = w[0];
        break;
    default: // none left, or more than six words
        break;
    }

    // "?" stands for an unknown part; an unknown month is Tishri.
    RemoveFirstQuestionMark(r.year);
    if (r.month == u"?")
        r.month = u"תשרי";
    else
        RemoveFirstQuestionMark(r.month);
    RemoveFirstQuestionMark(r.day);
    return r;
}

std::uint16_t MonthFromName(std::u16string_view s)
{
    for (std::uint16_t m = 1; m <= 14; ++m)
        if (s == MonthNames[m])
            return m;
    for (const auto &alias : kMonthAliases)
        if (s == alias.name)
            return alias.month;
    return 0;
}

std::uint8_t MonthLengthOf(std::u16string_view text)
{
    const THebDate d = ReadHDate(DateValue(text)).date;
    return d.HMonth > 14 ? 0 : HebMonthLength(d.HYear, d.HMonth, true);
}

HebToGregResult HDateToGreg(const DateValue &date)
{
    const THebDate d = ReadHDate(date).date;
    if (d.HMonth > 14) {
        HebToGregResult r;
        r.status = kHebToGregOutOfRange;
        return r;
    }
    return HebToGreg(d.HYear, d.HMonth, d.HDay);
}

double HDateToDateTime(const DateValue &date)
{
    const HebToGregResult g = HDateToGreg(date);
    if (g.status < 0)
        throw DateEncodingError(
            u"לא ניתן להמיר את התאריך \"" + DateValueText(date) + u"\" לתאריך לועזי");
    return DayValueFromGreg(g.date.year, g.date.month, g.date.day);
}

double HebToDateTime(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay)
{
    const HebToGregResult g = hMonth > 14 ? HebToGregResult{{}, 0, kHebToGregOutOfRange}
                                          : HebToGreg(hYear, hMonth, hDay);
    if (g.status < 0)
        throw DateEncodingError(u"לא ניתן להמיר את התאריך העברי ("
            + HebDateDigits(hYear, hMonth, hDay) + u") לתאריך לועזי");
    return DayValueFromGreg(g.date.year, g.date.month, g.date.day);
}

} // namespace tavlenor
