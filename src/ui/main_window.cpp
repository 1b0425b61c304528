#include "ui/main_window.h"

#include "engine/calendar.h"
#include "engine/date_reading.h"
#include "engine/date_value.h"
#include "engine/national_days.h"
#include "engine/typed_text.h"
#include "print/places_source.h"
#include "print/print_job.h"
#include "store/colors.h"
#include "store/font_text.h"
#include "store/place_record.h"
#include "store/warning.h"
#include "ui/about_box.h"
#include "ui/event_set.h"
#include "ui/guard.h"
#include "ui/heb_cal.h"
#include "ui/messages.h"
#include "ui/place_windows.h"
#include "ui/print_preview.h"
#include "ui/reminder_center.h"
#include "ui/settings_window.h"
#include "ui/skins.h"
#include "ui/window_placement.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tavlenor::ui
{
namespace
{

QFont ArialPixels(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton *IconButton(QWidget *parent, const char *icon, const QString &hint)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/tavlenor/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

bool ConfirmAboutBox(QWidget *parent)
{
    TAboutBox about(parent);
    return about.exec() == QDialog::Accepted;
}

} // namespace

const QString kReadOnlyText = QStringLiteral("הנתונים פתוחים לקריאה בלבד: שינויים לא יישמרו.");

int UsableEventWidth(int stored)
{
    return stored < kMinEventWidth ? kDefaultEventWidth : stored;
}

QString StartPlaceName(const QStringList &places)
{
    const QString jerusalem = QString::fromUtf16(store::StarterPlaces().front().name);
    if (places.contains(jerusalem))
        return jerusalem;
    return places.isEmpty() ? QString() : places.front();
}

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

    setWindowTitle(QStringLiteral("לוח שנה מבית Q.D.S מערכות תוכנה"));
    setWindowIcon(QIcon(QStringLiteral(":/tavlenor/logo.svg")));
    setLayoutDirection(Qt::RightToLeft);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(BuildHeader());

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
    bottom->addWidget(BuildDayTimes());
    bottom->addWidget(BuildEvents(), 1);
    // 220 pixels, or what the sixteen rows need under a skin with larger frames.
    pnlBottom->setFixedHeight(qMax(220, pnlBottom->sizeHint().height()));
    layout->addWidget(pnlBottom);

    setCentralWidget(central);
    BuildStatusBar();

    connect(
        HebCalendar1, &THebCal::OnChange, this, GuardedSlot(this, &TfrmLuach::HebCalendar1Change));
    connect(HebCalendar1, &THebCal::OnDblClick, this,
        GuardedSlot(this, &TfrmLuach::HebCalendar1DblClick));
}

TfrmLuach::~TfrmLuach() = default;

QWidget *TfrmLuach::BuildHeader()
{
    pnlUp = new QWidget(this);
    pnlUp->setObjectName(QStringLiteral("pnlUp"));
    pnlUp->setAttribute(Qt::WA_StyledBackground);
    pnlUp->setMinimumHeight(44);
    auto *bar = new QHBoxLayout(pnlUp);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(4);

    // The mode switch: "עברי" while the grid shows Hebrew months, "לועזי" otherwise.
    sSlider1 = new QPushButton(QStringLiteral("עברי"), pnlUp);
    sSlider1->setCheckable(true);
    sSlider1->setChecked(true);
    sSlider1->setToolTip(QStringLiteral("חודש עברי או לועזי"));
    sSlider1->setMinimumWidth(56);
    btn2 = IconButton(pnlUp, "prev-year", QStringLiteral("שנה קודמת"));
    btn1 = IconButton(pnlUp, "prev-month", QStringLiteral("חודש קודם"));
    edtHebDate = new QLineEdit(pnlUp);
    edtHebDate->setAccessibleName(QStringLiteral("תאריך עברי"));
    edtHebDate->setMinimumWidth(110);
    edtGregDate = new QDateEdit(pnlUp);
    edtGregDate->setAccessibleName(QStringLiteral("תאריך לועזי"));
    edtGregDate->setCalendarPopup(true);
    // Qt's date parser reverses the sections of a format in a right-to-left application, so
    // the format that shows day/month/year there is written year/month/day.
    edtGregDate->setDisplayFormat(QGuiApplication::isRightToLeft() ? QStringLiteral("yyyy/MM/dd")
                                                                   : QStringLiteral("dd/MM/yyyy"));
    edtGregDate->setLayoutDirection(Qt::LeftToRight);
    edtGregDate->setMinimumDate(QDate(875, 1, 1));
    edtGregDate->setMaximumDate(QDate(7895, 8, 31));
    btn3 = IconButton(pnlUp, "next-month", QStringLiteral("חודש הבא"));
    btn4 = IconButton(pnlUp, "next-year", QStringLiteral("שנה הבאה"));
    btnToday = IconButton(pnlUp, "today", QStringLiteral("היום"));
    btnSettings = IconButton(pnlUp, "settings", QStringLiteral("הגדרות"));
    btnSettings->setText(QStringLiteral("הגדרות"));
    btnPrint = IconButton(pnlUp, "print", QStringLiteral("הדפס"));
    btnPrint->setText(QStringLiteral("הדפס"));
    auto *logo = new QLabel(pnlUp);
    logo->setPixmap(QIcon(QStringLiteral(":/tavlenor/logo.svg")).pixmap(QSize(34, 34)));

    for (QWidget *w : {static_cast<QWidget *>(sSlider1), static_cast<QWidget *>(btn2),
             static_cast<QWidget *>(btn1), static_cast<QWidget *>(edtHebDate),
             static_cast<QWidget *>(edtGregDate), static_cast<QWidget *>(btn3),
             static_cast<QWidget *>(btn4), static_cast<QWidget *>(btnToday)})
        bar->addWidget(w);
    bar->addWidget(btnSettings);
    bar->addWidget(btnPrint);
    bar->addStretch(1);
    bar->addWidget(logo);

    const auto guard = [this](void (TfrmLuach::*handler)()) { return GuardedSlot(this, handler); };
    connect(btn1, &QPushButton::clicked, this, guard(&TfrmLuach::btn1Click));
    connect(btn2, &QPushButton::clicked, this, guard(&TfrmLuach::btn2Click));
    connect(btn3, &QPushButton::clicked, this, guard(&TfrmLuach::btn3Click));
    connect(btn4, &QPushButton::clicked, this, guard(&TfrmLuach::btn4Click));
    connect(btnToday, &QPushButton::clicked, this, guard(&TfrmLuach::btnTodayClick));
    connect(btnSettings, &QPushButton::clicked, this, guard(&TfrmLuach::btnSettingsClick));
    connect(btnPrint, &QPushButton::clicked, this, guard(&TfrmLuach::btnPrintClick));
    connect(sSlider1, &QPushButton::toggled, this, guard(&TfrmLuach::sSlider1SliderChange));
    connect(edtGregDate, &QDateEdit::dateChanged, this, guard(&TfrmLuach::edtGregDateChange));
    connect(edtHebDate, &QLineEdit::editingFinished, this, guard(&TfrmLuach::edtHebDateExit));
    return pnlUp;
}

QWidget *TfrmLuach::BuildDayTimes()
{
    auto *group = new QGroupBox(QStringLiteral(" זמני היום "), this);
    group->setFixedWidth(404);
    auto *box = new QVBoxLayout(group);
    box->setContentsMargins(6, 2, 6, 2);
    box->setSpacing(2);

    auto *pnlZmanSet = new QHBoxLayout;
    auto *placeLabel = new QLabel(QStringLiteral("מיקום:"), group);
    cbbPlacess = new QComboBox(group);
    cbbPlacess->setObjectName(QStringLiteral("cbbPlacess"));
    cbbPlacess->setEditable(true);
    cbbPlacess->setInsertPolicy(QComboBox::NoInsert);
    cbbPlacess->setMaxVisibleItems(15);
    cbbPlacess->setMinimumWidth(110);
    cbbPlacess->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbbPlacess->completer()->setFilterMode(Qt::MatchStartsWith);
    placeLabel->setBuddy(cbbPlacess);
    btnPlace = new QPushButton(QStringLiteral("..."), group);
    btnPlace->setToolTip(QStringLiteral("ניהול מקומות"));
    rb1 = new QRadioButton(QStringLiteral("לפי עלות 90"), group);
    rb2 = new QRadioButton(QStringLiteral("לפי עלות 72"), group);
    rb1->setChecked(true);
    pnlZmanSet->addWidget(placeLabel);
    pnlZmanSet->addWidget(cbbPlacess, 1);
    pnlZmanSet->addWidget(btnPlace);
    pnlZmanSet->addWidget(rb1);
    pnlZmanSet->addWidget(rb2);
    box->addLayout(pnlZmanSet);

    auto makeGrid = [group](const QString &name) {
        auto *grid = new QTableWidget(kDayTimesRows, 2, group);
        grid->setObjectName(name); // the skins colour the evening column
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setFocusPolicy(Qt::NoFocus);
        grid->setShowGrid(false);
        grid->setFont(ArialPixels(15, true));
        grid->setColumnWidth(0, 134); // the longest name, "חצות היום והלילה", in full
        grid->setColumnWidth(1, 50);
        grid->horizontalHeader()->setStretchLastSection(true);
        for (int r = 0; r < kDayTimesRows; ++r) {
            grid->setRowHeight(r, 18);
            for (int c = 0; c < 2; ++c) {
                auto *item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                grid->setItem(r, c, item);
            }
        }
        grid->setStyleSheet(QStringLiteral("QTableWidget { padding: 0; }"));
        grid->setFixedHeight(kDayTimesRows * 18 + 2 * grid->frameWidth() + 2);
        return grid;
    };
    auto *grids = new QHBoxLayout;
    StringGrid1 = makeGrid(QStringLiteral("StringGrid1"));
    StringGrid2 = makeGrid(QStringLiteral("StringGrid2"));
    StringGrid1->setAccessibleName(QStringLiteral("זמני הבוקר"));
    StringGrid2->setAccessibleName(QStringLiteral("זמני אחר הצהריים והערב"));
    grids->addWidget(StringGrid1);
    grids->addWidget(StringGrid2);
    box->addLayout(grids);
    lblPlaceNote = new QLabel(group);
    lblPlaceNote->setWordWrap(true);
    lblPlaceNote->hide();
    box->addWidget(lblPlaceNote);

    connect(btnPlace, &QPushButton::clicked, this, GuardedSlot(this, &TfrmLuach::btnPlaceClick));
    connect(
        cbbPlacess, &QComboBox::activated, this, GuardedSlot(this, &TfrmLuach::cbbPlacessCloseUp));
    connect(rb1, &QRadioButton::clicked, this, GuardedSlot(this, &TfrmLuach::rb1Click));
    connect(rb2, &QRadioButton::clicked, this, GuardedSlot(this, &TfrmLuach::rb1Click));
    return group;
}

QWidget *TfrmLuach::BuildEvents()
{
    auto *group = new QGroupBox(QStringLiteral(" ארועים "), this);
    auto *box = new QVBoxLayout(group);
    box->setContentsMargins(6, 4, 6, 4);
    gridEvents = new QTableView(group);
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
    box->addWidget(BuildDataCommands(group), 0, Qt::AlignLeading);

    // The menu of the list, also reached by keys: the menu key, Insert, Enter, Delete.
    pmEvents = new QMenu(gridEvents);
    N1 = pmEvents->addAction(QStringLiteral("הוסף"));
    N2 = pmEvents->addAction(QStringLiteral("ערוך"));
    N3 = pmEvents->addAction(QStringLiteral("מחק"));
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
        GuardedSlot(this, &TfrmLuach::gridEventsContextMenu));
    connect(
        pmEvents, &QMenu::aboutToShow, this, GuardedSlot(this, &TfrmLuach::UpdateEventCommands));
    connect(N1, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::N1Click));
    connect(N2, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::N2Click));
    connect(N3, &QAction::triggered, this, GuardedSlot(this, &TfrmLuach::N3Click));
    connect(gridEvents, &QAbstractItemView::doubleClicked, this,
        GuardedSlot(this, &TfrmLuach::N2Click));
    return group;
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
    bar->addWidget(statusPanel0);
    bar->addWidget(statusPanel1, 1);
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
    if (const auto placement = FormStorage1->MainPlacement()) {
        ApplyPlacement(*this, *placement);
    } else {
        resize(746, 711);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    // 3. The width of the events list's text column.
    eventWidth_ = UsableEventWidth(FormStorage1->EventWidth());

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
    if (store_.IsOpen()) {
        HebCalendar1->SetEventsDS(&store_.tblEventsCal);
        store_.tblEvents.SetColumnTitle(QStringLiteral("Day"), QStringLiteral("יום"));
        store_.tblEvents.SetColumnTitle(QStringLiteral("Month"), QStringLiteral("חודש"));
        store_.tblEvents.SetColumnTitle(QStringLiteral("Year"), QStringLiteral("שנה"));
        store_.tblEvents.SetColumnTitle(QStringLiteral("Event"), QStringLiteral("ארוע"));
        gridEvents->setModel(&store_.tblEvents);
        // The kind is chosen in the event window; the list shows the texts. The hidden
        // column still has a Hebrew name for screen readers.
        if (const int kind = store_.tblEvents.ColumnIndex(QStringLiteral("Kind")); kind >= 0) {
            store_.tblEvents.SetColumnTitle(QStringLiteral("Kind"), QStringLiteral("סוג"));
            gridEvents->setColumnHidden(kind, true);
        }
        // The list's current row and the cursor's follow each other.
        connect(gridEvents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            GuardedSlot(this, &TfrmLuach::gridEventsRowChange));
        connect(&store_.tblEvents, &store::DataTable::CurrentRowChanged, this,
            GuardedSlot(this, &TfrmLuach::tblEventsRowChange));
    } else {
        gridEvents->setEnabled(false);
        gridEvents->setToolTip(QStringLiteral("מאגר הנתונים אינו זמין"));
    }
    gridEvents->setColumnWidth(0, 25);
    gridEvents->setColumnWidth(1, 50);
    gridEvents->setColumnWidth(2, 45);
    gridEvents->setColumnWidth(3, eventWidth_);

    // 6. The display settings window, 7. its fonts, colours and both-dates choice on the grid.
    if (store_.IsOpen()) {
        frmSettings = new TfrmSettings(store_.tblCalSettings, *FormStorage1, this);
        SetCalender();
    } else {
        btnSettings->setEnabled(false);
        btnSettings->setToolTip(QStringLiteral("מאגר הנתונים אינו זמין"));
        btnPlace->setEnabled(false);
        btnPrint->setEnabled(false);
        btnPrint->setToolTip(QStringLiteral("מאגר הנתונים אינו זמין"));
    }
    if (readOnly_) {
        btnSettings->setEnabled(false);
        btnSettings->setToolTip(kReadOnlyText);
    }
    UpdateEventCommands();

    // 8. The place and the panel: "ירושלים", or the first place when it is not in the list.
    FillPlaces();
    QStringList names;
    for (int i = 0; i < cbbPlacess->count(); ++i)
        names << cbbPlacess->itemText(i);
    const QString start = StartPlaceName(names);
    cbbPlacess->setCurrentText(start);
    SetPlace(start);
    SetDayTimesNames();

    // The holiday texts include the national days when the display settings say so.
    SetNationalDays(FormStorage1->NationalDays());

    // The day change, the reminders and the tray icon follow the clock from here on.
    reminders_ = new ReminderCenter(*this, *FormStorage1, &place_, &placeSummer_, this);

    // 9. One refresh, 10. Hebrew months (which refreshes again).
    Guarded(this, [this] { HebCalendar1Change(); });
    Guarded(this, [this] { btnHebClick(); });
    return true;
}

