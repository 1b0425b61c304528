// tavlenor-cli format, parse, daf and year: the calendar engine's dates, texts and years,
// each command after its help.
#include "cli/command_line.h"
#include "cli/text_io.h"
#include "engine/calendar.h"
#include "engine/daf_yomi.h"
#include "engine/date_reading.h"
#include "engine/errors.h"
#include "engine/formatter.h"
#include "engine/holidays.h"
#include "engine/national_days.h"
#include "engine/portion.h"
#include "engine/typed_text.h"

#include <chrono>

namespace tavlenor::cli
{

// The help text of the format command, with the token table that FormatHDate reads.
constexpr const char *kFormatHelp =
    R"(Usage: tavlenor-cli format [--from DATE] [--to DATE] [--national-days]
                           [--diaspora | --israel] [FORMAT]

One line per Gregorian day from DATE to DATE, both included (default: today):
the ISO date, a tab, and the Hebrew date written with FORMAT (default "dd mm yy").
DATE is yyyy-mm-dd, or a Hebrew date in letters or as yyyymmdd digits; the
gershayim and geresh marks and curly quotes count as " and '. With
--national-days the holiday token c includes Israel's national days. The
holiday token c keeps Israel's festival days, or with --diaspora those kept
outside Israel (second festival days, Simchat Torah on 23 Tishri).

Letters in FORMAT are tokens wherever they can be read as one (the longest
token wins: "mmmm" is mmm then m). Other characters are kept. Write literal
text in 'single' or "double" quotes, or put \ before one character; a space
inside quotes or after \ is kept even next to an empty token. A token whose
text is empty for the day (no holiday, no omer) leaves only its neighbours'
spaces, and a run of spaces is written as one.

Hebrew date (with geresh and gershayim unless noted)
  d dd        day without / with marks            (ו, ו')
  m mm mmm    month without / with marks, short   (אדר ב, אדר ב', אד"ב)
  y yy        year without / with marks           (תשפד, תשפ"ד)
  yyy yyyy    last two letters of the year        (פד, פ"ד)
  t tt        thousands letter, with "א           (ה, ה"א)
  ttt tttt    thousands in words                  (ה אלפים, ה' אלפים)
  w ww www    weekday: short / with marks / name  (ב, ב', שני; the Sabbath is שבת)
  wy wwy wwwy the same after "יום"                (יום ב' ...)
Weekly portion and Sabbaths
  p pp        portion, short / full (Israel)      pc ppc   the same outside Israel
  pd          the special Sabbath's name          pt       the word "פרשת"
  pdp pdpp    portion with the special Sabbath    pdpc pdppc  outside Israel
  v vv vvv vvvv  Sabbath of blessing the new month, four forms
Days and months
  c           holiday or fast                     r        the coming Rosh Chodesh
  o oo        omer count with / without marks     mo       the molad of the month
Numbers and the Gregorian date
  N           yyyymmdd, months from Nisan (57840115)
  NN          yyyymmdd, months from Tishri (a sortable key)
  Y M D W     Hebrew year, month (1 Nisan), day, weekday (1 Sunday .. 7 Sabbath)
  MT          month counted from Tishri, two digits
  DD MM YYYY YY  Gregorian day, month, year, last two digits of the year
  MMM MMMM    Gregorian month name, short / full
  s           a space kept next to an empty token
The daf yomi tokens (daf, dafm, dafd) are read only through the daf command.
)";

// The format command: one line per day in the range, an ISO date and a tab, then the Hebrew date
// written with the one FORMAT word.
int RunFormat(const Args &args)
{
    static const CommandSpec spec{"format", kFormatHelp, {"--from", "--to"},
        {"--national-days", "--diaspora", "--israel"}, 0, 1, "one FORMAT"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        // Israel's national days in the holiday texts: a switch of the engine.
        SetNationalDays(c.Has("--national-days"));
        // The scope object keeps the chosen festival schedule in force for as long as it lives,
        // which is the whole loop below.
        const HolidayScheduleScope schedule(CommandSchedule(c, ""));
        const DayRange range = c.Range();
        // FORMAT is read as UTF-8 into UTF-16 once, before the loop; "dd mm yy" is used when none
        // is given.
        const std::u16string format = c.Words().empty() ? u"dd mm yy" : FromUtf8(c.Words()[0]);
        Output out;
        // One buffer is cleared and refilled for each day instead of building a new string per
        // line.
        std::string line;
        // Both ends of the range are included; from equal to to gives one line.
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            const THebDate h = GregToHeb(g.year, g.month, g.day).date;
            line.clear();
            AppendIso(line, g);
            line += '\t';
            AppendUtf8(line, FormatHDate(h.HYear, h.HMonth, h.HDay, format));
            out << line;
            out.EndLine();
        }
        return kExitOk;
    });
}

// The help text of the parse command, including the meaning of each validation code.
constexpr const char *kParseHelp = R"(Usage: tavlenor-cli parse TEXT...

For each TEXT, one line: the text, the Hebrew year, month (1 Nisan .. 12 Adar,
13 Adar I, 14 Adar II), day, and the validation code (0 valid, 1 year, 2 month,
3 day, 4 Adar I or II in a common year, 5 plain Adar in a leap year).
Hebrew texts are read as people type them: the gershayim and geresh marks
(U+05F4, U+05F3) and curly quotes count as " and ', direction marks are
ignored, blanks are trimmed and runs of them count as one. The text is echoed
as typed, as one field of valid UTF-8: a control character (tab, newline and
the like) or a byte that is not UTF-8 shows as U+FFFD.
)";

// The parse command: at least one TEXT, each read after typed-text normalisation.
int RunParse(const Args &args)
{
    static const CommandSpec spec{"parse", kParseHelp, {}, {}, 1, kAnyNumber, "one or more TEXTs"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        Output out;
        int status = kExitOk;
        for (const auto &text : c.Words()) {
            // The normalised text is what gets read; the echoed field is the text as typed.
            const std::u16string typed = NormalizeTypedText(FromUtf8(text));
            try {
                const auto read = ReadHDate(DateValue(typed));
                // A text that reads gets its fields and code on standard output, even when the
                // code says the date is not valid.
                out << OneField(text) << '\t' << std::to_string(read.date.HYear) << '\t'
                    << std::to_string(read.date.HMonth) << '\t' << std::to_string(read.date.HDay)
                    << '\t' << std::to_string(read.code);
                out.EndLine();
            } catch (const EngineError &e) {
                // Lines already written are flushed first, so they come out ahead of the error
                // message.
                out.Flush();
                Error(c.Name(),
                    Quoted(text)
                        + " cannot be read as a Hebrew date: " + EngineErrorInWords(e, typed));
                // Only an engine error marks bad input; the remaining TEXTs are still read.
                status = kExitBadInput;
            }
        }
        return status;
    });
}

// The help text of the daf command.
constexpr const char *kDafHelp = R"(Usage: tavlenor-cli daf [--from DATE] [--to DATE]

One line per Gregorian day from DATE to DATE (default: today): the ISO date, the
tractate, the page as a Hebrew numeral, and the full text. The count starts with
the first cycle on 11 September 1923; earlier days have empty fields.
)";

// The daf command takes no words, only the day range, and prints one line per day.
int RunDaf(const Args &args)
{
    static const CommandSpec spec{"daf", kDafHelp, {"--from", "--to"}, {}, 0, 0, ""};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const DayRange range = c.Range();
        Output out;
        for (sys_days day = range.from; day <= range.to; day += std::chrono::days{1}) {
            const GregDate g = ToGreg(day);
            const auto daf = DafYomiText(g);
            out << Iso(g) << '\t' << daf.tractate << '\t' << daf.page << '\t' << daf.full;
            out.EndLine();
        }
        return kExitOk;
    });
}
// The help text of the year command.
constexpr const char *kYearHelp = R"(Usage: tavlenor-cli year YEAR

