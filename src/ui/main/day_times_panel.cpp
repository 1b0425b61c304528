/*
 * Builds the day-times group box: a top row with the editable place box, the manage-places button
 * and the two dawn radio buttons, then two fixed-size grids and a note label that starts hidden.
 * SetPlace loads place_, placeSummer_ and the shown name from the store's places table, or the
 * built-in first starter place when the store is closed, and always drops clock_. ShowZmanim then
 * builds clock_ on first use and fills the time column, or, without a place, blanks it and shows
 * placeNote_. The three signals only forward user actions; the panel itself neither loads a place
 * nor redraws in answer to them.
 */
#include "ui/main/day_times_panel.h"

#include "store/place_record.h"
#include "store/warning.h"
#include "ui/main/pixel_font.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavlenor::ui
{
namespace
{

// The first starter place serves both as the preferred start and as the fallback when the store is
// closed.
QString JerusalemName()
{
    return QString::fromUtf16(store::StarterPlaces().front().name);
}

// One column of the panel: eight rows of a name and a time, 18 pixels each, that cannot
// take the focus or a selection.
QTableWidget *DayTimesGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(kDayTimesRows, 2, parent);
    grid->setObjectName(name); // the skins colour the evening column
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Lowered so that the fixed 18-pixel rows below are not raised to the style's default minimum
    // section height.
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
    // Every cell gets its item here, so SetDayTimesNames, ShowZmanim and the time getters can use
    // item(r, c) directly.
    for (int r = 0; r < kDayTimesRows; ++r) {
        grid->setRowHeight(r, 18);
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem;
            // Only enabled, so a cell is not selectable or editable.
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    }
    grid->setStyleSheet(QStringLiteral("QTableWidget { padding: 0; }"));
    // Eight rows of 18 pixels give 144; with a frame width of 1 that is 144 + 2 + 2 = 148 pixels.
    grid->setFixedHeight(kDayTimesRows * 18 + 2 * grid->frameWidth() + 2);
    return grid;
}

} // namespace

// An empty result reaches SetPlace as an empty name, which only clears the panel when the table
// has no places at all.
QString StartPlaceName(const QStringList &places)
{
    const QString jerusalem = JerusalemName();
    if (places.contains(jerusalem))
        return jerusalem;
    return places.isEmpty() ? QString() : places.front();
}

DayTimesPanel::DayTimesPanel(store::DataStore &store, QWidget *parent)
    : QGroupBox(QStringLiteral(" זמני היום "), parent)
    , store_(store)
{
    setFixedWidth(404);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 2, 6, 2);
    box->setSpacing(2);

    auto *pnlZmanSet = new QHBoxLayout;
    auto *placeLabel = new QLabel(QStringLiteral("מיקום:"), this);
    cbbPlacess = new QComboBox(this);
    cbbPlacess->setObjectName(QStringLiteral("cbbPlacess"));
    cbbPlacess->setEditable(true);
    // Typing never adds a name to the list; PlaceTypingDone puts back the chosen name instead.
    cbbPlacess->setInsertPolicy(QComboBox::NoInsert);
    cbbPlacess->setMaxVisibleItems(15);
    cbbPlacess->setMinimumWidth(110);
    cbbPlacess->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbbPlacess->completer()->setFilterMode(Qt::MatchStartsWith);
    placeLabel->setBuddy(cbbPlacess);
    btnPlace = new QPushButton(QStringLiteral("..."), this);
    btnPlace->setToolTip(QStringLiteral("ניהול מקומות"));
    rb1 = new QRadioButton(QStringLiteral("לפי עלות 90"), this);
    rb2 = new QRadioButton(QStringLiteral("לפי עלות 72"), this);
    // Alot90 is where the panel starts; ShowZmanim reads rb2 on each call, so the buttons are the
    // only record of the rule.
    rb1->setChecked(true);
    pnlZmanSet->addWidget(placeLabel);
    pnlZmanSet->addWidget(cbbPlacess, 1);
    pnlZmanSet->addWidget(btnPlace);
    pnlZmanSet->addWidget(rb1);
    pnlZmanSet->addWidget(rb2);
    box->addLayout(pnlZmanSet);

    auto *grids = new QHBoxLayout;
    StringGrid1 = DayTimesGrid(QStringLiteral("StringGrid1"), this);
    StringGrid2 = DayTimesGrid(QStringLiteral("StringGrid2"), this);
    StringGrid1->setAccessibleName(QStringLiteral("זמני הבוקר"));
    StringGrid2->setAccessibleName(QStringLiteral("זמני אחר הצהריים והערב"));
    grids->addWidget(StringGrid1);
    grids->addWidget(StringGrid2);
    box->addLayout(grids);
    lblPlaceNote = new QLabel(this);
    lblPlaceNote->setWordWrap(true);
    lblPlaceNote->hide();
    box->addWidget(lblPlaceNote);

    connect(btnPlace, &QPushButton::clicked, this, &DayTimesPanel::ManagePlacesClicked);
    // activated comes only from a user's choice in the list, so setCurrentText in FillPlaces and
    // ChooseStartPlace emits no PlaceChosen.
    connect(cbbPlacess, &QComboBox::activated, this, &DayTimesPanel::PlaceChosen);
    connect(
        cbbPlacess->lineEdit(), &QLineEdit::editingFinished, this, &DayTimesPanel::PlaceTypingDone);
    connect(rb1, &QRadioButton::clicked, this, &DayTimesPanel::DawnRuleChosen);
    connect(rb2, &QRadioButton::clicked, this, &DayTimesPanel::DawnRuleChosen);
}

