#include "ui/reminders/notice_teller.h"

#include "engine/anniversary.h"
#include "export/ics_export.h"
#include "store/data_store.h"
#include "store/settings.h"
#include "store/store_error.h"
#include "ui/reminders/notifier.h"
#include "ui/reminders/reminder_logic.h"

#include <algorithm>

namespace tavlenor::ui
{

NoticeTeller::NoticeTeller(store::DataStore &store, store::Settings &settings, QObject *parent)
    : QObject(parent)
    , store_(store)
    , settings_(settings)
    , notifier_(new Notifier(this))
{
    connect(notifier_, &Notifier::Answered, this, &NoticeTeller::Answered);
}

std::optional<QDateTime> NoticeTeller::Look(
    const QDateTime &now, const std::optional<PanelPlace> &place)
{
    today_ = now.date();
    // Today's and tomorrow's reminders not yet shown today, nor on their way.
    std::set<std::string> shown = ShownOn(settings_.ShownReminders(), today_);
    shown.insert(pending_.begin(), pending_.end());
    if (settings_.EventReminders()) {
        for (const remind::Notice &notice : remind::NoticesOf(
                 remind::NotShown(remind::RemindersOf(CivilOf(today_), Events()), shown)))
            Tell(notice);
    }

    // Candle lighting: told its minutes ahead; late, but before the lighting, when the
    // program starts in between.
    if (!settings_.CandleReminder() || !place)
        return std::nullopt;
    const auto candles
        = CandleReminderOn(now, *place, settings_.CandleMinutes(), settings_.SabbathEnd());
    if (!candles)
        return std::nullopt;
    const bool told = std::any_of(candles->notice.keys.begin(), candles->notice.keys.end(),
        [&](const std::string &k) { return shown.contains(k); });
    if (told || now >= candles->lighting)
        return std::nullopt;
    if (now < candles->due)
        return candles->due;
    Tell(candles->notice);
    return std::nullopt;
}

std::vector<remind::UserEvent> NoticeTeller::Events() const
{
    std::vector<remind::UserEvent> events;
    if (!store_.IsOpen())
        return events;
    try {
        for (const ics::UserEvent &row : ics::ReadUserEvents(store_.Con())) {
            const EventKind kind = EventKindOf(row.kind, row.year.empty());
            events.push_back({ReadStoredEvent(kind, row.day, row.month, row.year), row.text});
        }
    } catch (const store::StoreError &) {
        // A database that cannot be read now tells nothing; the window reports its faults.
        events.clear();
    }
    return events;
}

void NoticeTeller::Tell(const remind::Notice &notice)
{
    QStringList keys;
    for (const std::string &key : notice.keys) {
        keys << QString::fromStdString(key);
        pending_.insert(key);
    }
    notifier_->Notify(
        QString::fromStdU16String(notice.title), QString::fromStdU16String(notice.body), keys);
}

void NoticeTeller::Answered(const QStringList &keys, bool shown)
{
    std::vector<std::string> told;
    for (const QString &key : keys) {
        pending_.erase(key.toStdString());
        told.push_back(key.toStdString());
    }
    if (!shown)
        return; // nowhere to show it: the next look tries again
    // Remembered at once, so that a restart today does not tell it again.
    settings_.SetShownReminders(WithShown(settings_.ShownReminders(), today_, told));
    settings_.Sync();
}

} // namespace tavlenor::ui
