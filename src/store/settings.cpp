/*
 * Wraps a QSettings object that reads and writes an INI file. Every read goes through Text, which
 * turns a value QSettings split at commas back into one string. Integer then parses that text, and
 * each typed getter applies its own default and range, so a missing or malformed key never fails.
 * Setters store text through Write, and nothing reaches the disk until Sync or the destructor
 * runs. When the destructor cannot write the file, it warns once per file path.
 */
#include "store/settings.h"

#include "engine/holidays.h"
#include "store/warning.h"

#include <QSet>
#include <QSettings>
#include <QStringList>

namespace tavlenor::store
{

namespace
{

// Windows' show commands, the numbers the "ShowCmd" key has always held.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

// Tells the user that the settings file cannot be written: once a run for each file,
// not again at every window that closes.
void ReportUnwritable(const QString &filePath)
{
    // The set lives for the whole process. A path reported once stays silent after that, even for
    // a later Settings object on the same file.
    static QSet<QString> reported;
    if (reported.contains(filePath))
        return;
    reported.insert(filePath);
    Warn(QStringLiteral("לא ניתן לשמור את ההגדרות בקובץ \"%1\"").arg(Ltr(filePath)));
}

} // namespace

Settings::Settings(const QString &filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

Settings::~Settings()
{
    // A destructor cannot hand a failure back, so a failed flush goes to the warning function
    // instead.
    if (!Sync())
        ReportUnwritable(FilePath());
}

QString Settings::FilePath() const
{
    return settings_->fileName();
}

bool Settings::Sync()
{
    settings_->sync();
    // Only AccessError counts as failure. A FormatError from a damaged file still returns true, so
    // the values that could be read keep working.
    return settings_->status() != QSettings::AccessError;
}

QString Settings::Text(const QString &key) const
{
    // QSettings reads "100,50,900,650" as a list of four strings. Joining them with commas gives
    // the original text back for the callers that split it themselves.
    const QVariant value = settings_->value(key);
    // An unquoted value with commas reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

std::optional<int> Settings::Integer(const QString &key) const
{
    bool ok = false;
    // Trimming lets " 12 " parse as 12. Empty or non-numeric text such as "abc" gives nullopt,
    // which each getter replaces with its default.
    const int n = Text(key).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void Settings::Write(const QString &key, const QString &value)
{
    settings_->setValue(key, value);
}

QString Settings::SkinName() const
{
    const QString name = Text(QStringLiteral("TfrmLuach/SkinName"));
    // An empty result covers both a missing key and a key stored as empty text.
    return name.isEmpty() ? QString::fromUtf16(kDefaultSkinName) : name;
}

void Settings::SetSkinName(const QString &name)
{
    Write(QStringLiteral("TfrmLuach/SkinName"), name);
}

int Settings::EventWidth() const
{
    const std::optional<int> width = Integer(QStringLiteral("TfrmLuach/EventWidth"));
    // Zero is accepted. A negative or unreadable width such as -5 gives kDefaultEventWidth (180).
    return width && *width >= 0 ? *width : kDefaultEventWidth;
}

void Settings::SetEventWidth(int pixels)
{
    Write(QStringLiteral("TfrmLuach/EventWidth"), QString::number(pixels));
}

std::optional<WindowPlacement> Settings::MainPlacement() const
{
    // NormPos holds four numbers, for example "100,50,900,650". Any other count of parts means no
    // placement.
    const QStringList parts = Text(QStringLiteral("TfrmLuach/NormPos")).split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int edges[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        edges[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // left, top, right, bottom; right and bottom lie just outside the window.
    if (edges[2] <= edges[0] || edges[3] <= edges[1])
        return std::nullopt;
    WindowPlacement placement;
    // "100,50,900,650" becomes QRect(100, 50, 800, 600), because right and bottom are exclusive.
    placement.normalRect = QRect(edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]);
    // A missing ShowCmd, or an unknown one such as 0 or 7, gives Normal.
    switch (Integer(QStringLiteral("TfrmLuach/ShowCmd")).value_or(kShowNormal)) {
    case kShowMinimized:
        placement.state = WindowPlacement::ShowState::Minimized;
        break;
    case kShowMaximized:
        placement.state = WindowPlacement::ShowState::Maximized;
        break;
    default:
        placement.state = WindowPlacement::ShowState::Normal;
        break;
    }
    const int ppi = Integer(QStringLiteral("TfrmLuach/PixelsPerInch")).value_or(0);
    // A missing, zero or negative value gives 96.
    placement.pixelsPerInch = ppi > 0 ? ppi : 96;
    return placement;
}

void Settings::SetMainPlacement(const WindowPlacement &placement)
{
    const QRect &r = placement.normalRect;
    int showCmd = kShowNormal;
    if (placement.state == WindowPlacement::ShowState::Minimized)
        showCmd = kShowMinimized;
    else if (placement.state == WindowPlacement::ShowState::Maximized)
        showCmd = kShowMaximized;
    Write(QStringLiteral("TfrmLuach/ShowCmd"), QString::number(showCmd));
    Write(QStringLiteral("TfrmLuach/PixelsPerInch"), QString::number(placement.pixelsPerInch));
    // Right and bottom are written as left+width and top+height, not QRect::right(), which is one
    // less. This keeps the exclusive edges MainPlacement expects, so QRect(100,50,800,600)
    // round-trips as "100,50,900,650".
    Write(QStringLiteral("TfrmLuach/NormPos"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(r.left())
            .arg(r.top())
            .arg(r.left() + r.width())
            .arg(r.top() + r.height()));
}

int Settings::Hebrew() const
{
    // The -1 keeps "missing or unreadable" apart from an explicit 0. BothDates treats every value
    // except 0 as on.
    return Integer(QStringLiteral("TfrmSettings/Hebrew")).value_or(-1);
}

void Settings::SetHebrew(bool on)
{
    Write(QStringLiteral("TfrmSettings/Hebrew"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Settings::NationalDays() const
{
    // Only exactly 1 turns national days on; 2 or -1 count as off.
    return Integer(QStringLiteral("TfrmSettings/NationalDays")).value_or(0) == 1;
}

void Settings::SetNationalDays(bool on)
{
    Write(QStringLiteral("TfrmSettings/NationalDays"),
        on ? QStringLiteral("1") : QStringLiteral("0"));
}

ScheduleChoice Settings::Schedule() const
{
    // SetSchedule writes the enum's underlying number. The round trip holds only while Israel is 1
    // and Diaspora is 2 in ScheduleChoice.
    switch (Integer(QStringLiteral("TfrmSettings/Schedule")).value_or(0)) {
    case 1:
        return ScheduleChoice::Israel;
    case 2:
        return ScheduleChoice::Diaspora;
    default:
        return ScheduleChoice::ByPlace;
    }
}

void Settings::SetSchedule(ScheduleChoice choice)
{
    Write(QStringLiteral("TfrmSettings/Schedule"), QString::number(static_cast<int>(choice)));
}

zmanim::SabbathEnd Settings::SabbathEnd() const
{
    zmanim::SabbathEnd end;
    // A missing value tries 42. Any value outside kMinSabbathEndMinutes..kMaxSabbathEndMinutes
    // leaves the default-constructed minutes unchanged instead of clamping. The minutes are read
    // whatever the kind is.
    const int minutes = Integer(QStringLiteral("TfrmSettings/SabbathEndMinutes")).value_or(42);
    if (minutes >= zmanim::kMinSabbathEndMinutes && minutes <= zmanim::kMaxSabbathEndMinutes)
        end.minutes = minutes;
    // Kind 0, a missing kind or an unknown kind keeps the default-constructed kind.
    switch (Integer(QStringLiteral("TfrmSettings/SabbathEnd")).value_or(0)) {
    case 1:
        end.kind = zmanim::SabbathEndKind::RabbeinuTam;
        break;
    case 2:
        end.kind = zmanim::SabbathEndKind::Minutes;
        break;
    default:
        break;
    }
    return end;
}

void Settings::SetSabbathEnd(const zmanim::SabbathEnd &end)
{
    Write(QStringLiteral("TfrmSettings/SabbathEnd"), QString::number(static_cast<int>(end.kind)));
    Write(QStringLiteral("TfrmSettings/SabbathEndMinutes"), QString::number(end.minutes));
}

std::optional<bool> Settings::ViewChecked() const
{
    // "true" and "TRUE" are also accepted; the setter always writes "True" or "False".
    const QString text = Text(QStringLiteral("TfrmSettings/chkView_Checked")).trimmed();
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

void Settings::SetViewChecked(bool checked)
{
    Write(QStringLiteral("TfrmSettings/chkView_Checked"),
        checked ? QStringLiteral("True") : QStringLiteral("False"));
}

bool Settings::EventReminders() const
{
    // Reminders default to on, and every value except 0 counts as on.
    return Integer(QStringLiteral("Reminders/Events")).value_or(1) != 0;
}

void Settings::SetEventReminders(bool on)
{
    Write(QStringLiteral("Reminders/Events"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Settings::CandleReminder() const
{
    // Only exactly 1 turns the candle reminder on.
    return Integer(QStringLiteral("Reminders/Candles")).value_or(0) == 1;
}

void Settings::SetCandleReminder(bool on)
{
    Write(QStringLiteral("Reminders/Candles"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

int Settings::CandleMinutes() const
{
    const int minutes
        = Integer(QStringLiteral("Reminders/CandleMinutes")).value_or(kDefaultCandleMinutes);
    // An out-of-range value such as 0 or 300 gives kDefaultCandleMinutes (30), not the nearest
    // bound.
    return minutes >= 1 && minutes <= kMaxCandleMinutes ? minutes : kDefaultCandleMinutes;
}

void Settings::SetCandleMinutes(int minutes)
{
    Write(QStringLiteral("Reminders/CandleMinutes"), QString::number(minutes));
}

bool Settings::StayInTray() const
{
    // Only exactly 1 keeps the program in the tray.
    return Integer(QStringLiteral("Reminders/StayInTray")).value_or(0) == 1;
}

void Settings::SetStayInTray(bool on)
{
    Write(QStringLiteral("Reminders/StayInTray"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList Settings::ShownReminders() const
{
    // This reads the raw value rather than Text, because Text would join a list into one string. A
    // single stored key comes back from QSettings as a plain string, not a one-item list.
    const QVariant value = settings_->value(QStringLiteral("Reminders/Shown"));
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    const QString one = value.toString();
    return one.isEmpty() ? QStringList() : QStringList{one};
}

void Settings::SetShownReminders(const QStringList &keys)
{
    // The list is stored as a QStringList value, the form ShownReminders reads back as a list.
    settings_->setValue(QStringLiteral("Reminders/Shown"), keys);
}

} // namespace tavlenor::store