void TfrmLuach::FillPlaces()
{
    const QString current = cbbPlacess->currentText();
    cbbPlacess->clear();
    if (!store_.IsOpen()) {
        cbbPlacess->addItem(QStringLiteral("ירושלים"));
        cbbPlacess->setEnabled(false);
        cbbPlacess->setToolTip(QStringLiteral("מאגר הנתונים אינו זמין: הזמנים הם של ירושלים"));
        return;
    }
    QStringList names;
    store::DataTable &places = store_.tblPlacess;
    const int column = places.ColumnIndex(QStringLiteral("PLACE"));
    for (int row = 0; row < places.rowCount(); ++row)
        names << places.data(places.index(row, column)).toString();
    cbbPlacess->addItems(names);
    cbbPlacess->setCurrentText(current);
}

void TfrmLuach::SetDayTimesNames()
{
    for (int r = 0; r < kDayTimesRows; ++r) {
        StringGrid1->item(r, 0)->setText(kMorningNames[static_cast<std::size_t>(r)]);
        StringGrid2->item(r, 0)->setText(kEveningNames[static_cast<std::size_t>(r)]);
    }
}

void TfrmLuach::SetPlace(const QString &PlaceName)
{
    if (!store_.IsOpen()) {
        // Without the database the panel shows the built-in Jerusalem.
        place_ = store::StarterPlaceInfo(store::StarterPlaces().front());
        placeSummer_.reset();
        placeName_ = QString::fromUtf16(store::StarterPlaces().front().name);
        return;
    }
    store::DataTable &t = store_.tblPlacess;
    if (PlaceName.isEmpty()) {
        if (t.IsEmpty()) {
            // No place at all: an empty panel that says so.
            place_.reset();
            placeSummer_.reset();
            placeName_.clear();
            placeNote_ = QStringLiteral("אין מקומות ברשימה: הוסיפו מקום בכפתור \"...\".");
        }
        return;
    }
    // A name that is not in the list never gets another place's times.
    if (!t.Locate(QStringLiteral("PLACE"), PlaceName)) {
        place_.reset();
        placeSummer_.reset();
        placeName_.clear();
        placeNote_ = QStringLiteral("המקום \"%1\" אינו ברשימת המקומות.").arg(PlaceName);
        return;
    }
    const store::PlaceRecord record = store::CurrentPlaceRecord(t);
    place_ = store::PlaceFromRecord(record);
    placeSummer_ = store::PlaceSummerDays(record);
    if (place_) {
        zmanim::CurPlace = *place_;
        placeName_ = PlaceName;
    } else {
        placeName_.clear();
        placeNote_ = QStringLiteral("לא ניתן לחשב זמנים: חסרים נתונים ברשומת המקום \"%1\".")
                         .arg(PlaceName);
    }
}

