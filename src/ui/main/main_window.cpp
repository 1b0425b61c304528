#include "ui/main/main_window.h"

#include "engine/anniversary.h"
#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/holidays.h"
#include "engine/national_days.h"
#include "engine/typed_text.h"
#include "export/ics_export.h"
#include "print/anniversary_list.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/colors.h"
#include "store/warning.h"
#include "ui/grid/heb_cal.h"
#include "ui/guard.h"
#include "ui/main/font_config.h"
#include "ui/main/header_bar.h"
#include "ui/main/pixel_font.h"
#include "ui/main/window_placement.h"
#include "ui/messages.h"
#include "ui/places/place_windows.h"
#include "ui/print/print_preview.h"
#include "ui/settings/about_box.h"
#include "ui/settings/skins.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tavlenor::ui
{
namespace
{

bool ConfirmAboutBox(QWidget *parent)
{
    TAboutBox about(parent);
    return about.exec() == QDialog::Accepted;
}

const QString kSummerNote = QStringLiteral("הזמנים לפי שעון קיץ");
const QString kNoDatabase = QStringLiteral("מאגר הנתונים אינו זמין");

} // namespace

const QString kReadOnlyText = QStringLiteral("הנתונים פתוחים לקריאה בלבד: שינויים לא יישמרו.");

TfrmLuach::TfrmLuach(
    store::ProgramFiles files, store::WarningFunction warn, AboutConfirmation confirmAbout)
    : files_(std::move(files))
    , confirmAbout_(confirmAbout ? std::move(confirmAbout) : ConfirmAboutBox)
    , warn_(warn ? warn : store::WarningFunction(&store::Warn))
    , store_(std::move(warn))
{
    // The settings file and the skin come first: a skin applied before the widgets exist
    // styles each of them once, instead of restyling the finished window.
    FormStorage1 = std::make_unique<store::Settings>(files_.settings);
    ApplySkin(FormStorage1->SkinName());
    AwaitFontConfig(); // read on a thread of its own since the program started

    setWindowTitle(kProgramTitle);
    setWindowIcon(QIcon(QStringLiteral(":/tavlenor/logo.svg")));
    setLayoutDirection(Qt::RightToLeft);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlUp = new HeaderBar(central);
    layout->addWidget(pnlUp);

    HebCalendar1 = new THebCal(central);
    ConfigureCalendar();
    layout->addWidget(HebCalendar1, 1);

    pnlDayDetails = new QLabel(central);
    pnlDayDetails->setObjectName(QStringLiteral("pnlDayDetails"));
    pnlDayDetails->setFixedHeight(34);
    pnlDayDetails->setAlignment(Qt::AlignCenter);
    pnlDayDetails->setFont(ArialPixels(13, true));
    pnlDayDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The line keeps its own light background and dark text under every skin.
    pnlDayDetails->setStyleSheet(QStringLiteral("QLabel#pnlDayDetails { background: %1; color: "
                                                "#10223f; border-top: 1px solid #c8c8c8; }")
                                     .arg(store::ColorFromValue(16515071).name()));
    layout->addWidget(pnlDayDetails);

    auto *pnlBottom = new QWidget(central);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(4, 2, 4, 2);
    pnlZmanim = new DayTimesPanel(store_, pnlBottom);
    pnlEvents = new EventsPanel(
        store_, [this] { return SelectedEventDay(); }, pnlBottom);
    pnlEvents->AddUnderList(BuildDataCommands(pnlEvents));
    bottom->addWidget(pnlZmanim);
    bottom->addWidget(pnlEvents, 1);
    // 220 pixels, or what the sixteen rows need under a skin with larger frames.
    pnlBottom->setFixedHeight(qMax(220, pnlBottom->sizeHint().height()));
    layout->addWidget(pnlBottom);

    // On a screen lower than the window's least height (a large scale on a small screen)
    // the window still fits, and its content scrolls.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    BuildStatusBar();
    ConnectHandlers();
}

TfrmLuach::~TfrmLuach()
{
    if (waker_ != nullptr)
        THebCal::SetToday(0); // without the program's clock, grids follow the system's date
}

void TfrmLuach::ConnectHandlers()
{
    const auto guard = [this](void (TfrmLuach::*handler)()) { return GuardedSlot(this, handler); };
    connect(pnlUp, &HeaderBar::PrevMonthClicked, this, guard(&TfrmLuach::btn1Click));
    connect(pnlUp, &HeaderBar::PrevYearClicked, this, guard(&TfrmLuach::btn2Click));
    connect(pnlUp, &HeaderBar::NextMonthClicked, this, guard(&TfrmLuach::btn3Click));
    connect(pnlUp, &HeaderBar::NextYearClicked, this, guard(&TfrmLuach::btn4Click));
    connect(pnlUp, &HeaderBar::TodayClicked, this, guard(&TfrmLuach::btnTodayClick));
    connect(pnlUp, &HeaderBar::SettingsClicked, this, guard(&TfrmLuach::btnSettingsClick));
    connect(pnlUp, &HeaderBar::PrintClicked, this, guard(&TfrmLuach::btnPrintClick));
    connect(pnlUp, &HeaderBar::ModeChanged, this, guard(&TfrmLuach::sSlider1SliderChange));
    connect(pnlUp, &HeaderBar::GregDateEdited, this, guard(&TfrmLuach::edtGregDateChange));
    connect(pnlUp, &HeaderBar::HebDateEntered, this, guard(&TfrmLuach::edtHebDateExit));

    connect(HebCalendar1, &THebCal::OnChange, this, guard(&TfrmLuach::HebCalendar1Change));
    connect(HebCalendar1, &THebCal::OnDblClick, this, guard(&TfrmLuach::HebCalendar1DblClick));

    connect(pnlZmanim, &DayTimesPanel::PlaceChosen, this, guard(&TfrmLuach::cbbPlacessCloseUp));
    connect(pnlZmanim, &DayTimesPanel::DawnRuleChosen, this, guard(&TfrmLuach::rb1Click));
    connect(pnlZmanim, &DayTimesPanel::ManagePlacesClicked, this, guard(&TfrmLuach::btnPlaceClick));

    connect(pnlEvents, &EventsPanel::AddRequested, this, guard(&TfrmLuach::N1Click));
    connect(pnlEvents, &EventsPanel::EditRequested, this, guard(&TfrmLuach::N2Click));
    connect(pnlEvents, &EventsPanel::DeleteRequested, this, guard(&TfrmLuach::N3Click));
    connect(pnlEvents, &EventsPanel::ImportRequested, this, guard(&TfrmLuach::mnuImportListClick));
    connect(pnlEvents, &EventsPanel::EventsChanged, this,
        [this] { HebCalendar1->viewport()->update(); });
}

void TfrmLuach::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(true);
    // The home-page link: a flat button, so that the keyboard reaches it and the skins colour it.
    statusPanel0 = new QPushButton(QStringLiteral("אתר הבית"), bar);
    statusPanel0->setObjectName(QStringLiteral("statusPanel0"));
    statusPanel0->setFlat(true);
    statusPanel0->setFixedWidth(280);
    statusPanel0->setToolTip(kHomePage);
    statusPanel0->setCursor(Qt::PointingHandCursor);
    statusPanel0->setFocusPolicy(Qt::TabFocus);
    statusPanel1 = new QLabel(bar);
    statusPanel1->setMinimumWidth(100);
    statusSchedule = new QLabel(bar);
    bar->addWidget(statusPanel0);
    bar->addWidget(statusPanel1, 1);
    bar->addWidget(statusSchedule);
    connect(statusPanel0, &QPushButton::clicked, this,
        GuardedSlot(this, &TfrmLuach::mxStatusBar1Panels0Click));
}

