/*
 * Converts the 32-bit colour values the store keeps to and from names, text and QColor. When the
 * top byte is 0, the low three bytes hold red, green and blue, with red lowest. When the top byte
 * is 0xFF, the low bytes index kSystemColors and are resolved through the given QPalette. Any
 * other top byte is a special value that has no QColor. kColorIdents pairs values with identifiers
 * for lookups in both directions, and ColorToText falls back to "$" and eight hex digits when no
 * identifier matches.
 */
#include "store/colors.h"

#include <array>

namespace tavlenor::store
{

namespace
{

// Red sits in the lowest byte: clRed is 0x000000FF and clBlue is 0x00FF0000, which matches how
// ColorFromValue unpacks a value.
constexpr std::array<ColorIdent, 52> kColorIdents{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// The nearest palette colour for each Windows system colour index 0..30; an invalid
// role for the unused index 25.
struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr QPalette::ColorGroup kA = QPalette::Active;
// Each entry's position is its index, so inserting or removing an entry would shift every later
// system colour.
constexpr std::array<SystemColor, 31> kSystemColors{{
    {kA, QPalette::Midlight}, // 0 scroll bar
    {kA, QPalette::Dark}, // 1 desktop
    {kA, QPalette::Highlight}, // 2 active caption
    {QPalette::Inactive, QPalette::Highlight}, // 3 inactive caption
    {kA, QPalette::Window}, // 4 menu
    {kA, QPalette::Base}, // 5 window (the background of edits and lists)
    {kA, QPalette::Shadow}, // 6 window frame
    {kA, QPalette::WindowText}, // 7 menu text
    {kA, QPalette::Text}, // 8 window text (on the window background above)
    {kA, QPalette::HighlightedText}, // 9 caption text
    {kA, QPalette::Button}, // 10 active border
    {kA, QPalette::Button}, // 11 inactive border
    {kA, QPalette::Mid}, // 12 application workspace
    {kA, QPalette::Highlight}, // 13 highlight
    {kA, QPalette::HighlightedText}, // 14 highlight text
    {kA, QPalette::Button}, // 15 button face
    {kA, QPalette::Dark}, // 16 button shadow
    {QPalette::Disabled, QPalette::Text}, // 17 grey text
    {kA, QPalette::ButtonText}, // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {kA, QPalette::Light}, // 20 button highlight
    {kA, QPalette::Shadow}, // 21 3D dark shadow
    {kA, QPalette::Midlight}, // 22 3D light
    {kA, QPalette::ToolTipText}, // 23 info text
    {kA, QPalette::ToolTipBase}, // 24 info background
    {kA, QPalette::NColorRoles}, // 25 unused
    {kA, QPalette::Link}, // 26 hot light
    {kA, QPalette::Highlight}, // 27 gradient of the active caption
    {kA, QPalette::Midlight}, // 28 gradient of the inactive caption
    {kA, QPalette::Highlight}, // 29 menu highlight
    {kA, QPalette::Window}, // 30 menu bar
}};

// Only ASCII letters compare without regard to case, and every other character must match exactly.
// Both texts must end together: "CLRED" matches "clRed", but "clRedX" fails the final length
// check.
bool SameAsciiNoCase(QStringView a, const char *b)
{
    qsizetype i = 0;
    for (; b[i] != '\0'; ++i) {
        if (i >= a.size())
            return false;
        const char16_t x = a[i].unicode();
        // Casting through unsigned char widens a byte above 127 to 128..255 instead of a negative
        // value.
        const auto y = static_cast<char16_t>(static_cast<unsigned char>(b[i]));
        const auto lower = [](char16_t c) -> char16_t {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return i == a.size();
}

} // namespace

std::span<const ColorIdent> ColorIdents()
{
    return kColorIdents;
}

// A linear scan compares the raw 32 bits, so only a value that appears exactly in kColorIdents
// gets a name.
std::optional<QString> ColorToIdent(ColorValue value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (const ColorIdent &ident : kColorIdents)
        if (ident.value == bits)
            return QString::fromLatin1(ident.name);
    return std::nullopt;
}

std::optional<ColorValue> IdentToColor(QStringView ident)
{
    for (const ColorIdent &entry : kColorIdents)
        if (SameAsciiNoCase(ident, entry.name))
            return static_cast<ColorValue>(entry.value);
    return std::nullopt;
}

// A value with no name is written as "$" and eight upper-case hex digits: 0x00ABCDEF gives
// "$00ABCDEF".
QString ColorToText(ColorValue value)
{
    if (std::optional<QString> ident = ColorToIdent(value))
        return *ident;
    return u'$'
        + QStringLiteral("%1").arg(static_cast<std::uint32_t>(value), 8, 16, QChar(u'0')).toUpper();
}

QColor ColorFromValue(ColorValue value, const QPalette &palette)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // With a top byte of 0xFF, the low 24 bits are an index: 0xFF00000D is index 13, the active
    // Highlight of the palette. An index past 30, or the unused 25, gives an invalid QColor.
    if ((bits >> 24) == 0xFF) {
        const std::uint32_t index = bits & 0xFFFFFF;
        if (index >= kSystemColors.size() || kSystemColors[index].role == QPalette::NColorRoles)
            return {};
        return palette.color(kSystemColors[index].group, kSystemColors[index].role);
    }
    if ((bits >> 24) != 0)
        return {}; // "none", "default" and other special values
    // Red comes from the low byte, so 0x000000FF gives QColor(255, 0, 0).
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
        static_cast<int>((bits >> 16) & 0xFF));
}

ColorValue ValueFromColor(const QColor &color)
{
    if (!color.isValid())
        return kClNone;
    // toRgb converts a colour given in another spec first, so the red, green and blue channels are
    // read as RGB; alpha is not stored.
    const QColor rgb = color.toRgb();
    return static_cast<ColorValue>(static_cast<std::uint32_t>(rgb.red())
        | (static_cast<std::uint32_t>(rgb.green()) << 8)
        | (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

} // namespace tavlenor::store
