// HebCalDelegate paints the month grid's cells from what the model says of them (the
// roles of HebCalModel) and from the look it is given: the colours and fonts of the day
// cells, the title row, the holiday band and the events band. The view's own state reaches
// it only as Qt hands it to every delegate: the selected cell, the focus, the palette and
// the reading order in the style option.
#pragma once

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

namespace tavlenor::ui
{

// A font with the colour its text is written in.
struct GridFont {
    QFont font;
    QColor color;
};

// The colours and fonts of the grid.
struct HebCalLook {
    QColor color = Qt::white; // background of the day cells
    GridFont body; // the day numbers
    QColor fixedColor; // background of the title row
    GridFont fixedFont; // the weekday names
    QColor chagColor = Qt::yellow; // the holiday band
    GridFont chagFont;
    QColor eventColor = Qt::yellow; // the events band
    GridFont eventFont;
};

// The height of the holiday band at the top of a day cell and of the events band at its
// bottom, in logical pixels.
inline constexpr int kBandHeight = 15;

// Paints a cell: its background, its text centred, the holiday band over its top, the
// events band over its bottom, and the marks of the selected day and of today.
class HebCalDelegate : public QStyledItemDelegate
{
public:
    explicit HebCalDelegate(QObject *parent = nullptr);

    const HebCalLook &Look() const { return look_; }
    HebCalLook &Look() { return look_; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

private:
    HebCalLook look_;
};

} // namespace tavlenor::ui
