/*
 * A city search widget made of an edit, a list of at most kMostRows matches, and a credit line.
 * The city index is built once on the thread pool. A search typed before the build finishes shows
 * a disabled "loading" row and sets waiting_, and a watcher reruns that search when the build
 * ends. found_ holds the matches in the list's row order, so a row number picks a City, and Choose
 * emits CityChosen for it. An event filter makes Enter choose a city and Down move from the edit
 * into the list.
 */
#include "ui/places/city_search_box.h"

#include "ui/guard.h"

#include <QEvent>
#include <QFuture>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace tavlenor::ui
{
namespace
{

// The one build of the index, on the thread pool: reading 24,000 cities and the Hebrew
// catalogue takes about a tenth of a second, a pause the window need not show.
QFuture<void> &IndexBuild()
{
    // A function-local static, so the build is started on the first call only and every later call
    // returns the same future.
    static QFuture<void> build = QtConcurrent::run([] { places::CityIndex::All(); });
    return build;
}

} // namespace

// The English name is added only when the name is non-empty, begins with a Hebrew letter and
// differs from the English name. The country follows after a comma. For example, a Hebrew name
// with English name "X" and country "Y" gives "name (X), Y". U+2066 and U+2069 open and close a
// left-to-right isolate.
QString CityRowText(const places::City &city)
{
    QString text = city.name;
    // The English name helps one who typed it find the Hebrew one; the isolates keep it
    // and its parentheses in place inside the right-to-left row.
    if (!city.name.isEmpty() && city.name != city.englishName
        && city.name.front().script() == QChar::Script_Hebrew)
        text += QStringLiteral(" (\u2066") + city.englishName + QStringLiteral("\u2069)");
    if (!city.country.isEmpty())
        text += QStringLiteral(", ") + city.country;
    return text;
}

// Calling IndexBuild here also starts the build if nothing has started it yet.
bool CityIndexReady()
{
    return IndexBuild().isFinished();
}

TCitySearch::TCitySearch(QWidget *parent)
    : QWidget(parent)
{
    edtCity = new QLineEdit(this);
    edtCity->setObjectName(QStringLiteral("edtCity"));
    edtCity->setPlaceholderText(QStringLiteral("שם עיר בעברית או באנגלית"));
    auto *label = new QLabel(QStringLiteral("חיפוש עיר:"), this);
    label->setBuddy(edtCity);

    lstCities = new QListWidget(this);
    lstCities->setObjectName(QStringLiteral("lstCities"));
    lstCities->setUniformItemSizes(true);
    // Six rows in view; the rest scroll.
    lstCities->setFixedHeight(
        lstCities->fontMetrics().height() * 6 + 2 * lstCities->frameWidth() + 6);

    auto *credit = new QLabel(QStringLiteral("נתוני ערים: GeoNames (CC BY 4.0)"), this);
    credit->setObjectName(QStringLiteral("lblCityCredit"));
    QFont small = credit->font();
    // pointSizeF is negative when the font is sized in pixels. In that case the pixel size is cut
    // to 85% with a floor of 9: 12 px gives 10, and 10 px gives 8, raised to 9.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(small.pixelSize() * 85 / 100, 9));
    credit->setFont(small);
    credit->setForegroundRole(QPalette::PlaceholderText);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edtCity, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(lstCities);
    layout->addWidget(credit);

    connect(edtCity, &QLineEdit::textChanged, this, GuardedSlot(this, &TCitySearch::edtCityChange));
    // Both a click and an activation lead to Choose. Rows that are not matches, such as the
    // loading or no-match row, are rejected by Choose's bounds check.
    const auto choose
        = [this](QListWidgetItem *item) { Guarded(this, [&] { Choose(lstCities->row(item)); }); };
    connect(lstCities, &QListWidget::itemClicked, this, choose);
    connect(lstCities, &QListWidget::itemActivated, this, choose);
    edtCity->installEventFilter(this);
    lstCities->installEventFilter(this);

    // The watcher is parented to this widget and is created only while the build is running.
    if (!CityIndexReady()) {
        auto *watcher = new QFutureWatcher<void>(this);
        connect(watcher, &QFutureWatcherBase::finished, this,
            GuardedSlot(this, &TCitySearch::IndexReady));
        watcher->setFuture(IndexBuild());
    }
}

void TCitySearch::Clear()
{
    edtCity->clear();
    lstCities->clear();
    found_.clear();
}

// Every edit starts over: the old rows, the matches and the waiting flag are dropped. Blank or
// all-space text leaves an empty list.
void TCitySearch::edtCityChange(const QString &text)
{
    lstCities->clear();
    found_.clear();
    waiting_ = false;
    if (text.trimmed().isEmpty())
        return;
    if (!CityIndexReady()) {
        waiting_ = true;
        auto *item = new QListWidgetItem(QStringLiteral("טוען את רשימת הערים…"), lstCities);
        item->setFlags(Qt::NoItemFlags);
        return;
    }
    found_ = places::CityIndex::All().Find(text, kMostRows);
    for (const places::City &city : found_) {
        auto *item = new QListWidgetItem(CityRowText(city), lstCities);
        // The tooltip shows the English name, the zone and the population, grouped by the Hebrew
        // locale.
        item->setToolTip(QStringLiteral("%1 · %2 · %3 תושבים")
                             .arg(city.englishName, city.zone,
                                 QLocale(QLocale::Hebrew).toString(city.population)));
    }
    if (found_.empty()) {
        auto *item = new QListWidgetItem(QStringLiteral("לא נמצאה עיר בשם זה"), lstCities);
        item->setFlags(Qt::NoItemFlags);
    }
}

// A rerun happens only if a search was typed during the build. It uses the edit's current text, so
// the latest typing is searched.
void TCitySearch::IndexReady()
{
    if (waiting_)
        edtCityChange(edtCity->text());
}

void TCitySearch::Choose(int row)
{
    // Rejects -1 (no current row) and any row past found_.
    if (row < 0 || static_cast<std::size_t>(row) >= found_.size())
        return;
    lstCities->setCurrentRow(row);
    emit CityChosen(found_[static_cast<std::size_t>(row)]);
}

bool TCitySearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter chooses a city, and never confirms the window around the search.
    if (watched == edtCity && enter) {
        if (!found_.empty())
            Choose(std::max(lstCities->currentRow(), 0));
        return true;
    }
    // Down moves into the list only when there are matches, selecting the first row if none is
    // selected.
    if (watched == edtCity && key == Qt::Key_Down && !found_.empty()) {
        lstCities->setFocus();
        lstCities->setCurrentRow(std::max(lstCities->currentRow(), 0));
        return true;
    }
    // Enter in the list is consumed too, so it never reaches a dialog's default button.
    if (watched == lstCities && enter) {
        Choose(lstCities->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavlenor::ui
