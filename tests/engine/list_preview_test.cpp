#include "engine/errors.h"
#include "engine/list_preview.h"

#include <gtest/gtest.h>
#include <string>

namespace tavlenor
{
namespace
{

// A list from a spreadsheet with a Hebrew header, semicolons, a byte order mark, a bad date
// and a bad kind: every line shows, in the file's order, the good ones with the date they
// keep and their next day (on or after 14 December 2026), the bad ones with the reason.
TEST(ListPreview, EveryRowWithItsDateOrItsFault)
{
    const std::string csv = "\xEF\xBB\xBF"
        + Utf16ToUtf8(u"שם;תאריך;סוג;אחרי השקיעה\r\n"
                      u"סבא;31/12/2024;יום זיכרון;כן\r\n"
                      u"דנה;2023-02-29;יום הולדת;\r\n"
                      u"ליל הסדר;\"ט\"\"ו ניסן תשפ\"\"ה\";קבוע;\r\n"
                      u"חתונה;2024-06-01;wedding;\r\n"
                      u"פגישה;2025-01-01;חד פעמי;\r\n"
                      u"שרה;\"ל' אדר א' תשפ\"\"ד\";birthday;\r\n");
    const EventList list = ReadEventList(csv);
    const std::vector<ListPreviewLine> lines = ListPreview(list, {2026, 12, 14});
    struct Expected {
        std::size_t line;
        std::u16string name, kind, stored, next, fault;
    };
    const Expected expected[] = {
        // 1 Tevet 5787 (11 December 2026) is past: the next is 1 Tevet 5788.
        {2, u"סבא", u"יום זיכרון", u"א' טבת תשפ\"ה", u"31/12/2027", u""},
        {3, u"", u"", u"", u"", u"התאריך \"2023-02-29\" אינו יום בלוח הלועזי"},
        {4, u"ליל הסדר", u"קבוע", u"ט\"ו ניסן", u"22/04/2027", u""},
        {5, u"", u"", u"", u"",
            u"הסוג \"wedding\" אינו אחד מאלה: חד פעמי, קבוע, יום הולדת, יום זיכרון"},
        {6, u"פגישה", u"חד פעמי", u"א' טבת תשפ\"ה", u"עבר", u""},
        // 30 Adar I 5784: in the leap year 5787 on 30 Adar I itself.
        {7, u"שרה", u"יום הולדת", u"ל' אדר א' תשפ\"ד", u"09/03/2027", u""},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Expected &e = expected[i];
        EXPECT_EQ(lines[i].line, e.line);
        EXPECT_EQ(Utf16ToUtf8(lines[i].name), Utf16ToUtf8(e.name)) << e.line;
        EXPECT_EQ(Utf16ToUtf8(lines[i].kind), Utf16ToUtf8(e.kind)) << e.line;
        EXPECT_EQ(Utf16ToUtf8(lines[i].stored), Utf16ToUtf8(e.stored)) << e.line;
        EXPECT_EQ(Utf16ToUtf8(lines[i].next), Utf16ToUtf8(e.next)) << e.line;
        EXPECT_EQ(Utf16ToUtf8(lines[i].fault), Utf16ToUtf8(e.fault)) << e.line;
    }

    // A file without the date column: one fault, on the header's line.
    const auto header = ListPreview(ReadEventList("name,kind\nDana,birthday\n"), {2026, 12, 14});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].line, 1u);
    EXPECT_EQ(Utf16ToUtf8(header[0].fault), "אין בכותרות עמודה \"תאריך\" (date)");
}

} // namespace
} // namespace tavlenor
