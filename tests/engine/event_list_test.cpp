/*
 * Tests ReadEventList. It takes the bytes of a CSV list of dated events and returns an EventList
 * with three things: the rows it could read as ListedEvent values, one fault (line and reason) for
 * each header or row it refused, and a flag telling whether the input was valid UTF-8. The cases
 * vary the separators, line endings, column order and quoting, use Hebrew headers and words, and
 * mix Gregorian and Hebrew dates. Each row is then checked for its name, kind, resolved Hebrew
 * date and the Hebrew texts of its day, month and year.
 */
#include "engine/errors.h"
#include "engine/event_list.h"

#include <gtest/gtest.h>
#include <string>

namespace tavlenor
{
namespace
{

// Lets Hebrew input be written as u"" literals and fed to the reader as UTF-8 bytes.
std::string Utf8(std::u16string_view s)
{
    return Utf16ToUtf8(s);
}

// A spreadsheet's export: a byte order mark, semicolons, CR LF, the columns in another
// order beside one the list does not know, and quotes around a field that holds the
// separator, a doubled quote and a line break.
TEST(EventList, ReadsSpreadsheetExport)
{
    const std::string csv = "\xEF\xBB\xBF"
                            "Kind;Notes;Date;NAME;after_sunset\r\n"
                            "birthday;x;2024-12-31;Dana;yes\r\n"
                            "\r\n"
                            "Yahrzeit;\"two\nlines\";31/12/2024;\"Moshe; \"\"Moshik\"\"\";\r\n"
                            "yearly;;"
        + Utf8(u"ט\"ו ניסן תשפ\"ה") + ";Seder\r\n";
    const EventList list = ReadEventList(csv);
    ASSERT_TRUE(list.utf8);
    // The streamed message is built only when the assertion fails, that is, when faults is
    // non-empty, so faults[0] is in range there.
    ASSERT_TRUE(list.faults.empty()) << list.faults[0].line << ": " << list.faults[0].reason;
    ASSERT_EQ(list.rows.size(), 3u);

    const ListedEvent &dana = list.rows[0];
    EXPECT_EQ(dana.line, 2u);
    EXPECT_EQ(dana.name, u"Dana");
    EXPECT_EQ(dana.kind, EventKind::Birthday);
    // Moshe's row below has the same 31/12/2024 with after_sunset empty and stays 30 Kislev 5785,
    // so "yes" moves Dana's row one Hebrew day on, to 1 Tevet.
    EXPECT_EQ(dana.date, (THebDate{5785, kTevet, 1})) << "after sunset: the next Hebrew day";
    EXPECT_EQ(dana.day, u"א");
    EXPECT_EQ(dana.month, u"טבת");
    // The day, month and year texts carry no geresh or gershayim, so 5785 is stored as תשפה.
    EXPECT_EQ(dana.year, u"תשפה");

    const ListedEvent &moshe = list.rows[1];
    EXPECT_EQ(moshe.line, 4u);
    EXPECT_EQ(moshe.name, u"Moshe; \"Moshik\"");
    EXPECT_EQ(moshe.kind, EventKind::Yahrzeit);
    EXPECT_EQ(moshe.date, (THebDate{5785, kKislev, 30}));
    EXPECT_EQ(moshe.day, u"ל");

    const ListedEvent &seder = list.rows[2];
    EXPECT_EQ(seder.line, 6u) << "the quoted line break counts as a line";
    EXPECT_EQ(seder.kind, EventKind::Yearly);
    EXPECT_EQ(seder.date, (THebDate{5785, kNisan, 15}));
    // The row's Hebrew date names a year, and the resolved date keeps it as 5785, yet the yearly
    // kind drops the year text.
    EXPECT_EQ(seder.year, u"") << "a yearly event keeps no year";
}

// Hebrew column names, kind words (יום זיכרון, חד פעמי, קבוע) and answers (כן, לא) map to the same
// kinds and flags as the English ones, here with commas and LF line endings.
TEST(EventList, ReadsHebrewHeaderAndWords)
{
    const std::string csv = Utf8(u"שם,תאריך,סוג,אחרי השקיעה\n"
                                 u"סבתא,2024-12-31,יום זיכרון,כן\n"
                                 u"חתונה,2020-06-10,חד פעמי,\n"
                                 u"צום,\"י' טבת תשפ\"\"ה\",קבוע,לא\n");
    const EventList list = ReadEventList(csv);
    ASSERT_TRUE(list.faults.empty()) << list.faults[0].line << ": " << list.faults[0].reason;
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].kind, EventKind::Yahrzeit);
    EXPECT_EQ(list.rows[0].date, (THebDate{5785, kTevet, 1}));
    EXPECT_EQ(list.rows[1].kind, EventKind::OneTime);
    // 10 June 2020 is 18 Sivan 5780, and a one-time event keeps its year text, תשפ.
    EXPECT_EQ(list.rows[1].date, (THebDate{5780, kSivan, 18}));
    EXPECT_EQ(list.rows[1].year, u"תשפ");
    EXPECT_EQ(list.rows[2].kind, EventKind::Yearly);
    EXPECT_EQ(list.rows[2].date, (THebDate{5785, kTevet, 10}));
}

