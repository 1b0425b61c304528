// The places the day times are computed for: TfrmPlaceLists, the list with find-as-you-type
// and its commands, and TfrmPlaceSet, the window of one place. Both work on the places
// table of the main window; its current row is the place shown or edited.
#pragma once

#include "ui/data_dialog.h"
#include "ui/places/place_check.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tavlenor::places
{
struct City;
}

namespace tavlenor::ui
{

class TCitySearch;

class TfrmPlaceSet : public TDataDialog
{
    Q_OBJECT

public:
    TfrmPlaceSet(store::DataTable &places, QWidget *parent = nullptr);

    // Fills the edits from the table's current row (the new row after an append).
    void LoadRow();
    // Writes the values confirmed by OK into the row being edited or inserted.
    void WriteRow();
    // The edits, for tests: PLACE, LAT, LONG (east positive), HIGHT, TDFG, HDLN,
    // DST_BEGIN, DST_END.
    QLineEdit *Edit(int column) const { return edits_[column]; }
    // The time zone (TZID): an IANA name, empty for none.
    QComboBox *ZoneBox() const { return cbbZone; }
    TCitySearch *CitySearch() const { return search_; }

protected:
    bool HasUnsavedChanges() const override;

private slots:
    void btnOKClick();

private:
    // Fills the name, coordinates and zone of a city found by name (and, for a new place,
    // its customary candle-lighting minutes); the height stays the user's.
    void CityChosen(const places::City &city);
    // The time difference and the summer days belong to a place without a zone.
    void ShowClockFields();
    QString ZoneText() const;

    TCitySearch *search_ = nullptr;
    QLineEdit *edits_[8] = {};
    QLabel *labels_[8] = {};
    QComboBox *cbbZone = nullptr;
    QString originalName_;
    QString originalZone_;
    std::optional<PlaceValues> confirmed_; // the checked values of the last OK
};

class TfrmPlaceLists : public QDialog
{
    Q_OBJECT

public:
    TfrmPlaceLists(store::DataTable &places, QWidget *parent = nullptr);

    QLineEdit *FindBox() const { return edtFind; }
    QTableView *List() const { return gridPlacess; }
    TfrmPlaceSet *PlaceWindow() const { return place_; }
    // For a database that can only be read: the list and the find box work, add, edit and
    // delete are off with the reason as their tooltip.
    void SetReadOnly(const QString &reason);

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void edtFindChange(const QString &text);

signals:
    // A place was deleted from the list (its name as it was).
    void PlaceDeleted(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowRow();
    void RunPlaceWindow(const std::function<void()> &startRow);
    void tblPlacessRowChange(int row);

    store::DataTable &places_;
    QLineEdit *edtFind = nullptr;
    QTableView *gridPlacess = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    TfrmPlaceSet *place_ = nullptr;
    QString readOnly_; // why the list cannot be changed; empty when it can
};

} // namespace tavlenor::ui
