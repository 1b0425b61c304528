// TfrmLuach's commands on the user's data as a whole: a backup copy of the database, and
// the restore that merges a copy's events and places back.
#include "store/backup.h"
#include "ui/guard.h"
#include "ui/heb_cal.h"
#include "ui/main_window.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

namespace tavlenor::ui
{
namespace
{

// The filter for both file dialogs: database files first, then all files. The ";;" separates the
// two filters in Qt's syntax.
const QString kDatabaseFiles = QStringLiteral("קובצי נתונים (*.db);;כל הקבצים (*)");

} // namespace

// The button's menu opens on any click, and each action runs through Guarded. The enabled state of
// both actions is set again in aboutToShow. The menu therefore reflects whether the store is open
// when it is opened, not when it was built.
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
    btnData->setMenu(menu);
    connect(mnuBackup, &QAction::triggered, this,
        [this] { Guarded(this, [this] { mnuBackupClick(); }); });
    connect(mnuRestore, &QAction::triggered, this,
        [this] { Guarded(this, [this] { mnuRestoreClick(); }); });
    connect(menu, &QMenu::aboutToShow, this, [this] {
        mnuBackup->setEnabled(store_.IsOpen());
        mnuRestore->setEnabled(store_.IsOpen());
    });
    return btnData;
}

// A chooser set by SetFileChooser replaces both Qt dialogs. Both paths give empty text on cancel.
// The save dialog is told not to ask about overwriting an existing file.
QString TfrmLuach::ChooseFile(const QString &title, bool save)
{
    if (chooseFile_)
        return chooseFile_(this, title, save);
    return save ? QFileDialog::getSaveFileName(
               this, title, QString(), kDatabaseFiles, nullptr, QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getOpenFileName(this, title, QString(), kDatabaseFiles);
}

// Does nothing when the store is closed or the choice is cancelled.
void TfrmLuach::mnuBackupClick()
{
    if (!store_.IsOpen())
        return;
    const QString target = ChooseFile(QStringLiteral("גיבוי הנתונים"), true);
    if (target.isEmpty())
        return;
    store::WriteBackup(store_.Con(), target);
    // The counts come from reading the written file back, not from the live tables, and are shown
    // for 10,000 ms.
    const store::BackupCounts counts = store::InspectBackup(target);
    statusBar()->showMessage(
        QStringLiteral("הגיבוי נשמר: %1 ארועים, %2 מקומות").arg(counts.events).arg(counts.places),
        10000);
}

void TfrmLuach::mnuRestoreClick()
{
    if (!store_.IsOpen())
        return;
    const QString source = ChooseFile(QStringLiteral("שחזור מגיבוי"), false);
    if (source.isEmpty())
        return;
    // SameFile, not a text comparison of the two paths, decides whether the chosen file is the
    // open database. Merging the open file into itself is refused before anything is read.
    if (store::SameFile(source, store_.FilePath())) {
        ShowWarning(QStringLiteral("הקובץ שנבחר הוא קובץ הנתונים הפתוח עכשיו."), this);
        return;
    }
    // The backup's counts are shown before anything changes; answering No leaves the data
    // untouched.
    const store::BackupCounts counts = store::InspectBackup(source);
    if (!AskYesNo(QStringLiteral("בגיבוי %1 ארועים ו-%2 מקומות.\nלהוסיף לנתונים את אלה שאינם "
                                 "בהם עדיין?")
                      .arg(counts.events)
                      .arg(counts.places),
            this))
        return;
    // added holds MergeBackup's own counts, which the final message reports. These can differ from
    // the backup's counts shown in the question.
    const store::BackupCounts added = store::MergeBackup(store_.Con(), store_.FilePath(), source);
    // Every cursor over the two tables re-reads, so the grid, the day's list and the place
    // box show the added rows.
    store_.tblEvents.Refresh();
    store_.tblPlacess.Refresh();
    // EventsChanged updates the event views, and FillPlaces refills the place box with any places
    // the merge added.
    EventsChanged();
    FillPlaces();
    statusBar()->showMessage(QStringLiteral("השחזור הסתיים: נוספו %1 ארועים ו-%2 מקומות")
                                 .arg(added.events)
                                 .arg(added.places),
        10000);
}

} // namespace tavlenor::ui
