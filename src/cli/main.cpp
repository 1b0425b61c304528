// tavlenor-cli: Hebrew dates, daf yomi and day times from a terminal, one record per line,
// fields separated by tabs.
#include "cli/commands.h"
#include "cli/text_io.h"
#include "tavlenor_version.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

// The usage text, printed for help, for a missing command and for an unknown one; its list of
// commands must match the dispatch in main.
constexpr const char *kUsage = R"(Usage: tavlenor-cli COMMAND [OPTIONS]

Commands:
  format   Gregorian days with their Hebrew dates, formatted (--national-days: the
           holiday token c includes Israel's national days)
  parse    read Hebrew date texts and show what they mean
  daf      the daf yomi of Gregorian days
  zmanim   the day times of a place
  year     the characteristics of a Hebrew year
  print    the printed month calendar as a PDF file
  sabbaths a year's candle lighting, Sabbath and festival ends and fasts at a
           place, as one printed page (PDF) or a CSV file
  table    a month of day times at a place, as a printed page (PDF) or a CSV file
  backup   a copy of the program's database
  restore  merge a backup's events and places back into the program's database
  import   add a CSV list of birthdays, memorial days and other events to the database
  ics      events, holidays and candle lighting as an iCalendar file
  anniversary  the days birthdays and yahrzeits are kept, and their list as PDF or CSV
  places   cities anywhere on Earth found by name, with their time zones

Run "tavlenor-cli COMMAND --help" for the options of a command, and
"tavlenor-cli --version" for the version.
)";

// Writes a text that answers the whole command line (the usage, the version) and checks
// that it reached standard output.
int Answer(const std::string &text)
{
    using namespace tavlenor::cli;
    // The text goes to stdout and FinishOutput reports whether it got there. A failed write, such
    // as a closed pipe, gives status 1 with the system's reason, rather than a silent 0.
    std::fputs(text.c_str(), stdout);
    if (const int error = FinishOutput()) {
        std::fprintf(stderr, "tavlenor-cli: cannot write the output: %s\n", std::strerror(error));
        return kExitBadInput;
    }
    return kExitOk;
}

// Qt's own notes (a missing XDG_RUNTIME_DIR, a painter that could not begin) are not the
// tool's messages: every failure the tool meets it says itself, in its own words.
void QuietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Every message below fatal is dropped. A fatal one is still printed and the process aborts,
    // as Qt would do after a fatal message.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tavlenor-cli: %s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

int main(int argc, char **argv)
{
    using namespace tavlenor::cli;
    // The handler is installed before any command runs, so Qt notes from every command are
    // silenced.
    qInstallMessageHandler(QuietQt);
    // A missing command prints the usage on standard error, not standard output, and exits with
    // the bad-usage status.
    if (argc < 2) {
        std::fprintf(stderr, "tavlenor-cli: give a command\n\n%s", kUsage);
        return kExitBadUsage;
    }
    const std::string_view command = argv[1];
    // Help and the version are the only answers written to standard output without running a
    // command.
    if (command == "--help" || command == "-h" || command == "help")
        return Answer(kUsage);
    if (command == "--version")
        return Answer(std::string("tavlenor-cli ") + tavlenor::kVersion + "\n");
    // Only the arguments after the command name are passed on, so each command sees just its own
    // options.
    Args args(argv + 2, argv + argc);
    if (command == "format")
        return RunFormat(args);
    if (command == "parse")
        return RunParse(args);
    if (command == "daf")
        return RunDaf(args);
    if (command == "zmanim")
        return RunZmanim(args);
    if (command == "year")
        return RunYear(args);
    if (command == "print")
        return RunPrint(args);
    if (command == "sabbaths")
        return RunSabbaths(args);
    if (command == "table")
        return RunTable(args);
    if (command == "backup")
        return RunBackup(args);
    if (command == "restore")
        return RunRestore(args);
    if (command == "import")
        return RunImport(args);
    if (command == "ics")
        return RunIcs(args);
    if (command == "anniversary")
        return RunAnniversary(args);
    if (command == "places")
        return RunPlaces(args);
    // The name is quoted as given, and the usage follows on standard error.
    std::fprintf(stderr, "tavlenor-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
    return kExitBadUsage;
}