void TfrmLuach::ConfigureCalendar()
{
    THebCal *cal = HebCalendar1;
    cal->SetFixedColor(QColor(0, 255, 255));
    cal->SetFixedFont({ArialPixels(12, true), Qt::black});
    cal->SetChagColor(Qt::yellow);
    cal->SetChagFont({ArialPixels(12), Qt::red});
    cal->SetEventColor(QColor(255, 0, 255));
    cal->SetEventFont({ArialPixels(11), QColor(0, 0, 128)});
    cal->SetColor(Qt::white);
    cal->SetBodyFont({ArialPixels(12), Qt::black});
    cal->SetRightToLeft(true);
    cal->SetStartOfWeek(0);
}

bool TfrmLuach::FormCreate()
{
    // 1. The window's placement (the settings file was opened, and 2. the skin applied, when
    // the window was built).
    // The window keeps room for all it shows where the screen has that room; on a smaller
    // screen its content scrolls.
    if (const auto *scroll = qobject_cast<QScrollArea *>(centralWidget())) {
        const QSize content
            = scroll->widget()->minimumSizeHint() + QSize(0, statusBar()->sizeHint().height());
        const QSize room = AvailableArea(geometry().center()).size().shrunkBy(FrameMargins(*this));
        setMinimumSize(content.boundedTo(room));
    }
    // Either way the window, its title bar included, lies inside the screen.
    if (const auto placement = FormStorage1->MainPlacement()) {
        ApplyPlacement(*this, *placement);
    } else {
        resize(746, 711);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        FitWindowOnScreen(*this);
    }
    // 3. The width of the events list's text column.
    const int eventWidth = UsableEventWidth(FormStorage1->EventWidth());

    // 4. The About window, which must be confirmed.
    if (!confirmAbout_(this))
        return false;

    // 5. The database: a failure warns once and start-up goes on without it.
    store_.Open(files_.database);
    // A file or folder that cannot be written opens read-only: the user is told once, and
    // the commands that would change the data are off.
    readOnly_ = store_.IsOpen() && store_.ReadOnly();
    if (readOnly_)
        warn_(kReadOnlyText);
    if (store_.IsOpen())
        HebCalendar1->SetEventsDS(&store_.tblEventsCal);
    pnlEvents->Bind(eventWidth);

    // 6. The stored fonts, colours and both-dates choice on the grid (the settings window
    // that changes them is built when it first opens).
    if (store_.IsOpen()) {
        SetCalender();
    } else {
        pnlUp->DisableSettings(kNoDatabase);
        pnlUp->DisablePrint(kNoDatabase);
        pnlZmanim->DisablePlaces();
    }
    if (readOnly_)
        pnlUp->DisableSettings(kReadOnlyText);
    pnlEvents->SetReadOnly(readOnly_ ? kReadOnlyText : QString());

    // 8. The place and the panel: "ירושלים", or the first place when it is not in the list.
    SetPlace(pnlZmanim->ChooseStartPlace());
    pnlZmanim->SetDayTimesNames();

    // The holiday texts include the national days when the display settings say so, and
    // keep the festival days of the place or of the chosen schedule.
    SetNationalDays(FormStorage1->NationalDays());
    ApplySchedule();

    // The day change, the reminders and the tray icon, which start after the first paint.
    BuildReminders();

    // 9. One refresh, 10. Hebrew months (which refreshes again).
    Guarded(this, [this] { HebCalendar1Change(); });
    Guarded(this, [this] { btnHebClick(); });
    return true;
}

