#include "ui/main/events_panel.h"

#include "store/event_import.h"
#include "store/row_filter.h"
#include "ui/events/event_set.h"
#include "ui/events/list_import.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tavlenor::ui
{

int UsableEventWidth(int stored)
{
    return stored < kMinEventWidth ? kDefaultEventWidth : stored;
}

EventsPanel::EventsPanel(
    store::DataStore &store, std::function<EventDay()> selectedDay, QWidget *parent)
    : QGroupBox(QStringLiteral(" ארועים "), parent)
    , store_(store)
    , selectedDay_(std::move(selectedDay))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 4, 6, 4);
    gridEvents = new QTableView(this);
    gridEvents->setAccessibleName(QStringLiteral("ארועי היום"));
    gridEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEvents->verticalHeader()->hide();
    QFont titles = gridEvents->horizontalHeader()->font();
    titles.setBold(true);
    gridEvents->horizontalHeader()->setFont(titles);
    gridEvents->horizontalHeader()->setSectionsMovable(false);
    box->addWidget(gridEvents);

    // The menu of the list, also reached by keys: the menu key, Insert, Enter, Delete.
    pmEvents = new QMenu(gridEvents);
    N1 = pmEvents->addAction(QStringLiteral("הוסף"));
    N2 = pmEvents->addAction(QStringLiteral("ערוך"));
    N3 = pmEvents->addAction(QStringLiteral("מחק"));
    pmEvents->addSeparator();
    N4 = pmEvents->addAction(QStringLiteral("ייבוא רשימה…"));
    N1->setShortcut(QKeySequence(Qt::Key_Insert));
    N2->setShortcut(QKeySequence(Qt::Key_Return));
    N3->setShortcut(QKeySequence(QKeySequence::Delete));
    for (QAction *action : {N1, N2, N3}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        gridEvents->addAction(action);
    }
    pmEvents->setToolTipsVisible(true); // a disabled command says why
    gridEvents->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridEvents, &QWidget::customContextMenuRequested, this,
        GuardedSlot(this, &EventsPanel::gridEventsContextMenu));
    connect(
        pmEvents, &QMenu::aboutToShow, this, GuardedSlot(this, &EventsPanel::UpdateEventCommands));
    connect(N1, &QAction::triggered, this, &EventsPanel::AddRequested);
    connect(N2, &QAction::triggered, this, &EventsPanel::EditRequested);
    connect(N3, &QAction::triggered, this, &EventsPanel::DeleteRequested);
    connect(N4, &QAction::triggered, this, &EventsPanel::ImportRequested);
    connect(gridEvents, &QAbstractItemView::doubleClicked, this, &EventsPanel::EditRequested);
}

void EventsPanel::AddUnderList(QWidget *widget)
{
    static_cast<QVBoxLayout *>(layout())->addWidget(widget, 0, Qt::AlignLeading);
}

void EventsPanel::Bind(int eventWidth)
{
    eventWidth_ = eventWidth;
    if (store_.IsOpen()) {
        store::DataTable &events = store_.tblEvents;
        events.SetColumnTitle(QStringLiteral("Day"), QStringLiteral("יום"));
        events.SetColumnTitle(QStringLiteral("Month"), QStringLiteral("חודש"));
        events.SetColumnTitle(QStringLiteral("Year"), QStringLiteral("שנה"));
        events.SetColumnTitle(QStringLiteral("Event"), QStringLiteral("ארוע"));
        gridEvents->setModel(&events);
        // The kind is chosen in the event window; the list shows the texts. The hidden
        // column still has a Hebrew name for screen readers.
        if (const int kind = events.ColumnIndex(QStringLiteral("Kind")); kind >= 0) {
            events.SetColumnTitle(QStringLiteral("Kind"), QStringLiteral("סוג"));
            gridEvents->setColumnHidden(kind, true);
        }
        // The list's current row and the cursor's follow each other.
        connect(gridEvents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            GuardedSlot(this, &EventsPanel::gridEventsRowChange));
        connect(&events, &store::DataTable::CurrentRowChanged, this,
            GuardedSlot(this, &EventsPanel::tblEventsRowChange));
    } else {
        gridEvents->setEnabled(false);
        gridEvents->setToolTip(QStringLiteral("מאגר הנתונים אינו זמין"));
    }
    // Each column at least as wide as its bold title ("יום" is wider than the 25 pixels a
    // day's letters need), so that no title is cut at any size of the window.
    const QHeaderView *titles = gridEvents->horizontalHeader();
    const int widths[] = {25, 50, 45, eventWidth_};
    for (int column = 0; column < 4; ++column)
        gridEvents->setColumnWidth(column,
            std::max(widths[column], gridEvents->model() ? titles->sectionSizeHint(column) : 0));
}