QString TfrmLuach::PlaceNote() const
{
    return lblPlaceNote->isHidden() ? QString() : lblPlaceNote->text();
}

void TfrmLuach::ShowZmanim()
{
    const zmanim::CivilDate date{HebCalendar1->Year(), HebCalendar1->Month(), HebCalendar1->Day()};
    if (!place_) {
        for (int r = 0; r < kDayTimesRows; ++r) {
            StringGrid1->item(r, 1)->setText(QString());
            StringGrid2->item(r, 1)->setText(QString());
        }
        statusPanel1->clear();
        lblPlaceNote->setText(placeNote_);
        lblPlaceNote->show();
        return;
    }
    lblPlaceNote->hide();
    const DayTimesRows rows = ComputeDayTimes(
        *place_, date, rb2->isChecked() ? DawnRule::Alot72 : DawnRule::Alot90, placeSummer_);
    for (int r = 0; r < kDayTimesRows; ++r) {
        StringGrid1->item(r, 1)->setText(rows.morning[static_cast<std::size_t>(r)]);
        StringGrid2->item(r, 1)->setText(rows.evening[static_cast<std::size_t>(r)]);
    }
    statusPanel1->setText(rows.inSummer ? QStringLiteral("הזמנים לפי שעון קיץ") : QString());
}

