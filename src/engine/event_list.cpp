/*
 * Reads an event list file, given as bytes, into an EventList. It drops a leading UTF-8 byte order
 * mark, decodes strict UTF-8, picks comma or semicolon from the header row, and splits quoted
 * records together with the lines they start on. It then maps Hebrew or English header words to
 * columns and checks each row field by field. Every failing row adds one fault, in English and in
 * Hebrew, with its line, and is left out of rows; any header fault stops reading before the first
 * row. A date field is taken first as a Gregorian yyyy-mm-dd or dd/mm/yyyy converted through
 * HebrewDateOfDay, and otherwise read as a Hebrew date through ReadHDate.
 */
#include "engine/event_list.h"

#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tavlenor
{

namespace
{

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) into
// UTF-16; nullopt for anything else.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out += static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;
        // Lead bytes 0xC0 and 0xC1, 0xF5 and above, and a stray continuation byte 0x80 to 0xBF all
        // fail here.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            c = b0 & 0x1Fu;
            least = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            c = b0 & 0x0Fu;
            least = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            c = b0 & 0x07u;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence cut short by the end of the bytes fails instead of reading past them.
        if (bytes.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0u) != 0x80u)
                return std::nullopt;
            c = (c << 6) | (b & 0x3Fu);
        }
        // least refuses overlong forms: E0 80 80 builds 0, which is below 0x800.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        // Above the BMP a surrogate pair is written: U+1F600 leaves 0xF600 after the subtraction,
        // giving 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FFu));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