One line for the Hebrew YEAR (digits such as 5785, or letters such as תשפ"ה):
the year, its length in days, common or leap, the year-type key, its place in
the sabbatical cycle, and the Gregorian date of Rosh Hashanah.
)";

// The year command: exactly one word, read either as digits or as a Hebrew date text.
int RunYear(const Args &args)
{
    static const CommandSpec spec{"year", kYearHelp, {}, {}, 1, 1, "one YEAR"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        const std::string &text = c.Words()[0];
        std::uint16_t year = 0;
        // A word of ASCII digits only is a number; anything else, letters or mixed, goes to the
        // date reader.
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
            // Digits are a number, however many: one too large for int is out of range too.
            if (const auto n = ReadInteger(text); n && *n > 0 && *n < 65536)
                year = static_cast<std::uint16_t>(*n);
        } else {
            try {
                // Only the year of the read date is used; its month, day and validation code are
                // ignored, and an engine error counts as no year.
                year = ReadHDate(DateValue(NormalizeTypedText(FromUtf8(text)))).date.HYear;
            } catch (const EngineError &) {
                year = 0;
            }
        }
        // Month 7 counted from Nisan is Tishri, so this is Rosh Hashanah. A status below 0 means
        // the engine cannot convert that year, and such a year is refused together with a year of
        // 0.
        const auto newYear = HebToGreg(year, 7, 1);
        if (year == 0 || newYear.status < 0)
            c.Fail(Quoted(text)
                    + " is not a Hebrew year from 4635 to 11655 (digits such as "
                      "5785, or letters such as תשפ\"ה)",
                kExitBadInput);
        Output out;
        // One tab-separated line in the order the help gives, ending with the ISO date of Rosh
        // Hashanah.
        out << std::to_string(year) << '\t' << std::to_string(HebYearLength(year)) << '\t'
            << YearKindWord(YearKind(year)) << '\t' << YearTypeKey(year) << '\t' << ShmitaText(year)
            << '\t' << Iso(newYear.date);
        out.EndLine();
        return kExitOk;
    });
}

} // namespace tavlenor::cli