QString TfrmLuach::DayDetails() const
{
    return pnlDayDetails->text();
}

QString TfrmLuach::HebDateText() const
{
    return edtHebDate->text();
}

QString TfrmLuach::SummerNote() const
{
    return statusPanel1->text();
}

QString TfrmLuach::MorningTime(int row) const
{
    return StringGrid1->item(row, 1)->text();
}

QString TfrmLuach::EveningTime(int row) const
{
    return StringGrid2->item(row, 1)->text();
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
    if (reminders_ != nullptr && reminders_->KeepInTray(*event))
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
    // Without the database the list has no columns: the width read at start stays.
    const int width = gridEvents->model() ? gridEvents->columnWidth(3) : eventWidth_;
    FormStorage1->SetEventWidth(std::max(kMinEventWidth, width));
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
    sSlider1->setText(sSlider1->isChecked() ? QStringLiteral("עברי") : QStringLiteral("לועזי"));
    HebCalendar1->SetHebrew(sSlider1->isChecked());
}

void TfrmLuach::btnHebClick()
{
    HebCalendar1->SetHebrew(true);
}

void TfrmLuach::edtGregDateChange()
{
    // Only the user's own changes move the grid; the refresh writing the box does not.
    if (settingGregBox_)
        return;
    const QDate date = edtGregDate->date();
    if (!date.isValid())
        return;
    const double value = DayValueFromGreg(date.year(), date.month(), date.day());
    if (value != HebCalendar1->CalendarDate())
        HebCalendar1->SetCalendarDate(value);
}

