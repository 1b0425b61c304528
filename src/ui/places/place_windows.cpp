/*
 * Builds the two windows over the places table. TfrmPlaceLists shows only the PLACE column, finds
 * by prefix and drives add, edit and delete; TfrmPlaceSet shows one row in eight edits and a zone
 * box, can fill them from a city found by name, checks them with CheckPlace and writes them back.
 * An add or edit runs in order: the list starts the row with Append or Edit, the place window
 * loads it, OK checks the input and keeps the values in confirmed_, and the commit callback the
 * list hands the window writes them and posts. The order of kFields is the index of every edit, so
 * the index constants, the layout tables and the PlaceInput built on OK must all follow it.
 */
#include "ui/places/place_windows.h"

#include "places/city_search.h"
#include "store/data_table.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/places/city_search_box.h"
#include "ui/places/place_check.h"

#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>

namespace tavlenor::ui
{
namespace
{

// One edit of the place window: its table column, its label, and whether its text runs left to
// right.
struct PlaceField {
    const char *column;
    const char *label;
    bool leftToRight;
};

// The position here is the index into edits_ and labels_; kLong and the other constants below,
// rowOf, columnOf and the PlaceInput built in btnOKClick all count on this order.
constexpr PlaceField kFields[8] = {
    {"PLACE", "שם המקום:", false},
    {"LAT", "קו רוחב:", true},
    {"LONG", "קו אורך (מזרח חיובי):", true},
    {"HIGHT", "גובה:", true},
    {"TDFG", "הפרש שעות:", true},
    {"HDLN", "הדלקת נרות (דקות מהשקיעה):", true},
    {"DST_BEGIN", "התחלת שעון קיץ:", true},
    {"DST_END", "סיום:", true},
};

QString Column(int i)
{
    return QLatin1String(kFields[i].column);
}

// Index 0 is the name and 1 the latitude; those two are used by number.
constexpr int kLong = 2, kHeight = 3, kTimeDiff = 4, kCandle = 5, kDstBegin = 6, kDstEnd = 7;

QString ValueText(const QVariant &value)
{
    // A null value gives an empty edit. Dates are shown as dd/MM/yyyy, which ReadDate reads back
    // with its first format.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

QString NumberText(double value)
{
    // The shortest text that reads back to the same double, so 31.78 shows as "31.78" with no
    // trailing zeros.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The longitude as the window shows it, east positive; a stored text that is not a
// number is shown as it is, for the check to refuse.
QString ShownLongitude(const QVariant &stored)
{
    bool ok = false;
    // A stored -35.2 shows as 35.2.
    const double west = stored.toDouble(&ok);
    return ok ? NumberText(EastWestLongitude(west)) : ValueText(stored);
}

// The zones of the system's tz database by their IANA names, sorted; the first entry,
// empty, is "no zone".
const QStringList &ZoneNames()
{
    // Built on the first call and kept for the rest of the process.
    static const QStringList names = [] {
        QStringList list;
        for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
            const QString name = QString::fromLatin1(id);
            // Qt adds fixed offsets ("UTC+03:00") that are not names of the database.
            if (!name.startsWith(QLatin1String("UTC+")) && !name.startsWith(QLatin1String("UTC-")))
                list << name;
        }
        list.sort();
        list.removeDuplicates();
        // The empty entry is added after sorting so it stays first.
        list.prepend(QString());
        return list;
    }();
    return names;
}

QLabel *TitlePanel(const QString &text, QWidget *parent, bool italic)
{
    auto *panel = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    font.setBold(true);
    font.setItalic(italic);
    panel->setFont(font);
    panel->setObjectName(QStringLiteral("pnlTitle")); // the skin's title colour
    return panel;
}

} // namespace

TfrmPlaceSet::TfrmPlaceSet(store::DataTable &places, QWidget *parent)
    : TDataDialog(places, parent)
{
    setWindowTitle(QStringLiteral("הגדרת מקום"));
    setMinimumSize(306, 296);

    search_ = new TCitySearch(this);
    connect(search_, &TCitySearch::CityChosen, this,
        [this](const places::City &city) { Guarded(this, [&] { CityChosen(city); }); });

    auto *grid = new QGridLayout;
    // Rows: the name alone, then two fields a row, the candle minutes alone, the zone
    // alone, the summer days.
    const int rowOf[8] = {0, 1, 1, 2, 2, 3, 5, 5};
    const int columnOf[8] = {0, 0, 2, 0, 2, 0, 0, 2};
    for (int i = 0; i < 8; ++i) {
        auto *edit = new QLineEdit(this);
        // The object names follow the columns: edtPLACE, edtLAT and so on.
        edit->setObjectName(QStringLiteral("edt") + Column(i));
        if (kFields[i].leftToRight) {
            edit->setLayoutDirection(Qt::LeftToRight);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        }
        if (i >= kDstBegin)
            edit->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
        auto *label = new QLabel(QString::fromUtf8(kFields[i].label), this);
        label->setBuddy(edit);
        // The name and candle edits span three grid columns and fill their row; the others take
        // one, so two fields share a row.
        const bool wide = i == 0 || i == kCandle;
        grid->addWidget(label, rowOf[i], columnOf[i]);
        grid->addWidget(edit, rowOf[i], columnOf[i] + 1, 1, wide ? 3 : 1);
        edits_[i] = edit;
        labels_[i] = label;
    }

    cbbZone = new QComboBox(this);
    cbbZone->setObjectName(QStringLiteral("cbbZone"));
    cbbZone->setEditable(true);
    // The box is editable so a name can be typed, but a typed name is never added to the list,
    // which stays the database's zones.
    cbbZone->setInsertPolicy(QComboBox::NoInsert);
    cbbZone->setMaxVisibleItems(15);
    cbbZone->addItems(ZoneNames());
    cbbZone->setLayoutDirection(Qt::LeftToRight);
    cbbZone->lineEdit()->setPlaceholderText(QStringLiteral("ללא (הפרש שעות ושעון קיץ)"));
    // Any part of the name finds it: "york" gives America/New_York.
    cbbZone->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbbZone->completer()->setFilterMode(Qt::MatchContains);
    cbbZone->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    auto *zoneLabel = new QLabel(QStringLiteral("אזור זמן:"), this);
    zoneLabel->setBuddy(cbbZone);
    grid->addWidget(zoneLabel, 4, 0);
    grid->addWidget(cbbZone, 4, 1, 1, 3);
    // Every change of the zone text, typing included, shows or hides the clock fields at once.
    connect(cbbZone, &QComboBox::editTextChanged, this, [this] { ShowClockFields(); });
    // The zone is read after the candle minutes, before the summer days it replaces.
    setTabOrder(edits_[kCandle], cbbZone);
    setTabOrder(cbbZone, edits_[kDstBegin]);
    setTabOrder(edits_[kDstBegin], edits_[kDstEnd]);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *btnOK = buttons->addButton(QStringLiteral("אישור"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("ביטול"), QDialogButtonBox::RejectRole);
    // Enter in the window confirms through OK.
    btnOK->setDefault(true);
    connect(
        buttons, &QDialogButtonBox::accepted, this, GuardedSlot(this, &TfrmPlaceSet::btnOKClick));
    connect(buttons, &QDialogButtonBox::rejected, this, GuardedSlot(this, &TfrmPlaceSet::reject));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TitlePanel(QStringLiteral(" הגדרת מקום"), this, true));
    layout->addWidget(search_);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

QString TfrmPlaceSet::ZoneText() const
{
    return cbbZone->currentText().trimmed();
}

void TfrmPlaceSet::ShowClockFields()
{
    // Whitespace alone counts as no zone, as in CheckPlace, which trims too.
    const bool ownClock = ZoneText().isEmpty();
    for (int i : {kTimeDiff, kDstBegin, kDstEnd}) {
        labels_[i]->setVisible(ownClock);
        edits_[i]->setVisible(ownClock);
    }
}

void TfrmPlaceSet::LoadRow()
{
    for (int i = 0; i < 8; ++i) {
        const QVariant value = Table().Field(Column(i));
        edits_[i]->setText(i == kLong ? ShownLongitude(value) : ValueText(value));
        // Loading is not a change: clearing the flag keeps HasUnsavedChanges from seeing the
        // loaded values as edits.
        edits_[i]->setModified(false);
    }
    // A database whose TZID column could not be added keeps places without a zone.
    const bool zones = Table().ColumnIndex(QStringLiteral("TZID")) >= 0;
    // HasUnsavedChanges compares the box with this; without a TZID column it is empty, like the
    // box, so no change is seen.
    originalZone_ = zones ? Table().Field(QStringLiteral("TZID")).toString().trimmed() : QString();
    cbbZone->setEnabled(zones);
    cbbZone->setToolTip(zones ? QString()
                              : QStringLiteral("קובץ הנתונים אינו שומר אזורי זמן; "
                                               "המקום נשמר עם הפרש שעות ושעון קיץ."));
    cbbZone->setEditText(originalZone_);
    // Called directly as well, so the clock fields match the zone even when setting the text
    // changed nothing.
    ShowClockFields();
    search_->Clear();
    // Taken after loading, so btnOKClick can tell when one of the printed cities is being renamed.
    originalName_ = edits_[0]->text();
    // A new place usually starts from a city found by name; an old one from its name.
    if (Table().State() == store::TableState::Insert) {
        search_->SearchBox()->setFocus();
    } else {
        edits_[0]->setFocus();
        edits_[0]->selectAll();
    }
}

void TfrmPlaceSet::CityChosen(const places::City &city)
{
    // Each filled edit is marked modified, so a chosen city counts as an unsaved change.
    const auto fill = [](QLineEdit *edit, const QString &text) {
        edit->setText(text);
        edit->setModified(true);
    };
    fill(edits_[0], city.name);
    fill(edits_[1], NumberText(city.latitude));
    fill(edits_[kLong], NumberText(city.longitude)); // both east positive
    if (cbbZone->isEnabled()) {
        cbbZone->setEditText(city.zone);
    } else {
        // Without the zone box the zone becomes whole hours: a city on America/New_York fills -5.
        fill(edits_[kTimeDiff], QString::number(ZoneWholeHours(city.zone)));
    }
    // Only a new place takes the city's customary candle minutes; an edited place keeps its own.
    if (Table().State() == store::TableState::Insert)
        fill(edits_[kCandle], QString::number(places::DefaultCandleMinutes(city)));
    // The catalogue gives no height: a city found by name stands at sea level unless the
    // user says otherwise.
    if (edits_[kHeight]->text().trimmed().isEmpty())
        fill(edits_[kHeight], QStringLiteral("0"));
}

bool TfrmPlaceSet::HasUnsavedChanges() const
{
    // Any of three things counts as a change: the table's own flag, a zone that differs from the
    // loaded one, or an edit marked modified.
    if (Table().Modified() || ZoneText() != originalZone_)
        return true;
    for (const QLineEdit *edit : edits_)
        if (edit->isModified())
            return true;
    return false;
}

void TfrmPlaceSet::btnOKClick()
{
    // The field order must match PlaceInput's members, which follow kFields, with the zone last.
    const PlaceInput input{edits_[0]->text(), edits_[1]->text(), edits_[2]->text(),
        edits_[3]->text(), edits_[4]->text(), edits_[5]->text(), edits_[6]->text(),
        edits_[7]->text(), ZoneText()};
    // The other places' names: the table's rows but the one being edited.
    QStringList others;
    const int column = Table().ColumnIndex(QStringLiteral("PLACE"));
    // Skipping the current row means a place keeping its own name is not refused as a duplicate.
    for (int row = 0; row < Table().rowCount(); ++row)
        if (row != Table().RecNo())
            others << Table().data(Table().index(row, column)).toString();
    const PlaceCheck check = CheckPlace(input, others);
    if (!check.values) {
        ShowWarning(check.error, this);
        return; // the window stays open with the user's text
    }
    const PlaceValues &v = *check.values;
    // Asked only when one of the four printed cities gets a new name; No leaves the window open
    // with the typed values and nothing confirmed.
    if (IsPrintCity(originalName_) && v.name != originalName_
        && !AskYesNo(QStringLiteral("\"%1\" היא אחת מארבע הערים שזמניהן מודפסים בלוח החודשי. "
                                    "לאחר שינוי השם הלוח המודפס לא ימצא אותה. האם להמשיך?")
                         .arg(originalName_),
            this))
        return;
    // Kept for WriteRow, which the commit callback calls; accept then closes the window.
    confirmed_ = v;
    accept();
}

void TfrmPlaceSet::WriteRow()
{
    // Without a confirmed OK nothing is written.
    if (!confirmed_)
        return;
    const PlaceValues &v = *confirmed_;
    Table().SetField(QStringLiteral("PLACE"), v.name);
    Table().SetField(QStringLiteral("LAT"), v.latitude);
    // West positive, as CheckPlace converted it.
    Table().SetField(QStringLiteral("LONG"), v.longitude);
    Table().SetField(QStringLiteral("HIGHT"), v.height);
    Table().SetField(QStringLiteral("TDFG"), v.timeDiff);
    Table().SetField(QStringLiteral("HDLN"), v.candleMinutes);
    Table().SetField(QStringLiteral("DST_BEGIN"), v.dstBegin);
    Table().SetField(QStringLiteral("DST_END"), v.dstEnd);
    // The zone is written only when the table has the column, as LoadRow reads it only then.
    if (Table().ColumnIndex(QStringLiteral("TZID")) >= 0)
        Table().SetField(QStringLiteral("TZID"), v.timeZone);
}

TfrmPlaceLists::TfrmPlaceLists(store::DataTable &places, QWidget *parent)
    : QDialog(parent)
    , places_(places)
{
    setWindowTitle(QStringLiteral("ניהול מקומות"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(408, 260);

    auto *title = new QLabel(QStringLiteral("הגדרות איזורים"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);

    edtFind = new QLineEdit(this);
    auto *findLabel = new QLabel(QStringLiteral("איתור מקום:"), this);
    findLabel->setBuddy(edtFind);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(edtFind, 1);

    places_.SetColumnTitle(QStringLiteral("PLACE"), QStringLiteral("שם מקום"));
    gridPlacess = new QTableView(this);
    gridPlacess->setModel(&places_);
    // Every column but PLACE is hidden, so the list shows names only.
    for (int c = 0; c < places_.columnCount(); ++c)
        gridPlacess->setColumnHidden(c, c != places_.ColumnIndex(QStringLiteral("PLACE")));
    gridPlacess->setColumnWidth(places_.ColumnIndex(QStringLiteral("PLACE")), 240);
    gridPlacess->horizontalHeader()->setStretchLastSection(true);
    gridPlacess->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPlacess->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change through the place window, where they are checked.
    gridPlacess->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPlacess->setAlternatingRowColors(true);
    // The filter on the viewport catches double clicks on the cells; see eventFilter.
    gridPlacess->viewport()->installEventFilter(this);

    btnAdd = new QPushButton(QStringLiteral("הוסף"), this);
    btnEdit = new QPushButton(QStringLiteral("ערוך"), this);
    btnDelete = new QPushButton(QStringLiteral("מחק"), this);
    auto *btnClose = new QPushButton(QStringLiteral("יציאה"), this);
    auto *PanelRight = new QVBoxLayout;
    for (QPushButton *b : {btnAdd, btnEdit, btnDelete, btnClose})
        PanelRight->addWidget(b);
    PanelRight->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addLayout(PanelRight);
    body->addWidget(gridPlacess, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(findRow);
    layout->addLayout(body, 1);

    // One place window is made here and reused for every add and edit.
    place_ = new TfrmPlaceSet(places_, this);

    connect(btnAdd, &QPushButton::clicked, this, GuardedSlot(this, &TfrmPlaceLists::btnAddClick));
    connect(btnEdit, &QPushButton::clicked, this, GuardedSlot(this, &TfrmPlaceLists::btnEditClick));
    connect(
        btnDelete, &QPushButton::clicked, this, GuardedSlot(this, &TfrmPlaceLists::btnDeleteClick));
    connect(btnClose, &QPushButton::clicked, this, GuardedSlot(this, [this] { close(); }));
    connect(
        edtFind, &QLineEdit::textChanged, this, GuardedSlot(this, &TfrmPlaceLists::edtFindChange));
    // The list's current row and the cursor's follow each other.
    connect(gridPlacess->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        GuardedSlot(this, [this] {
            // Only the user's moves: a row that leaves while being written (a refused post
            // cancels it) moves the view, and must not post it again.
            const QModelIndex current = gridPlacess->currentIndex();
            if (places_.State() == store::TableState::Browse && current.isValid()
                && current.row() != places_.RecNo())
                places_.SetRecNo(current.row());
        }));
    connect(&places_, &store::DataTable::CurrentRowChanged, this,
        GuardedSlot(this, &TfrmPlaceLists::tblPlacessRowChange));
    // Selects the table's current row in the view and sets the buttons before the window is first
    // shown.
    tblPlacessRowChange(places_.RecNo());
    ShowRow();
}

void TfrmPlaceLists::tblPlacessRowChange(int row)
{
    // Selecting only when the view is on another row keeps the two current rows from setting each
    // other over and over.
    if (row >= 0 && row != gridPlacess->currentIndex().row())
        gridPlacess->selectRow(row);
}

void TfrmPlaceLists::SetReadOnly(const QString &reason)
{
    // An empty reason makes the list writable again and clears the tooltips.
    readOnly_ = reason;
    btnAdd->setToolTip(reason);
    btnEdit->setToolTip(reason);
    btnDelete->setToolTip(reason);
    ShowRow();
}

void TfrmPlaceLists::ShowRow()
{
    const bool writable = readOnly_.isEmpty();
    // Add needs only a writable table; edit and delete also need a row.
    const bool any = places_.rowCount() > 0;
    btnAdd->setEnabled(writable);
    btnEdit->setEnabled(writable && any);
    btnDelete->setEnabled(writable && any);
}

void TfrmPlaceLists::RunPlaceWindow(const std::function<void()> &startRow)
{
    // Confirming posts while the place window is open; a refused row is dropped and the
    // window keeps the user's values for another OK, which starts the row again.
    place_->SetCommit([this, startRow] {
        if (places_.State() == store::TableState::Browse)
            startRow();
        place_->WriteRow();
        places_.Post();
    });
    // The row is started before LoadRow, so an add loads the new, empty row.
    startRow();
    place_->LoadRow();
    // Anything but an accepted window cancels the row in the table.
    if (place_->exec() != QDialog::Accepted)
        places_.Cancel();
    // The buttons are refreshed, since an add may give the first row.
    ShowRow();
}

void TfrmPlaceLists::btnAddClick()
{
    if (!readOnly_.isEmpty())
        return;
    RunPlaceWindow([this] { places_.Append(); });
}

void TfrmPlaceLists::btnEditClick()
{
    // A RecNo below zero means no current row, so there is nothing to edit.
    if (!readOnly_.isEmpty() || places_.RecNo() < 0)
        return;
    RunPlaceWindow([this] { places_.Edit(); });
}

void TfrmPlaceLists::btnDeleteClick()
{
    if (!readOnly_.isEmpty() || places_.RecNo() < 0)
        return;
    // Read before Delete, as the row is gone afterwards and the signal still needs the name.
    const QString name = places_.Field(QStringLiteral("PLACE")).toString();
    // One question: a city of the printed calendar says what its deletion costs.
    const QString question = IsPrintCity(name)
        ? QStringLiteral("\"%1\" היא אחת מארבע הערים שזמניהן מודפסים בלוח החודשי; "
                         "בלעדיה הלוח המודפס יחסר את זמניה. האם למחוק אותה?")
              .arg(name)
        : QStringLiteral("הנך עומד למחוק את הרשומה,  האם להמשיך?");
    if (!AskYesNo(question, this))
        return;
    places_.Delete();
    // Turns edit and delete off when the last row has gone.
    ShowRow();
    emit PlaceDeleted(name);
}

void TfrmPlaceLists::edtFindChange(const QString &text)
{
    // An empty find box searches nothing; the buttons are refreshed only when LocatePrefix reports
    // a match.
    if (!text.isEmpty() && places_.LocatePrefix(QStringLiteral("PLACE"), text))
        ShowRow();
}

bool TfrmPlaceLists::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on a name edits it (the title row is outside the viewport).
    if (watched == gridPlacess->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a double click on a cell edits; one on the empty space below the rows does nothing.
        if (gridPlacess->indexAt(mouse->position().toPoint()).isValid())
            Guarded(this, [this] { btnEditClick(); });
        // The double click is consumed either way, so the view never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavlenor::ui
