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

class THebCal;
class TfrmEventSet;
class TfrmSettings;
struct EventDay;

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

    // Loads a place of the places table into the current place.
    void SetPlace(const QString &PlaceName);
    // Recomputes the day-times panel for the selected date.
    void ShowZmanim();

    // Applies the stored fonts and colours and the both-dates choice to the grid.
    void SetCalender();
    TfrmSettings *SettingsWindow() const { return frmSettings; }

    // What the panel and the header show, for tests and the refresh.
    QString DayDetails() const;
    QString HebDateText() const;
    QString SummerNote() const;
    QString MorningTime(int row) const;
    QString EveningTime(int row) const;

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
    bool RunEventWindow(TfrmEventSet &window, const EventDay &day);
    void EventsChanged();
    void UpdateEventCommands();

    store::ProgramFiles files_;
    AboutConfirmation confirmAbout_;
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
    QPushButton *statusPanel0 = nullptr;
    QLabel *statusPanel1 = nullptr;

    // The place of the day times: none when its record cannot give times.
    std::optional<zmanim::TPlaceInfo> place_;
    std::optional<zmanim::SummerTimeDays> placeSummer_;
    bool settingGregBox_ = false; // the program, not the user, is writing the date box
    bool shownOnce_ = false;
};

} // namespace tavlenor::ui
