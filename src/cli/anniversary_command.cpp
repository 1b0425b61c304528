// tavlenor-cli anniversary: the days on which birthdays and yahrzeits are kept.
#include "cli/command_line.h"
#include "cli/text_io.h"
#include "engine/anniversary.h"
#include "engine/formatter.h"
#include "engine/year_text.h"

namespace tavlenor::cli
{

namespace
{

constexpr const char *kAnniversaryHelp
    = R"(Usage: tavlenor-cli anniversary --kind birthday|yahrzeit [--from DATE] [--to DATE]
                                [--after-sunset] DATE...

For each DATE (of a birth or a death) and each of its anniversaries from --from
to --to, both included (default: today), one line: the DATE as given, the
Gregorian day (yyyy-mm-dd) and the Hebrew date ("dd mm yy") on which it is kept.
Anniversaries are those of the years after the year of DATE.

  --kind birthday  the Hebrew birthday: Adar of a common year and Adar II of a
                   leap year are kept in the year's last Adar; the 30th of a
                   month the year lacks moves to the 1st of the next month
  --kind yahrzeit  the yahrzeit: 30 Cheshvan and 30 Kislev follow the first
                   anniversary; Adar II in the last Adar; 30 Adar I on 30
                   Shevat in a common year; a common year's Adar is Adar I
  --after-sunset   each DATE is the Gregorian day (yyyy-mm-dd) of a birth or
                   death after sunset, which belongs to the next Hebrew day

DATE, --from and --to are yyyy-mm-dd, or a Hebrew date in letters, or Hebrew
digits yyyymmdd with the month counted from Nisan (Adar 12, Adar I 13, Adar II 14).
)";

} // namespace

int RunAnniversary(const Args &args)
{
    static const CommandSpec spec{"anniversary", kAnniversaryHelp, {"--kind", "--from", "--to"},
        {"--after-sunset"}, 1, kAnyNumber, "one or more DATEs"};
    return RunCommand(args, spec, [](const CommandLine &c) {
        if (!c.Has("--kind"))
            c.Fail("give --kind birthday or --kind yahrzeit", kExitBadUsage);
        const std::string &kindText = c.Option("--kind");
        if (kindText != "birthday" && kindText != "yahrzeit")
            c.Fail("--kind must be birthday or yahrzeit, not " + Quoted(kindText), kExitBadUsage);
        const bool birthday = kindText == "birthday";
        const bool afterSunset = c.Has("--after-sunset");
        const DayRange range = c.Range();
        const GregDate first = ToGreg(range.from);
        const GregDate last = ToGreg(range.to);
        const std::uint16_t firstYear = GregToHeb(first.year, first.month, first.day).date.HYear;
        const std::uint16_t lastYear = GregToHeb(last.year, last.month, last.day).date.HYear;

        Output out;
        int status = kExitOk;
        for (const std::string &text : c.Words()) {
            const std::optional<GregDate> given = ReadDateArg(text, c.Name());
            if (!given) {
                status = kExitBadInput;
                continue;
            }
            if (afterSunset && !ReadIsoDate(text)) {
                Error(c.Name(),
                    "--after-sunset needs the Gregorian day of each DATE (yyyy-mm-dd), not "
                        + Quoted(text));
                status = kExitBadInput;
                continue;
            }
            const THebDate date = HebrewDateOfDay(*given, afterSunset);
            if (date.HYear == 0) {
                Error(c.Name(),
                    "the evening of " + Quoted(text) + " lies outside 0874-09-01 .. 7895-08-31");
                status = kExitBadInput;
                continue;
            }
            for (std::uint32_t year = std::max<std::uint32_t>(firstYear, date.HYear + 1u);
                 year <= lastYear; ++year) {
                const auto y = static_cast<std::uint16_t>(year);
                const THebDate kept = birthday ? HebrewBirthday(date, y) : Yahrzeit(date, y);
                const HebToGregResult g = HebToGreg(kept.HYear, kept.HMonth, kept.HDay);
                if (g.status < 0)
                    continue;
                const sys_days day = ToSysDays(g.date);
                if (day < range.from || day > range.to)
                    continue;
                out << text << '\t' << Iso(g.date) << '\t' << HebrewDateText(kept);
                out.EndLine();
            }
        }
        return status;
    });
}

} // namespace tavlenor::cli
