// TfrmLuach, the main window: the header bar (mode, steps, the two date boxes, settings,
// print), the month grid, the day-details line, the day times and the day's events, and
// the status bar. The grid owns the current date; every change of it comes back here
// through its OnChange and refreshes everything else.
#pragma once

#include "store/data_store.h"
#include "store/file_paths.h"
#include "store/settings.h"
#include "ui/day_times.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QMenu;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QToolButton;

namespace tavlenor::ui
{

class ReminderCenter;
class THebCal;
class TfrmEventSet;
class TfrmSettings;
struct EventDay;

// The warning at start and the tooltip of the commands that would change the data, when
// the database can only be read.
extern const QString kReadOnlyText;

// The events list's text column: narrower than kMinEventWidth it cannot be read, so a
// stored width below it (0 from a run without the database) starts at the default, and
// no width below it is stored.
constexpr int kDefaultEventWidth = 180;
constexpr int kMinEventWidth = 40;
int UsableEventWidth(int stored);

// The place the day times start at: "ירושלים" when the list has it, else the list's first
// place; empty for an empty list.
QString StartPlaceName(const QStringList &places);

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
    TfrmSettings *SettingsWindow() const { return frmSettings; }
    // The day change, the reminders and the tray icon; none before the start-up.
    ReminderCenter *Reminders() const { return reminders_; }

    // What the panel and the header show, for tests and the refresh.
    QString DayDetails() const;
    QString HebDateText() const;
    QString SummerNote() const;
    QString MorningTime(int row) const;
    QString EveningTime(int row) const;
    // The place whose times the panel shows (empty when it shows none), and the note the
    // panel shows instead of times.
    QString PlaceName() const { return placeName_; }
    QString PlaceNote() const;

    // Replaces the file dialogs of the backup, restore and export commands.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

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
    void gridEventsContextMenu(const QPoint &pos);
    void gridEventsRowChange(const QModelIndex &current);
    void tblEventsRowChange(int row);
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

private:
    QWidget *BuildHeader();
    QWidget *BuildDayTimes();
    QWidget *BuildEvents();
    QWidget *BuildDataCommands(QWidget *parent);
    QString ChooseFile(const QString &title, bool save, const QString &filter);
    void BuildStatusBar();
    void ConfigureCalendar();
    void SetDayTimesNames();
    void FillPlaces();
    EventDay SelectedEventDay() const;
    bool RunEventWindow(
        TfrmEventSet &window, const EventDay &day, const std::function<void()> &startRow);
    void EventsChanged();
    void UpdateEventCommands();
    bool Writable() const;
    // True, with a note in the status bar, when the database can only be read.
    bool RefuseReadOnly();

    store::ProgramFiles files_;
    AboutConfirmation confirmAbout_;
    store::WarningFunction warn_;
    std::unique_ptr<store::Settings> FormStorage1;
    store::DataStore store_;

    THebCal *HebCalendar1 = nullptr;
    QWidget *pnlUp = nullptr;
    QPushButton *sSlider1 = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btn3 = nullptr;
    QPushButton *btn4 = nullptr;
    QPushButton *btnToday = nullptr;
    QLineEdit *edtHebDate = nullptr;
    QDateEdit *edtGregDate = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnPrint = nullptr;
    QLabel *pnlDayDetails = nullptr;
    QComboBox *cbbPlacess = nullptr;
    QPushButton *btnPlace = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QTableWidget *StringGrid2 = nullptr;
    QLabel *lblPlaceNote = nullptr;
    QTableView *gridEvents = nullptr;
    QMenu *pmEvents = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QToolButton *btnData = nullptr;
    QAction *mnuBackup = nullptr;
    QAction *mnuRestore = nullptr;
    QAction *mnuExport = nullptr;
    FileChooser chooseFile_;
    TfrmSettings *frmSettings = nullptr;
    ReminderCenter *reminders_ = nullptr;
    QPushButton *statusPanel0 = nullptr;
    QLabel *statusPanel1 = nullptr;

    // The place of the day times: none when its record cannot give times.
    std::optional<zmanim::TPlaceInfo> place_;
    std::optional<zmanim::SummerTimeDays> placeSummer_;
    QString placeName_; // the place of place_
    QString placeNote_; // why there are no times
    bool readOnly_ = false;
    int eventWidth_ = kDefaultEventWidth;
    bool settingGregBox_ = false; // the program, not the user, is writing the date box
    bool shownOnce_ = false;
};

} // namespace tavlenor::ui
