// TfrmLuach, the main window: the place where the header bar, the month grid, the
// day-details line, the day-times panel, the events panel and the status bar meet. The grid
// owns the current date; every change of it comes back here through its OnChange and
// refreshes everything else. The handlers keep the names the calendar's users know them by
// (btn1Click, N1Click, ...); most of them hand the work to the panel that does it.
#pragma once

#include "store/data_store.h"
#include "store/file_paths.h"
#include "store/settings.h"
#include "ui/main/day_times_panel.h"
#include "ui/main/events_panel.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;

namespace tavlenor::ui
{

class HeaderBar;
class NoticeTeller;
class THebCal;
class TfrmSettings;
class TrayKeeper;
class Waker;
struct PanelPlace;

// The warning at start and the tooltip of the commands that would change the data, when
// the database can only be read.
extern const QString kReadOnlyText;

class TfrmLuach : public QMainWindow
{
    Q_OBJECT

public:
    // Asks the user to confirm the About window; true goes on.
    using AboutConfirmation = std::function<bool(QWidget *parent)>;
    // Asks for a file to write (save) or to read; the empty text when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &title, bool save)>;

    // The window over the program's two files; warn receives the database's warnings
    // (empty: the store's installed warning function, store::Warn).
    TfrmLuach(store::ProgramFiles files, store::WarningFunction warn = {},
        AboutConfirmation confirmAbout = {});
    ~TfrmLuach() override;

    // The start-up sequence. False when the About window was not confirmed: the program
    // then ends without showing this window.
    bool FormCreate();

    THebCal *Calendar() const { return HebCalendar1; }
    store::DataStore &Store() { return store_; }
    bool DatabaseOpen() const { return store_.IsOpen(); }
    // The database opened but cannot be written: the changing commands are off.
    bool DatabaseReadOnly() const { return readOnly_; }

    // Loads a place of the places table into the current place.
    void SetPlace(const QString &PlaceName);
    // Recomputes the day-times panel for the selected date.
    void ShowZmanim();

    // Applies the stored fonts and colours and the both-dates choice to the grid.
    void SetCalender();
    // Keeps the festival days of the stored choice at the panel's place (Israel's or the
    // diaspora's) in every holiday text, and says so in the status bar.
    void ApplySchedule();
    // The display settings window, built at its first use and kept from then on (hidden
    // between uses, it keeps its controls' state); none without the database.
    TfrmSettings *SettingsWindow();
    // The waking (the day change, the timer, the wake from sleep), what the reminders
    // tell, and the tray icon; none before the start-up.
    Waker *Waking() const { return waker_; }
    NoticeTeller *Teller() const { return teller_; }
    TrayKeeper *Tray() const { return tray_; }
    // Shows the window and raises it: from the tray, or from under other windows.
    void BringUp();

    // What the panel and the header show, for tests and the refresh.
    QString DayDetails() const;
    QString HebDateText() const;
    QString SummerNote() const;
    QString ScheduleNote() const;
    QString MorningTime(int row) const { return pnlZmanim->MorningTime(row); }
    QString EveningTime(int row) const { return pnlZmanim->EveningTime(row); }
    // The place whose times the panel shows (empty when it shows none), and the note the
    // panel shows instead of times.
    QString PlaceName() const { return pnlZmanim->PlaceName(); }
    QString PlaceNote() const { return pnlZmanim->PlaceNote(); }

    // Replaces the file dialogs of the backup, restore and export commands.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow();
    void FormClose();
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();
    void btnTodayClick();
    void sSlider1SliderChange();
    void btnHebClick();
    void edtGregDateChange();
    void edtHebDateExit();
    void HebCalendar1Change();
    void HebCalendar1DblClick();
    void cbbPlacessCloseUp();
    void rb1Click();
    void mxStatusBar1Panels0Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void btnPlaceClick();
    void btnSettingsClick();
    void btnPrintClick();
    void mnuBackupClick();
    void mnuRestoreClick();
    void mnuExportClick();
    void mnuImportListClick();

private:
    void ConnectHandlers();
    // When the chosen place is no longer in the list, the panel, the reminders and the
    // tray move to the starting place at once.
    void LeaveGonePlace();
    QWidget *BuildDataCommands(QWidget *parent);
    QString ChooseFile(const QString &title, bool save, const QString &filter);
    void BuildStatusBar();
    void ConfigureCalendar();
    EventDay SelectedEventDay() const;
    bool Writable() const;
    // True, with a note in the status bar, when the database can only be read.
    bool RefuseReadOnly();

    // The reminders' pieces and how the window follows them (main_window_reminders.cpp).
    void BuildReminders();
    void StartReminders();
    void RecheckReminders();
    void FollowDay(const QDate &today);
    void LookAtClock(const QDateTime &now);
    std::optional<PanelPlace> ReminderPlace() const;
    // The close: when the tray keeps the program, the close is refused, the window hidden,
    // and true.
    bool KeepInTray(QCloseEvent &close);
    void QuitFromTray();

    store::ProgramFiles files_;
    AboutConfirmation confirmAbout_;
    store::WarningFunction warn_;
    std::unique_ptr<store::Settings> FormStorage1;
    store::DataStore store_;

    HeaderBar *pnlUp = nullptr;
    THebCal *HebCalendar1 = nullptr;
    QLabel *pnlDayDetails = nullptr;
    DayTimesPanel *pnlZmanim = nullptr;
    EventsPanel *pnlEvents = nullptr;
    QToolButton *btnData = nullptr;
    QAction *mnuBackup = nullptr;
    QAction *mnuRestore = nullptr;
    QAction *mnuExport = nullptr;
    FileChooser chooseFile_;
    TfrmSettings *frmSettings = nullptr;
    Waker *waker_ = nullptr;
    NoticeTeller *teller_ = nullptr;
    TrayKeeper *tray_ = nullptr;
    QPushButton *statusPanel0 = nullptr;
    QLabel *statusPanel1 = nullptr;
    QLabel *statusSchedule = nullptr; // names the diaspora's schedule when it is in force

    bool readOnly_ = false;
    bool shownOnce_ = false;
};

} // namespace tavlenor::ui
