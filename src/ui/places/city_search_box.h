// TCitySearch, the search of a city by name in the place window: a field ("חיפוש עיר:")
// that lists, as the user types, the cities whose Hebrew or English name has a word
// starting with the text, largest first, each with its country; choosing one hands it to
// the window. Under the list stands the credit of the city data (GeoNames).
#pragma once

#include "places/city_search.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tavlenor::ui
{

// The text of a city in the list: its name, the English one beside it where the name is
// Hebrew, and its country: "ניו יורק (New York City), ארה"ב"; "Zürich, שוויץ".
QString CityRowText(const places::City &city);

// Starts building the index of every city on a worker thread, once a process; true when
// it is ready. The first search of the program then waits for no one.
bool CityIndexReady();

class TCitySearch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMostRows = 20;

    explicit TCitySearch(QWidget *parent = nullptr);

    QLineEdit *SearchBox() const { return edtCity; }
    QListWidget *Results() const { return lstCities; }
    // The cities listed, in the list's order.
    const std::vector<places::City> &Found() const { return found_; }
    // Empties the field and the list.
    void Clear();

signals:
    void CityChosen(const tavlenor::places::City &city);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edtCityChange(const QString &text);
    void Choose(int row);
    void IndexReady();

    QLineEdit *edtCity = nullptr;
    QListWidget *lstCities = nullptr;
    std::vector<places::City> found_;
    bool waiting_ = false; // a search waits for the index
};

} // namespace tavlenor::ui