QString DayTimesPanel::ChooseStartPlace()
{
    // With the store closed the box holds only the fallback name, so that name becomes the start.
    FillPlaces();
    QStringList names;
    for (int i = 0; i < cbbPlacess->count(); ++i)
        names << cbbPlacess->itemText(i);
    const QString start = StartPlaceName(names);
    cbbPlacess->setCurrentText(start);
    return start;
}

void DayTimesPanel::FillPlaces()
{
    // The text is saved before clear() and set again afterwards, so a refill keeps what the box
    // showed; a name no longer listed stays as edit text.
    const QString current = cbbPlacess->currentText();
    cbbPlacess->clear();
    // The box is disabled and holds the single fallback name, matching what SetPlace loads without
    // a database.
    if (!store_.IsOpen()) {
        cbbPlacess->addItem(JerusalemName());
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

void DayTimesPanel::SetDayTimesNames()
{
    for (int r = 0; r < kDayTimesRows; ++r) {
        StringGrid1->item(r, 0)->setText(kMorningNames[static_cast<std::size_t>(r)]);
        StringGrid2->item(r, 0)->setText(kEveningNames[static_cast<std::size_t>(r)]);
    }
}

void DayTimesPanel::DisablePlaces()
{
    btnPlace->setEnabled(false);
}

void DayTimesPanel::ClearPlace(const QString &note)
{
    // chosenName_ is left alone, so ChosenName still reports the user's choice while no times are
    // shown.
    place_.reset();
    placeSummer_.reset();
    clock_.reset();
    placeName_.clear();
    placeNote_ = note;
}

void DayTimesPanel::SetPlace(const QString &PlaceName)
{
    // Recorded before any outcome, including a name that turns out unknown or faulty.
    chosenName_ = PlaceName;
    if (!store_.IsOpen()) {
        // Without the database the panel shows the built-in Jerusalem.
        place_ = store::StarterPlaceInfo(store::StarterPlaces().front());
        placeSummer_.reset();
        clock_.reset();
        placeName_ = JerusalemName();
        return;
    }
    store::DataTable &t = store_.tblPlacess;
    // With places in the table an empty name changes nothing: the place loaded before, and its
    // times, stay.
    if (PlaceName.isEmpty()) {
        if (t.IsEmpty()) // no place at all: an empty panel that says so
            ClearPlace(QStringLiteral("אין מקומות ברשימה: הוסיפו מקום בכפתור \"...\"."));
        return;
    }
    // A name that is not in the list never gets another place's times.
    if (!t.Locate(QStringLiteral("PLACE"), PlaceName)) {
        ClearPlace(QStringLiteral("המקום \"%1\" אינו ברשימת המקומות.").arg(PlaceName));
        return;
    }
    // Reads the row that Locate just found.
    const store::PlaceRecord record = store::CurrentPlaceRecord(t);
    place_ = store::PlaceFromRecord(record);
    placeSummer_ = store::PlaceSummerDays(record);
    // Dropped so that ShowZmanim builds a clock for this place, not the previous one.
    clock_.reset();
    if (place_) {
        // zmanim::CurPlace follows only a place that gives times; a faulty record leaves it on the
        // previous place.
        zmanim::CurPlace = *place_;
        placeName_ = PlaceName;
    } else {
        placeName_.clear();
        const auto fault = store::PlaceRecordFault(record);
        // An empty field gets one note and a bad value the other, which quotes the value through
        // store::Ltr.
        placeNote_ = fault->value.isEmpty()
            ? QStringLiteral("לא ניתן לחשב זמנים למקום \"%1\": השדה \"%2\" ריק.")
                  .arg(PlaceName, fault->label)
            : QStringLiteral("לא ניתן לחשב זמנים למקום \"%1\": הערך \"%2\" בשדה \"%3\" אינו תקין.")
                  .arg(PlaceName, store::Ltr(fault->value), fault->label);
    }
}

bool DayTimesPanel::TakeChosenPlace()
{
    if (!store_.IsOpen())
        return false;
    // Checked before SetPlace so that text naming no place leaves the loaded place as it was,
    // instead of clearing it with a note.
    if (!store_.tblPlacess.Locate(QStringLiteral("PLACE"), cbbPlacess->currentText()))
        return false;
    SetPlace(cbbPlacess->currentText());
    return true;
}

void DayTimesPanel::ShowZmanim(const zmanim::CivilDate &date)
{
    // Without a place the time cells are blanked and inSummer_ turns false, so no stale times or
    // summer flag remain.
    if (!place_) {
        for (int r = 0; r < kDayTimesRows; ++r) {
            StringGrid1->item(r, 1)->setText(QString());
            StringGrid2->item(r, 1)->setText(QString());
        }
        inSummer_ = false;
        lblPlaceNote->setText(placeNote_);
        lblPlaceNote->show();
        return;
    }
    lblPlaceNote->hide();
    // Made lazily and kept across dates until SetPlace or ClearPlace resets it.
    if (!clock_)
        clock_.emplace(*place_, placeSummer_);
    const DayTimesRows rows = ComputeDayTimes(*clock_, place_->CandleMinutes, date,
        rb2->isChecked() ? DawnRule::Alot72 : DawnRule::Alot90);
    for (int r = 0; r < kDayTimesRows; ++r) {
        StringGrid1->item(r, 1)->setText(rows.morning[static_cast<std::size_t>(r)]);
        StringGrid2->item(r, 1)->setText(rows.evening[static_cast<std::size_t>(r)]);
    }
    inSummer_ = rows.inSummer;
}

// Scans the rows by index instead of calling Locate, so the table's current row does not move.
bool DayTimesPanel::HasPlace(const QString &name) const
{
    if (!store_.IsOpen())
        return false;
    const store::DataTable &places = store_.tblPlacess;
    const int column = places.ColumnIndex(QStringLiteral("PLACE"));
    for (int row = 0; row < places.rowCount(); ++row)
        if (places.data(places.index(row, column)).toString() == name)
            return true;
    return false;
}

void DayTimesPanel::PlaceTypingDone()
{
    // The box offers only places: a text that names none gives way to the chosen place,
    // whose times the panel shows.
    const QString text = cbbPlacess->currentText();
    // A listed name typed in full is kept even before it is chosen; any other text goes back to
    // chosenName_.
    if (text != chosenName_ && cbbPlacess->findText(text, Qt::MatchExactly) < 0)
        cbbPlacess->setEditText(chosenName_);
}

QString DayTimesPanel::PlaceNote() const
{
    // Empty whenever the label is hidden: while times are shown, and before the first ShowZmanim.
    return lblPlaceNote->isHidden() ? QString() : lblPlaceNote->text();
}

// Column 1 holds what ShowZmanim last wrote; the cell is empty until then.
QString DayTimesPanel::MorningTime(int row) const
{
    return StringGrid1->item(row, 1)->text();
}

QString DayTimesPanel::EveningTime(int row) const
{
    return StringGrid2->item(row, 1)->text();
}

} // namespace tavlenor::ui
