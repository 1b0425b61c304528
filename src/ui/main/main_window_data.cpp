// TfrmLuach's commands on the user's data as a whole: a backup copy of the database, the
// restore that merges a copy's events and places back, and the export to other calendars.
#include "engine/holidays.h"
#include "export/ics_export.h"
#include "store/backup.h"
#include "ui/grid/heb_cal.h"
#include "ui/guard.h"
#include "ui/main/main_window.h"
#include "ui/messages.h"
#include "ui/save_target.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <cerrno>

namespace tavlenor::ui
{
namespace
{

const QString kDatabaseFiles = QStringLiteral("קובצי נתונים (*.db);;כל הקבצים (*)");
const QString kCalendarFiles = QStringLiteral("קובצי יומן (*.ics);;כל הקבצים (*)");
const QString kListFiles = QStringLiteral("רשימות CSV (*.csv);;כל הקבצים (*)");

} // namespace

QWidget *TfrmLuach::BuildDataCommands(QWidget *parent)
{
    btnData = new QToolButton(parent);
    btnData->setText(QStringLiteral("נתונים"));
    btnData->setAccessibleName(QStringLiteral("פקודות הנתונים"));
    btnData->setPopupMode(QToolButton::InstantPopup);
    btnData->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(btnData);
    mnuBackup = menu->addAction(QStringLiteral("גיבוי…"));
    mnuRestore = menu->addAction(QStringLiteral("שחזור…"));
    menu->addSeparator();
    mnuExport = menu->addAction(QStringLiteral("ייצוא ליומן…"));
    btnData->setMenu(menu);
    connect(mnuBackup, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::mnuBackupClick));
    connect(mnuRestore, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::mnuRestoreClick));
    connect(mnuExport, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::mnuExportClick));
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this] {
        mnuBackup->setEnabled(store_.IsOpen());
        // The restore adds to the data; a read-only database cannot take it.
        mnuRestore->setEnabled(Writable());
        mnuRestore->setToolTip(readOnly_ ? kReadOnlyText : QString());
        mnuExport->setEnabled(store_.IsOpen());
    });
    return btnData;
}

QString TfrmLuach::ChooseFile(const QString &title, bool save, const QString &filter)
{
    if (chooseFile_)
        return chooseFile_(this, title, save);
    if (!save)
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    // A backup never replaces a file, and an export asks itself once its name has its
    // ending, so the dialog does not ask.
    return QFileDialog::getSaveFileName(
        this, title, QString(), filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

void TfrmLuach::mnuBackupClick()
{
    if (!store_.IsOpen())
        return;
    const QString target = ChooseFile(QStringLiteral("גיבוי הנתונים"), true, kDatabaseFiles);
    if (target.isEmpty())
        return;
    store::WriteBackup(store_.Con(), target);
    const store::BackupCounts counts = store::InspectBackup(target);
    statusBar()->showMessage(
        QStringLiteral("הגיבוי נשמר: %1 ארועים, %2 מקומות").arg(counts.events).arg(counts.places),
        10000);
}

void TfrmLuach::mnuRestoreClick()
{
    if (!store_.IsOpen() || RefuseReadOnly())
        return;
    const QString source = ChooseFile(QStringLiteral("שחזור מגיבוי"), false, kDatabaseFiles);
    if (source.isEmpty())
        return;
    if (store::SameFile(source, store_.FilePath())) {
        ShowWarning(QStringLiteral("הקובץ שנבחר הוא קובץ הנתונים הפתוח עכשיו."), this);
        return;
    }
    const store::BackupCounts counts = store::InspectBackup(source);
    if (!AskYesNo(QStringLiteral("בגיבוי %1 ארועים ו-%2 מקומות.\nלהוסיף לנתונים את אלה שאינם "
                                 "בהם עדיין?")
                      .arg(counts.events)
                      .arg(counts.places),
            this))
        return;
    const store::BackupCounts added = store::MergeBackup(store_.Con(), store_.FilePath(), source);
    // Every cursor over the two tables re-reads, so the grid, the day's list and the place
    // box show the added rows.
    store_.tblEvents.Refresh();
    store_.tblPlacess.Refresh();
    pnlEvents->Reread();
    pnlZmanim->FillPlaces();
    statusBar()->showMessage(QStringLiteral("השחזור הסתיים: נוספו %1 ארועים ו-%2 מקומות")
                                 .arg(added.events)
                                 .arg(added.places),
        10000);
}

void TfrmLuach::mnuImportListClick()
{
    if (!store_.IsOpen() || RefuseReadOnly())
        return;
    const QString source = ChooseFile(QStringLiteral("ייבוא רשימה"), false, kListFiles);
    if (!source.isEmpty())
        pnlEvents->ImportList(source);
}

void TfrmLuach::mnuExportClick()
{
    if (!store_.IsOpen())
        return;
    const QString target
        = SaveTarget(this, ChooseFile(QStringLiteral("ייצוא ליומן"), true, kCalendarFiles),
            QStringLiteral(".ics"), store_.FilePath());
    if (target.isEmpty())
        return;
    // Today and three years ahead: the user's events, the holidays, and candle lighting at
    // the place of the day-times panel when it has times.
    const QDate today = QDate::currentDate();
    const QDate last = today.addYears(3);
    ics::ExportRequest request;
    request.schedule = HolidaySchedule(); // the festival days the grid shows
    request.from = {today.year(), today.month(), today.day()};
    request.to = {last.year(), last.month(), last.day()};
    request.stampSeconds = QDateTime::currentSecsSinceEpoch();
    if (const auto &place = pnlZmanim->Place())
        request.candles = ics::CandlePlace{*place, pnlZmanim->PlaceSummer()};
    const std::string text = ics::ExportCalendar(request, ics::ReadUserEvents(store_.Con()));
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    SaveWhole(target,
        [&bytes](QIODevice &out) { return out.write(bytes) == static_cast<qint64>(bytes.size()); });
    statusBar()->showMessage(QStringLiteral("היומן נשמר בקובץ %1").arg(Ltr(target)), 10000);
}

} // namespace tavlenor::ui