void EventsPanel::SetReadOnly(const QString &why)
{
    readOnlyWhy_ = why;
    UpdateEventCommands();
}

int EventsPanel::EventWidth() const
{
    // Without the database the list has no columns: the width read at start stays.
    const int width = gridEvents->model() ? gridEvents->columnWidth(3) : eventWidth_;
    return std::max(kMinEventWidth, width);
}

void EventsPanel::ShowDay(const EventDay &day)
{
    if (!store_.IsOpen())
        return;
    store_.tblEvents.SetFilter(store::EventsOnDate({day.hYear, day.hMonth, day.hDay}));
    gridEvents->viewport()->update();
}

void EventsPanel::Reread()
{
    // The grid counts in its own cursor: it sees the change once that cursor re-reads.
    store_.tblEventsCal.Refresh();
    emit EventsChanged();
    gridEvents->viewport()->update();
    UpdateEventCommands();
}

void EventsPanel::UpdateEventCommands()
{
    const bool writable = Writable();
    const bool any = writable && store_.tblEvents.rowCount() > 0;
    N1->setEnabled(writable);
    N2->setEnabled(any);
    N3->setEnabled(any);
    N4->setEnabled(writable);
    for (QAction *action : {N1, N2, N3, N4})
        action->setToolTip(readOnlyWhy_);
}

void EventsPanel::gridEventsContextMenu(const QPoint &pos)
{
    UpdateEventCommands();
    pmEvents->popup(gridEvents->viewport()->mapToGlobal(pos));
}

void EventsPanel::gridEventsRowChange(const QModelIndex &current)
{
    // Only the user's moves: a row that leaves while being written (a refused post cancels
    // it) moves the view, and must not post it again.
    if (store_.tblEvents.State() == store::TableState::Browse && current.isValid()
        && current.row() != store_.tblEvents.RecNo())
        store_.tblEvents.SetRecNo(current.row());
}

