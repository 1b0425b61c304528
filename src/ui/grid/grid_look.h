// The grid's fonts and colours as the "CalSettings" record stores them, read without a
// window: the main window then puts them on the grid.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace tavlenor::ui
{

// What the record says about one area of the grid; what it does not say keeps the grid's.
struct AreaLook {
    struct TextFont {
        QFont font;
        QColor color; // the colour of the text
    };
    std::optional<TextFont> font; // from a readable font text
    std::optional<QColor> background; // from a colour value above 0
};

struct GridLook {
    std::array<AreaLook, 4> areas; // the title row, the body, the holiday band, the events band
    QStringList unreadable; // the font texts that could not be read
};

// The value of a column of the record, by its name ("ChagFont").
using RecordField = std::function<QVariant(const QString &column)>;

// Reads the four areas' font texts and colour values: an empty font text or a colour of 0
// or less says nothing, and a font text that cannot be read is listed in unreadable.
GridLook ReadGridLook(const RecordField &field);

} // namespace tavlenor::ui
