// What the reminders tell: at each look, today's and tomorrow's notices of the user's
// events and the holidays, and the candle reminder of the panel's place when it is due,
// each told once a day. The keys of what was told are remembered in the settings file as
// soon as the desktop shows it; a notice nobody could show is tried again at the next look.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavlenor::store
{
class DataStore;
class Settings;
} // namespace tavlenor::store

namespace tavlenor::remind
{
struct Notice;
struct UserEvent;
} // namespace tavlenor::remind

namespace tavlenor::ui
{

struct PanelPlace;
class Notifier;

class NoticeTeller : public QObject
{
    Q_OBJECT

public:
    // Over the program's database (its events) and its settings file (the options and the
    // keys already told).
    NoticeTeller(store::DataStore &store, store::Settings &settings, QObject *parent = nullptr);

    Notifier &Notices() { return *notifier_; }

    // Tells what is due at now at the place (none: no candle reminder). Returns the moment
    // of the candle reminder still to come, for the timer to wake at.
    std::optional<QDateTime> Look(const QDateTime &now, const std::optional<PanelPlace> &place);

private:
    std::vector<remind::UserEvent> Events() const;
    void Tell(const remind::Notice &notice);
    void Answered(const QStringList &keys, bool shown);

    store::DataStore &store_;
    store::Settings &settings_;
    Notifier *notifier_ = nullptr;
    QDate today_; // the day of the last look
    std::set<std::string> pending_; // keys sent and not yet answered
};

} // namespace tavlenor::ui
