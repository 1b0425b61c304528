// The events panel of the main window (" ארועים "): the list of the selected day's events
// with its menu (add, edit, delete, also by the menu key, Insert, Enter and Delete) and
// the event window those commands open. The list is a view of the store's events cursor,
// filtered to the day; the grid counts events in a second cursor, which re-reads after
// each change.
#pragma once

#include "store/data_store.h"
#include "ui/events/event_day.h"

#include <QGroupBox>
#include <functional>

class QAction;
class QMenu;
class QTableView;

namespace tavlenor::ui
{

class TfrmEventSet;

// The events list's text column: narrower than kMinEventWidth it cannot be read, so a
// stored width below it (0 from a run without the database) starts at the default, and
// no width below it is stored.
constexpr int kDefaultEventWidth = 180;
constexpr int kMinEventWidth = 40;
int UsableEventWidth(int stored);

class EventsPanel : public QGroupBox
{
    Q_OBJECT

public:
    // The panel over the events of the store; selectedDay tells the grid's selected day.
    EventsPanel(
        store::DataStore &store, std::function<EventDay()> selectedDay, QWidget *parent = nullptr);

    // Puts a widget under the list, at its leading edge.
    void AddUnderList(QWidget *widget);

    // Shows the store's events (once it is open) with the text column's width, or an
    // unavailable list when the database did not open.
    void Bind(int eventWidth);
    // With a reason (the database can only be read), the commands that change events are
    // off and say why; with the empty text they are on.
    void SetReadOnly(const QString &why);
    // The width of the text column to keep for the next run.
    int EventWidth() const;

    // Shows the events of the day.
    void ShowDay(const EventDay &day);
    // After events changed: the grid's cursor re-reads, the list repaints, the commands
    // follow, and EventsChanged tells the grid to repaint.
    void Reread();
    // Turns the menu's commands on and off for the rows there are.
    void UpdateEventCommands();

    // The three commands, on the selected day (add) or the list's current row.
    void AddEvent();
    void EditEvent();
    // Deletes the current row after asking; false when the user said no.
    bool DeleteEvent();
    // Reads the list of events in the file, shows its preview and adds its good rows when
    // the user says so. A file that cannot be read, or is not UTF-8, is told of once.
    void ImportList(const QString &path);

signals:
    void AddRequested();
    void EditRequested();
    void DeleteRequested();
    void ImportRequested();
    void EventsChanged();

private:
    void gridEventsContextMenu(const QPoint &pos);
    void gridEventsRowChange(const QModelIndex &current);
    void tblEventsRowChange(int row);
    bool Writable() const { return store_.IsOpen() && readOnlyWhy_.isEmpty(); }
    void SelectCurrentRow();
    bool RunEventWindow(TfrmEventSet &dialog, const std::function<void()> &startRow);

    store::DataStore &store_;
    std::function<EventDay()> selectedDay_;
    QTableView *gridEvents = nullptr;
    QMenu *pmEvents = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr; // "ייבוא רשימה…"
    QString readOnlyWhy_;
    int eventWidth_ = kDefaultEventWidth;
};

} // namespace tavlenor::ui