void TfrmLuach::edtHebDateExit()
{
    const QString text = edtHebDate->text();
    HebCalendar1->SetCalendarDate(
        HDateToDateTime(DateValue(NormalizeTypedText(text.toStdU16String()))));
}

void TfrmLuach::HebCalendar1Change()
{
    // 1. The day-details line.
    pnlDayDetails->setText(HebCalendar1->DateFull());
    // 2. The Hebrew date box, in its canonical form.
    edtHebDate->setText(HebCalendar1->Hebday() + QLatin1Char(' ') + HebCalendar1->Hebmonth()
        + QLatin1Char(' ') + HebCalendar1->Hebyear());
    edtHebDate->setModified(false);
    // 3. The Gregorian box, unless the user is typing in it.
    if (!edtGregDate->hasFocus()) {
        const GregDate g = GregFromDayValue(HebCalendar1->CalendarDate());
        settingGregBox_ = true;
        edtGregDate->setDate(QDate(g.year, g.month, g.day));
        settingGregBox_ = false;
    }
    // 4. The day times.
    ShowZmanim();
    // 5. The events of the day.
    if (store_.IsOpen()) {
        const EventDay day = SelectedEventDay();
        store_.tblEvents.SetFilter(store::EventsOnDate({day.hYear, day.hMonth, day.hDay}));
        gridEvents->viewport()->update();
    }
}

