// The day-times panel of the main window (" זמני היום "): the place box with the button
// that manages the places, the two ways of reckoning dawn, and the sixteen times of the
// selected day at the chosen place, or a note saying why there are none. The rows come
// from the window-free day times (day_times.h); the panel loads the place and shows them.
#pragma once

#include "store/data_store.h"
#include "ui/main/day_times.h"

#include <QGroupBox>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavlenor::ui
{

// The place the day times start at: "ירושלים" when the list has it, else the list's first
// place; empty for an empty list.
QString StartPlaceName(const QStringList &places);

class DayTimesPanel : public QGroupBox
{
    Q_OBJECT

public:
    // The panel over the places table of the store (which may open later, or never).
    explicit DayTimesPanel(store::DataStore &store, QWidget *parent = nullptr);

    // Fills the place box and chooses the starting place in it; returns its name.
    QString ChooseStartPlace();
    // Lists the places of the table in the place box, keeping its text.
    void FillPlaces();
    // Writes the sixteen row names.
    void SetDayTimesNames();
    // The button that manages the places goes off (there is no database).
    void DisablePlaces();

    // Loads the named place: its times (on its time zone's clock when it has one), or, for
    // a name that is not in the table or a record that cannot give times, none and a note
    // that says so. Without the database, the built-in Jerusalem.
    void SetPlace(const QString &PlaceName);
    // Loads the place the box names when the table has it; false (nothing changes) when not.
    bool TakeChosenPlace();
    // Whether the places table has a place of that name (the table's current row stays).
    bool HasPlace(const QString &name) const;
    // The name last given to SetPlace: the place the user chose, whether or not it gives
    // times.
    QString ChosenName() const { return chosenName_; }
    // Shows the times of the date at the loaded place.
    void ShowZmanim(const zmanim::CivilDate &date);

    // Whether the times shown are on summer time (the zone's, or the place's own days).
    bool InSummer() const { return inSummer_; }
    // The place whose times the panel shows (empty when it shows none), and the note the
    // panel shows instead of times.
    QString PlaceName() const { return placeName_; }
    QString PlaceNote() const;
    const std::optional<zmanim::TPlaceInfo> &Place() const { return place_; }
    const std::optional<zmanim::SummerTimeDays> &PlaceSummer() const { return placeSummer_; }
    QString MorningTime(int row) const;
    QString EveningTime(int row) const;

signals:
    // The user chose a place in the box.
    void PlaceChosen();
    // The user chose how dawn is reckoned.
    void DawnRuleChosen();
    // The user asked to manage the places.
    void ManagePlacesClicked();

private:
    void ClearPlace(const QString &note);
    // Typing that names no place goes back to the chosen place's name.
    void PlaceTypingDone();

    store::DataStore &store_;
    QComboBox *cbbPlacess = nullptr;
    QPushButton *btnPlace = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QTableWidget *StringGrid2 = nullptr;
    QLabel *lblPlaceNote = nullptr;

    // The place of the day times: none when its record cannot give times.
    std::optional<zmanim::TPlaceInfo> place_;
    std::optional<zmanim::SummerTimeDays> placeSummer_;
    // The clock of place_, made at its first use; it keeps the span of dates between two
    // clock changes, so stepping through the days asks the tz database only at a change.
    std::optional<places::PlaceClock> clock_;
    QString placeName_; // the place of place_
    QString chosenName_; // the name last given to SetPlace
    QString placeNote_; // why there are no times
    bool inSummer_ = false;
};

} // namespace tavlenor::ui
