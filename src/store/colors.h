// Colour values as the calendar stores them: 32 bits with red in the low byte, then green,
// then blue, high byte 0 ($000000FF is red). Values with high byte FF name a system
// colour by its index in the low byte; $1FFFFFFF is "none" and $20000000 "default".
// Many colours also have an identifier ("clRed"), used in font texts.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>

namespace tavlenor::store
{

using ColorValue = std::int32_t;

inline constexpr ColorValue kClBlack = 0x00000000;
inline constexpr ColorValue kClRed = 0x000000FF;
inline constexpr ColorValue kClNone = 0x1FFFFFFF;
inline constexpr ColorValue kClDefault = 0x20000000;
inline constexpr ColorValue kClWindowText = static_cast<ColorValue>(0xFF000008u);

struct ColorIdent {
    const char *name;
    std::uint32_t value;
};

// The 52 identifiers in their traditional order, clBlack first and clWindowText last.
std::span<const ColorIdent> ColorIdents();

// The identifier of a value; none when it has none. ColorToIdent(0xFF) == "clRed".
std::optional<QString> ColorToIdent(ColorValue value);

// The value of an identifier, compared without regard to ASCII case;
// IdentToColor(u"clNavy") == 0x00800000.
std::optional<ColorValue> IdentToColor(QStringView ident);

// The identifier, or "$" and eight upper-case hex digits: ColorToText(0x00123456) ==
// "$00123456", ColorToText(0xFF000008) == "clWindowText".
QString ColorToText(ColorValue value);

// The colour on screen: plain values directly, system colours from the palette (the
// nearest role, clWindowText the palette's text colour); an invalid QColor for "none",
// "default" and unknown system indexes.
QColor ColorFromValue(ColorValue value, const QPalette &palette = QPalette());

// The plain value of a colour; ValueFromColor(Qt::red) == 0xFF. An invalid colour gives
// kClNone.
ColorValue ValueFromColor(const QColor &color);

} // namespace tavlenor::store