// Every bad row is named by its line, the good ones are still read, and the reason says
// what is wrong.
TEST(EventList, NamesEachRowItCannotRead)
{
    const std::string csv = Utf8(u"name,date,kind,after_sunset\n"
                                 u"good,2024-01-01,birthday,\n"
                                 u"no day,2023-02-29,birthday,\n"
                                 u"no kind,2024-01-01,wedding,\n"
                                 u",2024-01-01,birthday,\n"
                                 u"hebrew evening,\"ל כסלו תשפ\"\"ה\",yahrzeit,yes\n"
                                 u"maybe,2024-01-01,birthday,perhaps\n"
                                 u"no date,,yearly,\n"
                                 u"nonsense,13/13/2024,yearly,\n"
                                 u"adar,\"ל אדר תשפ\"\"ה\",yearly,\n"
                                 u"\"two\nlines\",2024-01-01,yearly,\n");
    const EventList list = ReadEventList(csv);
    ASSERT_EQ(list.rows.size(), 1u);
    struct Expected {
        std::size_t line;
        const char *reason;
    };
    const Expected expected[] = {
        {3, "is no day of the Gregorian calendar"},
        {4, "the kind 'wedding' is none of"},
        {5, "no name"},
        {6, "after sunset applies to a Gregorian date"},
        {7, "after_sunset 'perhaps' is none of"},
        {8, "no date"},
        {9, "is no day of the Gregorian calendar"},
        {10, "no such day in that month"},
        {11, "the name holds a line break"},
    };
    // Each reason is matched by substring, so the check pins its gist while the full text may go
    // on with the offending value or the allowed choices.
    ASSERT_EQ(list.faults.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.faults[i].line, expected[i].line);
        EXPECT_NE(list.faults[i].reason.find(expected[i].reason), std::string::npos)
            << list.faults[i].reason;
    }
}

TEST(EventList, RefusesHeaderAndEncoding)
{
    const EventList noKind = ReadEventList("name,date\nDana,2024-01-01\n");
    ASSERT_EQ(noKind.faults.size(), 1u);
    EXPECT_EQ(noKind.faults[0].line, 1u);
    EXPECT_NE(noKind.faults[0].reason.find("no column kind"), std::string::npos);
    EXPECT_TRUE(noKind.rows.empty());

    // Empty input has no header, which gives exactly one fault.
    EXPECT_EQ(ReadEventList("").faults.size(), 1u);

    // "שם" in Windows-1255, a lone continuation byte, an overlong slash, a surrogate.
    for (const std::string bad : {"\xF9\xED,date,kind\n", "name,date,kind\nA\x80,1,2\n",
             "name\xC0\xAF,date,kind\n", "name,date,kind\n\xED\xA0\x80,1,2\n"}) {
        // Bad bytes anywhere, in the header or in a data row, clear utf8 and leave no rows at all,
        // not just the row that holds them.
        const EventList list = ReadEventList(bad);
        EXPECT_FALSE(list.utf8);
        EXPECT_TRUE(list.rows.empty());
    }
}

} // namespace
} // namespace tavlenor