void TfrmLuach::SetPlace(const QString &PlaceName)
{
    pnlZmanim->SetPlace(PlaceName);
    ApplySchedule(); // another place may keep the other festival days
}

void TfrmLuach::ShowZmanim()
{
    pnlZmanim->ShowZmanim({HebCalendar1->Year(), HebCalendar1->Month(), HebCalendar1->Day()});
    statusPanel1->setText(pnlZmanim->InSummer() ? kSummerNote : QString());
}

QString TfrmLuach::DayDetails() const
{
    return pnlDayDetails->text();
}

QString TfrmLuach::HebDateText() const
{
    return pnlUp->HebDateText();
}

QString TfrmLuach::SummerNote() const
{
    return statusPanel1->text();
}

QString TfrmLuach::ScheduleNote() const
{
    return statusSchedule->text();
}

void TfrmLuach::ApplySchedule()
{
    const auto &place = pnlZmanim->Place();
    SetHolidaySchedule(
        ChosenSchedule(FormStorage1->Schedule(), place ? place->TimeZone : std::string()));
    statusSchedule->setText(HolidaySchedule() == FestivalSchedule::Diaspora
            ? QStringLiteral("לוח חוץ לארץ")
            : QString());
    HebCalendar1->RefreshHolidayTexts();
}