void EventsPanel::tblEventsRowChange(int row)
{
    if (row < 0 || gridEvents->model() == nullptr || row == gridEvents->currentIndex().row())
        return;
    const QModelIndex index = gridEvents->model()->index(row, 0);
    gridEvents->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void EventsPanel::SelectCurrentRow()
{
    const QModelIndex current = gridEvents->currentIndex();
    if (current.isValid())
        store_.tblEvents.SetRecNo(current.row());
}

bool EventsPanel::RunEventWindow(TfrmEventSet &dialog, const std::function<void()> &startRow)
{
    store::DataTable &events = store_.tblEvents;
    const bool kinds = events.ColumnIndex(QStringLiteral("Kind")) >= 0;
    dialog.SetAnniversaryKinds(kinds);
    // Confirming writes the row while the window is still open: a row the database refuses
    // is reported and dropped, and the window stays with what the user typed, so that OK
    // tries again (the row is started anew) and Cancel leaves.
    dialog.SetCommit([&] {
        if (events.State() == store::TableState::Browse)
            startRow();
        events.SetField(QStringLiteral("Event"), dialog.EventText());
        // Only a yearly event goes without its year; the others keep the year of the date
        // the window is for. A birthday or yahrzeit given by its Gregorian day is kept on
        // the Hebrew date the window showed.
        const EventKind kind = dialog.Kind();
        const EventDay kept = dialog.Day();
        events.SetField(QStringLiteral("Day"), kept.hebday);
        events.SetField(QStringLiteral("Month"), kept.hebmonth);
        events.SetField(
            QStringLiteral("Year"), kind == EventKind::Yearly ? QString() : kept.hebyear);
        if (kinds)
            events.SetField(QStringLiteral("Kind"), static_cast<int>(kind));
        events.Post();
    });
    startRow();
    if (dialog.exec() != QDialog::Accepted) {
        events.Cancel();
        return false;
    }
    Reread();
    return true;
}

void EventsPanel::AddEvent()
{
    store::DataTable &events = store_.tblEvents;
    const EventDay day = selectedDay_();
    // The windows this panel opens belong to the main window.
    TfrmEventSet dialog(events, day, window());
    dialog.SetTitle(QStringLiteral("הוספת ארוע"));
    dialog.SetKind(EventKind::OneTime);
    RunEventWindow(dialog, [&] {
        events.Append();
        events.SetField(QStringLiteral("Day"), day.hebday);
        events.SetField(QStringLiteral("Month"), day.hebmonth);
        events.SetField(QStringLiteral("Year"), QString());
    });
}

void EventsPanel::EditEvent()
{
    store::DataTable &events = store_.tblEvents;
    SelectCurrentRow();
    if (events.RecNo() < 0)
        return;
    std::vector<QVariant> values;
    for (const store::ColumnDef &column : events.Def().columns)
        values.push_back(events.Field(column.name));
    const StoredEvent stored = store::StoredEventOf(events.Def(), values);
    const EventDay day = EventDayToEdit(stored,
        {events.Field(QStringLiteral("Day")).toString(),
            events.Field(QStringLiteral("Month")).toString(),
            events.Field(QStringLiteral("Year")).toString()},
        selectedDay_());
    TfrmEventSet dialog(events, day, window());
    dialog.SetKind(stored.kind);
    // A refused post leaves the cursor on the same row, so that OK edits it again.
    RunEventWindow(dialog, [&] { events.Edit(); });
}

bool EventsPanel::DeleteEvent()
{
    SelectCurrentRow();
    if (!AskYesNo(QStringLiteral("הנך עומד למחוק את הארוע, האם להמשיך?"), window()))
        return false;
    store_.tblEvents.Delete();
    Reread();
    return true;
}

void EventsPanel::ImportList(const QString &path)
{
    if (!Writable())
        return;
    // Far beyond any family's list, small enough to read whole.
    constexpr qint64 kLargestList = 16 * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowWarning(QStringLiteral("לא ניתן לקרוא את הקובץ %1.").arg(Ltr(path)), window(),
            file.errorString());
        return;
    }
    if (file.size() > kLargestList) {
        ShowWarning(QStringLiteral("הקובץ %1 גדול מ-16 MB; זו אינה רשימת ארועים.").arg(Ltr(path)),
            window());
        return;
    }
    const QByteArray bytes = file.readAll();
    const EventList list = ReadEventList(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!list.utf8) {
        ShowWarning(QStringLiteral("הקובץ %1 אינו טקסט UTF-8; לא נוסף ממנו דבר.\n"
                                   "שמרו אותו כ-CSV UTF-8 ונסו שוב.")
                        .arg(Ltr(path)),
            window());
        return;
    }
    if (!store::KeepsEventKinds(store_.Con())) {
        ShowWarning(QStringLiteral("מאגר הנתונים אינו שומר את סוג הארוע; לא ניתן להוסיף אליו "
                                   "רשימה."),
            window());
        return;
    }
    const QDate today = QDate::currentDate();
    TfrmListImport preview(
        ListPreview(list, {today.year(), today.month(), today.day()}),
        [&] { return store::AddListedEvents(store_.Con(), list.rows, false); }, window());
    preview.exec();
    if (!preview.Added())
        return;
    // The day's list and the grid's counts read the added rows.
    store_.tblEvents.Refresh();
    Reread();
}

} // namespace tavlenor::ui