void TfrmLuach::cbbPlacessCloseUp()
{
    if (!store_.IsOpen())
        return;
    if (!store_.tblPlacess.Locate(QStringLiteral("PLACE"), cbbPlacess->currentText()))
        return;
    SetPlace(cbbPlacess->currentText());
    ShowZmanim();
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

void TfrmLuach::UpdateEventCommands()
{
    const bool writable = Writable();
    const bool any = writable && store_.tblEvents.rowCount() > 0;
    N1->setEnabled(writable);
    N2->setEnabled(any);
    N3->setEnabled(any);
    for (QAction *action : {N1, N2, N3})
        action->setToolTip(readOnly_ ? kReadOnlyText : QString());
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

void TfrmLuach::gridEventsContextMenu(const QPoint &pos)
{
    UpdateEventCommands();
    pmEvents->popup(gridEvents->viewport()->mapToGlobal(pos));
}

void TfrmLuach::gridEventsRowChange(const QModelIndex &current)
{
    // Only the user's moves: a row that leaves while being written (a refused post cancels
    // it) moves the view, and must not post it again.
    if (store_.tblEvents.State() == store::TableState::Browse && current.isValid()
        && current.row() != store_.tblEvents.RecNo())
        store_.tblEvents.SetRecNo(current.row());
}

void TfrmLuach::tblEventsRowChange(int row)
{
    if (row < 0 || gridEvents->model() == nullptr || row == gridEvents->currentIndex().row())
        return;
    const QModelIndex index = gridEvents->model()->index(row, 0);
    gridEvents->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmLuach::EventsChanged()
{
    // The grid counts in its own cursor: it sees the change once that cursor re-reads.
    store_.tblEventsCal.Refresh();
    HebCalendar1->viewport()->update();
    gridEvents->viewport()->update();
    UpdateEventCommands();
}

bool TfrmLuach::RunEventWindow(
    TfrmEventSet &window, const EventDay &day, const std::function<void()> &startRow)
{
    store::DataTable &events = store_.tblEvents;
    const bool kinds = events.ColumnIndex(QStringLiteral("Kind")) >= 0;
    window.SetAnniversaryKinds(kinds);
    // Confirming writes the row while the window is still open: a row the database refuses
    // is reported and dropped, and the window stays with what the user typed, so that OK
    // tries again (the row is started anew) and Cancel leaves.
    window.SetCommit([&] {
        if (events.State() == store::TableState::Browse)
            startRow();
        events.SetField(QStringLiteral("Event"), window.EventText());
        // Only a yearly event goes without its year; the others keep the year of the date
        // the window is for.
        const EventKind kind = window.Kind();
        events.SetField(
            QStringLiteral("Year"), kind == EventKind::Yearly ? QString() : day.hebyear);
        if (kinds)
            events.SetField(QStringLiteral("Kind"), static_cast<int>(kind));
        events.Post();
    });
    startRow();
    if (window.exec() != QDialog::Accepted) {
        events.Cancel();
        return false;
    }
    EventsChanged();
    return true;
}

void TfrmLuach::N1Click()
{
    if (!store_.IsOpen() || RefuseReadOnly())
        return;
    store::DataTable &events = store_.tblEvents;
    const EventDay day = SelectedEventDay();
    TfrmEventSet window(events, day, this);
    window.SetTitle(QStringLiteral("הוספת ארוע"));
    window.SetKind(EventKind::OneTime);
    RunEventWindow(window, day, [&] {
        events.Append();
        events.SetField(QStringLiteral("Day"), day.hebday);
        events.SetField(QStringLiteral("Month"), day.hebmonth);
        events.SetField(QStringLiteral("Year"), QString());
    });
}

void TfrmLuach::N2Click()
{
    if (!store_.IsOpen() || store_.tblEvents.rowCount() == 0)
        return; // nothing to edit
    if (RefuseReadOnly())
        return;
    store::DataTable &events = store_.tblEvents;
    const QModelIndex current = gridEvents->currentIndex();
    if (current.isValid())
        events.SetRecNo(current.row());
    if (events.RecNo() < 0)
        return;
    // A birthday or yahrzeit listed on the day its rule moved it to is edited for the date
    // of the birth or death it keeps; every other event for the selected date.
    std::vector<QVariant> values;
    for (const store::ColumnDef &column : events.Def().columns)
        values.push_back(events.Field(column.name));
    const StoredEvent stored = store::StoredEventOf(events.Def(), values);
    EventDay day = SelectedEventDay();
    if ((stored.kind == EventKind::Birthday || stored.kind == EventKind::Yahrzeit)
        && stored.readable && stored.year != 0
        && ValidateHDate(stored.day, stored.month, stored.year) == kDateValid) {
        day = {events.Field(QStringLiteral("Day")).toString(),
            events.Field(QStringLiteral("Month")).toString(),
            events.Field(QStringLiteral("Year")).toString(),
            HebToDateTime(stored.year, stored.month, stored.day), stored.day, stored.month,
            stored.year};
    }
    TfrmEventSet window(events, day, this);
    window.SetKind(stored.kind);
    // A refused post leaves the cursor on the same row, so that OK edits it again.
    RunEventWindow(window, day, [&] { events.Edit(); });
}

void TfrmLuach::N3Click()
{
    if (!store_.IsOpen() || store_.tblEvents.rowCount() == 0)
        return; // nothing to delete
    if (RefuseReadOnly())
        return;
    const QModelIndex current = gridEvents->currentIndex();
    if (current.isValid())
        store_.tblEvents.SetRecNo(current.row());
    if (!AskYesNo(QStringLiteral("הנך עומד למחוק את הארוע, האם להמשיך?"), this))
        return;
    store_.tblEvents.Delete();
    EventsChanged();
}

void TfrmLuach::btnPlaceClick()
{
    if (!store_.IsOpen())
        return;
    {
        TfrmPlaceLists places(store_.tblPlacess, this);
        if (readOnly_)
            places.SetReadOnly(kReadOnlyText);
        places.exec();
    }
    // The place box lists the places as they are now; the day times keep the chosen
    // place's values until it is chosen again.
    FillPlaces();
}

void TfrmLuach::btnSettingsClick()
{
    if (frmSettings == nullptr || RefuseReadOnly())
        return;
    store::DataTable &record = store_.tblCalSettings;
    record.Edit(); // on an empty table this starts the first record
    if (frmSettings->exec() == QDialog::Accepted) {
        record.Post();
        SetCalender();
        HebCalendar1Change(); // the day-details line may gain or lose a national day
    } else {
        record.Cancel();
    }
}

void TfrmLuach::btnPrintClick()
{
    if (!store_.IsOpen())
        return;
    // The selected day's Hebrew month, at the place whose times the panel shows.
    const print::PrintPlaces places = print::ReadPrintPlaces(store_.Con());
    const std::u16string place = placeName_.toStdU16String();
    if (!place_ || placeName_.isEmpty() || places.Find(place) == nullptr) {
        ShowWarning(QStringLiteral("לא ניתן להדפיס: בחרו מקום מהרשימה שבלוח זמני היום."), this);
        return;
    }
    print::PrintRequest request;
    request.from = HebCalendar1->GetDate(QStringLiteral("dd mm yy")).toStdU16String();
    request.to = request.from;
    request.place = place;
    ShowPrintPreview(this, request, places);
}

void TfrmLuach::SetCalender()
{
    store::DataTable &record = store_.tblCalSettings;
    THebCal *cal = HebCalendar1;
    if (record.Active() && record.RecNo() >= 0) {
        QStringList unreadable;
        // The grid's font and colour of each area, in the order of the areas' numbers.
        struct AreaSetters {
            void (THebCal::*font)(const GridFont &);
            void (THebCal::*color)(const QColor &);
        };
        static constexpr AreaSetters kSetters[4] = {
            {&THebCal::SetFixedFont, &THebCal::SetFixedColor},
            {&THebCal::SetBodyFont, &THebCal::SetColor},
            {&THebCal::SetChagFont, &THebCal::SetChagColor},
            {&THebCal::SetEventFont, &THebCal::SetEventColor},
        };
        for (int area = 1; area <= 4; ++area) {
            const AreaColumns columns = AreaColumnsOf(area);
            const AreaSetters &setters = kSetters[area - 1];
            const QString text = record.Field(QLatin1String(columns.font)).toString();
            if (!text.isEmpty()) {
                try {
                    store::FontAndColor font;
                    store::TextToFont(text, font);
                    (cal->*setters.font)({font.font, store::ColorFromValue(font.color)});
                } catch (const store::FontTextError &e) {
                    unreadable << e.Text();
                }
            }
            const qlonglong value = record.Field(QLatin1String(columns.color)).toLongLong();
            if (value > 0)
                (cal->*setters.color)(store::ColorFromValue(static_cast<store::ColorValue>(value)));
        }
        // A font that cannot be read keeps the grid's own; the user hears of it once.
        if (!unreadable.isEmpty())
            store::Warn(QStringLiteral("חלק מהגופנים השמורים אינם קריאים, והלוח משתמש בגופני ברירת "
                                       "המחדל שלו:\n")
                + unreadable.join(QLatin1Char('\n')));
    }
    if (frmSettings != nullptr)
        cal->SetTHebrew(frmSettings->ViewBothDates());
    cal->viewport()->update();
}

} // namespace tavlenor::ui