void TfrmLuach::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmLuach::closeEvent(QCloseEvent *event)
{
    Guarded(this, [this] { FormClose(); });
    if (KeepInTray(*event))
        return;
    QMainWindow::closeEvent(event);
}

void TfrmLuach::FormShow()
{
    HebCalendar1->setFocus(Qt::OtherFocusReason);
}

void TfrmLuach::FormClose()
{
    if (!FormStorage1)
        return;
    FormStorage1->SetSkinName(ActiveSkin());
    FormStorage1->SetEventWidth(pnlEvents->EventWidth());
    FormStorage1->SetMainPlacement(CapturePlacement(*this));
    // A file that cannot be written is reported by the settings store itself, once.
    FormStorage1->Sync();
}

void TfrmLuach::btn1Click()
{
    HebCalendar1->PrevMonth();
}

void TfrmLuach::btn2Click()
{
    HebCalendar1->PrevYear();
}

void TfrmLuach::btn3Click()
{
    HebCalendar1->NextMonth();
}

void TfrmLuach::btn4Click()
{
    HebCalendar1->NextYear();
}

void TfrmLuach::btnTodayClick()
{
    HebCalendar1->GoToToday();
}

void TfrmLuach::sSlider1SliderChange()
{
    HebCalendar1->SetHebrew(pnlUp->HebrewMode());
}

void TfrmLuach::btnHebClick()
{
    HebCalendar1->SetHebrew(true);
}

void TfrmLuach::edtGregDateChange()
{
    const QDate date = pnlUp->GregDate();
    if (!date.isValid())
        return;
    const double value = DayValueFromGreg(date.year(), date.month(), date.day());
    if (value != HebCalendar1->CalendarDate())
        HebCalendar1->SetCalendarDate(value);
}

void TfrmLuach::edtHebDateExit()
{
    const QString text = pnlUp->HebDateText();
    HebCalendar1->SetCalendarDate(
        HDateToDateTime(DateValue(NormalizeTypedText(text.toStdU16String()))));
}

void TfrmLuach::HebCalendar1Change()
{
    // 1. The day-details line.
    pnlDayDetails->setText(HebCalendar1->DateFull());
    // 2. The Hebrew date box in its canonical form, 3. the Gregorian box unless the user is
    // typing in it.
    const GregDate g = GregFromDayValue(HebCalendar1->CalendarDate());
    pnlUp->ShowDate(HebCalendar1->Hebday() + QLatin1Char(' ') + HebCalendar1->Hebmonth()
            + QLatin1Char(' ') + HebCalendar1->Hebyear(),
        QDate(g.year, g.month, g.day));
    // 4. The day times.
    ShowZmanim();
    // 5. The events of the day.
    pnlEvents->ShowDay(SelectedEventDay());
}

void TfrmLuach::cbbPlacessCloseUp()
{
    if (!pnlZmanim->TakeChosenPlace())
        return;
    // Another place may keep the other festival days.
    ApplySchedule();
    pnlDayDetails->setText(HebCalendar1->DateFull());
    ShowZmanim();
    // The candle reminder and the tray's next time are of the panel's place.
    RecheckReminders();
}

void TfrmLuach::rb1Click()
{
    ShowZmanim();
}

void TfrmLuach::mxStatusBar1Panels0Click()
{
    QDesktopServices::openUrl(QUrl(statusPanel0->toolTip()));
}

EventDay TfrmLuach::SelectedEventDay() const
{
    const GregDate g = GregFromDayValue(HebCalendar1->CalendarDate());
    const THebDate h = GregToHeb(g.year, g.month, g.day).date;
    return {HebCalendar1->Hebday(), HebCalendar1->Hebmonth(), HebCalendar1->Hebyear(),
        HebCalendar1->CalendarDate(), h.HDay, h.HMonth, h.HYear};
}

