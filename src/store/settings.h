// The settings file: an ini file named after the executable, one section per window
// class. Like any ini file it is read key by key: a missing or unreadable file, a missing
// key or a key whose value cannot be read gives that key's default, and the keys that
// can be read are used even when other lines of the file are damaged.
#pragma once

#include "zmanim/sabbath_end.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace tavlenor
{
enum class ScheduleChoice : std::uint8_t; // engine/holidays.h
} // namespace tavlenor

namespace tavlenor::store
{

inline constexpr char16_t kDefaultSkinName[] = u"הערות עץ (internal)";
inline constexpr int kDefaultEventWidth = 180;
inline constexpr int kDefaultCandleMinutes = 30;
inline constexpr int kMaxCandleMinutes = 240;

// Where and how the main window stood when it closed.
struct WindowPlacement {
    enum class ShowState { Normal, Minimized, Maximized };
    ShowState state = ShowState::Normal;
    QRect normalRect; // the window's rectangle when neither minimized nor maximized
    int pixelsPerInch = 96; // of the screen at saving
};

class Settings
{
public:
    explicit Settings(const QString &filePath);
    // Writes what is pending; when the file cannot be written, the store's warning
    // function hears it (once a run for each file).
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    QString FilePath() const;
    // Writes pending changes; false when the file cannot be written.
    bool Sync();

    // Section "TfrmLuach".
    QString SkinName() const; // "SkinName", default kDefaultSkinName
    void SetSkinName(const QString &name);
    int EventWidth() const; // "EventWidth" in pixels, default 180; never negative
    void SetEventWidth(int pixels);
    // "ShowCmd" (1 normal, 2 minimized, 3 maximized), "NormPos" (left,top,right,bottom)
    // and "PixelsPerInch"; none when no usable placement is stored.
    std::optional<WindowPlacement> MainPlacement() const;
    void SetMainPlacement(const WindowPlacement &placement);

    // Section "TfrmSettings".
    // "Hebrew": 1 on, 0 off; -1 when missing or unreadable, which counts as on.
    int Hebrew() const;
    bool BothDates() const { return Hebrew() != 0; }
    void SetHebrew(bool on);
    // "chkView_Checked": "True" or "False"; none when missing or unreadable.
    std::optional<bool> ViewChecked() const;
    void SetViewChecked(bool checked);
    // "NationalDays": 1 when the holiday texts include Israel's national days; off when
    // missing or unreadable.
    bool NationalDays() const;
    void SetNationalDays(bool on);
    // "Schedule": whose festival days the calendar keeps: 0 by the place, 1 Israel's, 2 the
    // diaspora's; by the place when missing or unreadable.
    tavlenor::ScheduleChoice Schedule() const;
    void SetSchedule(tavlenor::ScheduleChoice choice);
    // "SabbathEnd" and "SabbathEndMinutes": when the Sabbath and the festivals end, 0 the
    // sun 8.5 degrees below the horizon, 1 Rabbeinu Tam, 2 the minutes after sunset
    // (1..180); the sun's 8.5 degrees when missing or unreadable, 42 minutes when the
    // minutes are.
    zmanim::SabbathEnd SabbathEnd() const;
    void SetSabbathEnd(const zmanim::SabbathEnd &end);

    // Section "Reminders".
    // "Events": 0 when the user's events and the holidays are not told; on when missing
    // or unreadable.
    bool EventReminders() const;
    void SetEventReminders(bool on);
    // "Candles": 1 when a notice comes before candle lighting; off when missing.
    bool CandleReminder() const;
    void SetCandleReminder(bool on);
    // "CandleMinutes": how long before candle lighting, 1..kMaxCandleMinutes; 30 when
    // missing or out of range.
    int CandleMinutes() const;
    void SetCandleMinutes(int minutes);
    // "StayInTray": 1 when closing the window keeps the program in the tray; off when missing.
    bool StayInTray() const;
    void SetStayInTray(bool on);
    // "Shown": the keys of the reminders already shown (the caller keeps only today's).
    QStringList ShownReminders() const;
    void SetShownReminders(const QStringList &keys);

private:
    QString Text(const QString &key) const;
    std::optional<int> Integer(const QString &key) const;
    void Write(const QString &key, const QString &value);

    std::unique_ptr<QSettings> settings_;
};

} // namespace tavlenor::store