// Wider than a space and a tab: line breaks and the no-break space also count as blank for
// trimming and for deciding whether a record has content.
bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The text trimmed, with ASCII capitals made small, for comparing words.
std::u16string Folded(std::u16string_view s)
{
    // Only ASCII letters are folded; Hebrew words must match exactly once trimmed.
    std::u16string out(Trim(s));
    for (char16_t &c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

struct Record {
    // The line this record begins on, counted from 1. Line breaks inside quoted fields are counted
    // too.
    std::size_t line = 0;
    std::vector<std::u16string> fields;
};

// The separator of the file: a semicolon when the header row (outside quotes) holds more
// semicolons than commas, else a comma.
char16_t SeparatorOf(std::u16string_view text)
{
    // A doubled quote toggles twice, leaving the state as before. A tie, including none of either,
    // gives a comma; for example, two semicolons and no commas give a semicolon.
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (const char16_t c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\n')
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? u';' : u',';
}

// Splits the text into records of fields, each record with the line it begins on. A line
// break inside quotes belongs to the field; CR LF and LF both end a record.
std::vector<Record> SplitRecords(std::u16string_view text, char16_t separator)
{
    std::vector<Record> records;
    Record record{1, {}};
    std::u16string field;
    std::size_t line = 1;
    bool quoted = false;
    bool any = false; // the record has a character or a separator
    const auto endRecord = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        // A record holding only blanks, such as an empty line, is dropped. The line count has
        // already moved on, so later records keep their true lines.
        if (any)
            records.push_back(std::move(record));
        // By the time this runs, line has already been advanced past the LF that ended the record,
        // so the next record starts on the following line.
        record = Record{line, {}};
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character and does not close the
            // quoted stretch.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote anywhere outside quotes opens a quoted stretch within the current field, so
        // a"b,c"d reads as one field, ab,cd.
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            record.fields.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c != u'\r') {
            field += c;
            // Blanks alone do not mark the record as having content, so a line of spaces is
            // dropped like an empty one.
            if (!IsBlank(c))
                any = true;
        }
    }
    // Closes the last record; a text ending in LF leaves an empty record here, which is dropped.
    endRecord();
    return records;
}

// kAfterSunset comes last, so the header check, which only looks at columns below kAfterSunset,
// makes it the one optional column; kColumns is the count.
enum Column : std::size_t { kName, kDate, kKind, kAfterSunset, kColumns };

struct ColumnWords {
    std::u16string_view hebrew;
    std::u16string_view english;
};
// Entries follow the order of Column, since they are indexed by it.
constexpr std::array<ColumnWords, kColumns> kColumnWords{{
    {u"שם", u"name"},
    {u"תאריך", u"date"},
    {u"סוג", u"kind"},
    {u"אחרי השקיעה", u"after_sunset"},
}};

struct KindWords {
    EventKind kind;
    std::u16string_view hebrew;
    std::u16string_view english;
};
// Each kind has a Hebrew and an English word; a row's kind field must equal one of them once
// folded.
constexpr std::array<KindWords, kEventKindCount> kKindWords{{
    {EventKind::OneTime, u"חד פעמי", u"one-time"},
    {EventKind::Yearly, u"קבוע", u"yearly"},
    {EventKind::Birthday, u"יום הולדת", u"birthday"},
    {EventKind::Yahrzeit, u"יום זיכרון", u"yahrzeit"},
}};

// Single-quoted and in UTF-8, for the English fault texts.
std::string Quote(std::u16string_view s)
{
    // Appended in place: g++ 12 at -O3 warns falsely (-Wrestrict) of "'" + a temporary.
    std::string quoted(1, '\'');
    quoted += Utf16ToUtf8(s);
    quoted += '\'';
    return quoted;
}

// The text in double quotes, for the Hebrew reasons; built in place as Quote is.
std::u16string QuoteHe(std::u16string_view s)
{
    std::u16string quoted(1, u'"');
    quoted += s;
    quoted += u'"';
    return quoted;
}

// n digits, all of them; nullopt else.
std::optional<int> Digits(std::u16string_view s)
{
    // At most four digits, so value never exceeds 9999.
    if (s.empty() || s.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const char16_t c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// yyyy-mm-dd or dd/mm/yyyy read into numbers, valid day or not; nullopt for another shape.
std::optional<GregDate> GregorianShape(std::u16string_view s)
{
    // Empty pieces are kept, so 2024--1 still gives three parts, and the empty middle one then
    // fails Digits.
    const auto split = [&](char16_t mark) {
        std::vector<std::u16string_view> parts;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == mark) {
                parts.push_back(s.substr(start, i - start));
                start = i + 1;
            }
        return parts;
    };
    const auto make = [](std::u16string_view y, std::u16string_view m,
                          std::u16string_view d) -> std::optional<GregDate> {
        const auto year = Digits(y);
        const auto month = Digits(m);
        const auto day = Digits(d);
        // The shape checks require a four-digit year, and here month and day may have at most two
        // digits. So 23/04/2024 gives {2024, 4, 23}, and 31/02/2024 gives {2024, 2, 31}, which the
        // caller refuses.
        if (!year || !month || !day || m.size() > 2 || d.size() > 2)
            return std::nullopt;
        return GregDate{*year, *month, *day};
    };
    if (const auto dashes = split(u'-'); dashes.size() == 3 && dashes[0].size() == 4)
        return make(dashes[0], dashes[1], dashes[2]);
    if (const auto slashes = split(u'/'); slashes.size() == 3 && slashes[2].size() == 4)
        return make(slashes[2], slashes[1], slashes[0]);
    return std::nullopt;
}

std::string HebrewDateFault(std::uint8_t code)
{
    switch (code) {
    case kDateBadYear:
        return "no year";
    case kDateBadMonth:
        return "no month";
    case kDateAdarInCommonYear:
        return "Adar I or Adar II in a common year";
    case kDatePlainAdarInLeapYear:
        return "plain Adar in a leap year (Adar I or Adar II)";
    default:
        // Covers kDateBadDay and any code not named above.
        return "no such day in that month";
    }
}

// The same in the program's words.
std::u16string HebrewDateFaultHe(std::uint8_t code)
{
    switch (code) {
    case kDateBadYear:
        return u"אין שנה";
    case kDateBadMonth:
        return u"אין חודש";
    case kDateAdarInCommonYear:
        return u"אדר א' או אדר ב' בשנה פשוטה";
    case kDatePlainAdarInLeapYear:
        return u"אדר סתם בשנה מעוברת";
    default:
        return u"אין יום כזה בחודש";
    }
}

// A date field read: its Hebrew date, or why it has none (in English and in Hebrew).
struct DateField {
    THebDate date;
    std::string why;
    std::u16string whyHebrew;
};

// The Hebrew date of a date field, or why it has none.
DateField ReadDateField(std::u16string_view text, bool afterSunset)
{
    if (text.empty())
        return {{}, "no date", u"חסר תאריך"};
    const std::string quoted = Quote(text);
    const std::u16string quotedHe = QuoteHe(text);
    // A Gregorian shape is tried first; a digit date such as 57850115 has no dash or slash and
    // goes on to ReadHDate.
    if (const auto greg = GregorianShape(text)) {
        if (!civil::IsValid(*greg))
            return {{}, "the date " + quoted + " is no day of the Gregorian calendar",
                u"התאריך " + quotedHe + u" אינו יום בלוח הלועזי"};
        // A date outside the supported range becomes an empty date with HYear 0, the same test as
        // a conversion that yields no year.
        const THebDate date = IsSupportedGregDate(greg->year, greg->month, greg->day)
            ? HebrewDateOfDay(*greg, afterSunset)
            : THebDate{};
        if (date.HYear == 0)
            return {{}, "the date " + quoted + " lies outside the calendar's range",
                u"התאריך " + quotedHe + u" מחוץ לטווח הלוח"};
        return {date, {}, {}};
    }
    ReadDateResult read;
    try {
        read = ReadHDate(DateValue(std::u16string(text)));
    } catch (const EngineError &) {
        read.code = kDateBadYear;
    }
    if (read.code != kDateValid)
        return {{},
            "the date " + quoted
                + " is not yyyy-mm-dd, dd/mm/yyyy or a Hebrew date the calendar reads ("
                + HebrewDateFault(read.code) + ")",
            u"התאריך " + quotedHe + u" אינו yyyy-mm-dd, dd/mm/yyyy או תאריך עברי ("
                + HebrewDateFaultHe(read.code) + u")"};
    // After sunset only shifts a Gregorian day. It is checked after validation, so an invalid
    // Hebrew date reports its own fault first.
    if (afterSunset)
        return {{}, "after sunset applies to a Gregorian date, not to the Hebrew date " + quoted,
            u"\"אחרי השקיעה\" חל על תאריך לועזי, לא על התאריך העברי " + quotedHe};
    return {read.date, {}, {}};
}

std::optional<bool> ReadYesNo(std::u16string_view text)
{
    const std::u16string word = Folded(text);
    if (word == u"כן" || word == u"yes" || word == u"1")
        return true;
    // An empty or absent field means no; any word outside both lists gives nullopt, which makes
    // the row a fault.
    if (word.empty() || word == u"לא" || word == u"no" || word == u"0")
        return false;
    return std::nullopt;
}

} // namespace

EventList ReadEventList(std::string_view bytes)
{
    EventList list;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::optional<std::u16string> text = DecodeUtf8(bytes);
    if (!text) {
        list.utf8 = false;
        return list;
    }
    const std::vector<Record> records = SplitRecords(*text, SeparatorOf(*text));
    // Happens only for a text with no record that has content, such as an empty file or blank
    // lines alone.
    if (records.empty()) {
        list.faults.push_back(
            {1, "no header row (name, date, kind)", u"אין שורת כותרות (שם, תאריך, סוג)"});
        return list;
    }

    // The header: where each column is.
    const Record &header = records.front();
    std::array<std::optional<std::size_t>, kColumns> at{};
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::u16string word = Folded(header.fields[i]);
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (word != kColumnWords[c].hebrew && word != kColumnWords[c].english)
                continue;
            // A repeated column is reported but scanning goes on, so every repeat is listed; the
            // last one found would win.
            if (at[c])
                list.faults.push_back({header.line,
                    "the header names the column " + Utf16ToUtf8(kColumnWords[c].english)
                        + " twice",
                    std::u16string(u"העמודה ") + QuoteHe(kColumnWords[c].hebrew)
                        + u" מופיעה בכותרות פעמיים"});
            at[c] = i;
        }
    }
    // Only the name, date and kind columns are required; a missing after-sunset column reads as an
    // empty field, which means no.
    for (std::size_t c = 0; c < kAfterSunset; ++c)
        if (!at[c])
            list.faults.push_back({header.line,
                "the header has no column " + Utf16ToUtf8(kColumnWords[c].english) + " ("
                    + Utf16ToUtf8(kColumnWords[c].hebrew) + ")",
                std::u16string(u"אין בכותרות עמודה ") + QuoteHe(kColumnWords[c].hebrew) + u" ("
                    + std::u16string(kColumnWords[c].english) + u")"});
    // Any header fault stops here, so rows are never read against a broken column map.
    if (!list.faults.empty())
        return list;

    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record &record = records[r];
        // A column the header lacks, or a row too short to reach it, reads as an empty field.
        const auto field = [&](Column c) -> std::u16string_view {
            if (!at[c] || *at[c] >= record.fields.size())
                return {};
            return Trim(record.fields[*at[c]]);
        };
        const auto fault = [&](std::string reason, std::u16string hebrew) {
            list.faults.push_back({record.line, std::move(reason), std::move(hebrew)});
        };

        ListedEvent row;
        row.line = record.line;
        row.name = std::u16string(field(kName));
        if (row.name.empty()) {
            fault("no name", u"חסר שם");
            continue;
        }
        // Any character below a space, such as a tab inside the name, or DEL makes the row a
        // fault; edge blanks were trimmed already.
        if (std::any_of(row.name.begin(), row.name.end(),
                [](char16_t c) { return c < u' ' || c == u'\x7F'; })) {
            fault("the name holds a line break or another control character",
                u"בשם יש ירידת שורה או תו בקרה אחר");
            continue;
        }

        const std::u16string kindWord = Folded(field(kKind));
        const KindWords *kind = nullptr;
        // The kind words are all distinct, so at most one entry can match and no break is needed.
        for (const KindWords &k : kKindWords)
            if (kindWord == k.hebrew || kindWord == k.english)
                kind = &k;
        if (!kind) {
            fault("the kind " + Quote(field(kKind))
                    + " is none of one-time, yearly, birthday, yahrzeit (חד פעמי, קבוע, יום "
                      "הולדת, יום זיכרון)",
                std::u16string(u"הסוג ") + QuoteHe(field(kKind))
                    + u" אינו אחד מאלה: חד פעמי, קבוע, יום הולדת, יום זיכרון");
            continue;
        }
        row.kind = kind->kind;

        // Read before the date because ReadDateField needs it, both to convert a Gregorian date
        // and to refuse it on a Hebrew one.
        const std::optional<bool> afterSunset = ReadYesNo(field(kAfterSunset));
        if (!afterSunset) {
            fault("after_sunset " + Quote(field(kAfterSunset))
                    + " is none of yes, 1, כן (or no, 0, לא, empty)",
                std::u16string(u"\"אחרי השקיעה\" הוא ") + QuoteHe(field(kAfterSunset))
                    + u", לא כן או לא");
            continue;
        }
        DateField date = ReadDateField(field(kDate), *afterSunset);
        if (!date.why.empty()) {
            fault(std::move(date.why), std::move(date.whyHebrew));
            continue;
        }
        row.date = date.date;
        row.day = std::u16string(DayText(row.date.HDay));
        row.month = std::u16string(MonthText(row.date.HMonth));
        // Every kind except Yearly gets a year text, formatted by FormatHDate with the format y;
        // yearly rows leave it empty.
        if (row.kind != EventKind::Yearly)
            row.year = FormatHDate(row.date.HYear, row.date.HMonth, row.date.HDay, u"y");
        list.rows.push_back(std::move(row));
    }
    return list;
}

} // namespace tavlenor