bool TfrmLuach::Writable() const
{
    return store_.IsOpen() && !readOnly_;
}

bool TfrmLuach::RefuseReadOnly()
{
    if (!readOnly_)
        return false;
    statusBar()->showMessage(kReadOnlyText, 10000);
    return true;
}

void TfrmLuach::HebCalendar1DblClick()
{
    // The first click has already selected the day.
    N1Click();
}

void TfrmLuach::N1Click()
{
    if (!store_.IsOpen() || RefuseReadOnly())
        return;
    pnlEvents->AddEvent();
}

void TfrmLuach::N2Click()
{
    if (!store_.IsOpen() || store_.tblEvents.rowCount() == 0)
        return; // nothing to edit
    if (RefuseReadOnly())
        return;
    pnlEvents->EditEvent();
}

void TfrmLuach::N3Click()
{
    if (!store_.IsOpen() || store_.tblEvents.rowCount() == 0)
        return; // nothing to delete
    if (RefuseReadOnly())
        return;
    pnlEvents->DeleteEvent();
}

void TfrmLuach::btnPlaceClick()
{
    if (!store_.IsOpen())
        return;
    {
        TfrmPlaceLists places(store_.tblPlacess, this);
        if (readOnly_)
            places.SetReadOnly(kReadOnlyText);
        connect(&places, &TfrmPlaceLists::PlaceDeleted, this,
            [this] { Guarded(this, [this] { LeaveGonePlace(); }); });
        places.exec();
    }
    // The place box lists the places as they are now; the day times keep the chosen
    // place's values until it is chosen again, or leave it when it is gone (renamed).
    pnlZmanim->FillPlaces();
    LeaveGonePlace();
    RecheckReminders(); // the candle reminder and the tray follow the places
}

void TfrmLuach::LeaveGonePlace()
{
    const QString chosen = pnlZmanim->ChosenName();
    if (!store_.IsOpen() || chosen.isEmpty() || pnlZmanim->HasPlace(chosen))
        return;
    // The list window's current row stays where the user left it.
    store::DataTable &places = store_.tblPlacess;
    const int row = places.RecNo();
    SetPlace(pnlZmanim->ChooseStartPlace());
    if (row >= 0)
        places.SetRecNo(std::min(row, places.RecordCount() - 1));
    ShowZmanim();
    RecheckReminders();
}

void TfrmLuach::btnPrintClick()
{
    if (!store_.IsOpen())
        return;
    // The selected day's Hebrew month, at the place whose times the panel shows.
    const print::PrintPlaces places = print::ReadPrintPlaces(store_.Con());
    const QString placeName = pnlZmanim->PlaceName();
    const std::u16string place = placeName.toStdU16String();
    if (!pnlZmanim->Place() || placeName.isEmpty() || places.Find(place) == nullptr) {
        ShowWarning(QStringLiteral("לא ניתן להדפיס: בחרו מקום מהרשימה שבלוח זמני היום."), this);
        return;
    }
    print::PrintRequest request;
    const GregDate day = GregFromDayValue(HebCalendar1->CalendarDate());
    request.from = GregToHeb(day.year, day.month, day.day).date;
    request.place = place;
    // The festival days the grid shows; kept by the place, they follow a place chosen in
    // the preview.
    if (FormStorage1->Schedule() != ScheduleChoice::ByPlace)
        request.schedule = HolidaySchedule();
    request.sabbathEnd = FormStorage1->SabbathEnd();
    // The user's birthdays and memorial days, for the list of their coming dates.
    std::vector<print::ListedAnniversary> anniversaries;
    for (const ics::UserEvent &e : ics::ReadUserEvents(store_.Con()))
        if (auto listed = print::ListedAnniversaryOf(
                EventKindOf(e.kind, e.year.empty()), e.day, e.month, e.year, e.text))
            anniversaries.push_back(std::move(*listed));
    ShowPrintPreview(this, request, places, store_.FilePath(), std::move(anniversaries));
}

} // namespace tavlenor::ui
