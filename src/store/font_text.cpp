/*
 * Writes a font and colour as a text of four comma-separated items (quoted family, point size,
 * bracketed style names joined by "|", bracketed colour) and reads such a text back. SplitItems
 * cuts the text into items, ReadDecimal, ReadHex and ReadColor read the size and colour, and
 * TextToFont checks every item before it touches its argument, so a failure, thrown by Fail as
 * FontTextError with a Hebrew reason, leaves the font and colour as they were.
 */
#include "store/font_text.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

namespace tavlenor::store
{

namespace
{

// The blanks that end an unquoted item: every control character and the space.
bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

// Items are separated by commas, with blanks around them ignored; for example ` "Times ""X""", 12
// ,[Bold]` gives three items: Times "X", 12 and [Bold].
QStringList SplitItems(QStringView text)
{
    // A NUL ends the text, as it ends the character string the format came from.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            // Up to the closing quote (or the end); a doubled quote stands for one.
            for (++i; i < n; ++i) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(text[i]) && text[i] != u',')
                ++i;
            item = text.mid(start, i - start).toString();
        }
        items.append(item);
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i < n && text[i] == u',') {
            // When the comma is the very last character no further item would start, so the empty
            // one is added here: "a," gives "a" and an empty item.
            if (i + 1 == n)
                items.append(QString()); // a trailing comma leaves an empty last item
            do
                ++i;
            while (i < n && IsBlank(text[i]));
        }
    }
    return items;
}

// A decimal integer with an optional sign, within 32 bits.
std::optional<std::int64_t> ReadDecimal(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
        // Checked per digit, so a long run of digits stops before the accumulator overflows; the
        // bound allows 2147483648 so that "-2147483648" is read, while the check after the sign
        // rejects "+2147483648".
        if (n > 0x80000000LL)
            return std::nullopt;
    }
    n = negative ? -n : n;
    if (n > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return n;
}

// "$" and 1 to 8 hex digits (leading zeros aside), read as 32 unsigned bits.
std::optional<std::uint32_t> ReadHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (const QChar ch : digits) {
        const char16_t c = ch.unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        n = n * 16 + static_cast<std::uint64_t>(digit);
        // Leading zeros add nothing to n, so "000000001" is read while "100000000" is refused.
        if (n > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(n);
}

std::optional<ColorValue> ReadColor(QStringView text)
{
    // A colour name is tried first, then "$" with hex digits, then a signed decimal; hex and
    // decimal values are cast straight to ColorValue.
    if (std::optional<ColorValue> ident = IdentToColor(text))
        return ident;
    if (text.startsWith(u'$')) {
        if (std::optional<std::uint32_t> bits = ReadHex(text.mid(1)))
            return static_cast<ColorValue>(*bits);
        return std::nullopt;
    }
    if (std::optional<std::int64_t> n = ReadDecimal(text))
        return static_cast<ColorValue>(*n);
    return std::nullopt;
}

[[noreturn]] void Fail(const QString &text, const QString &why)
{
    throw FontTextError(QStringLiteral("תיאור הגופן \"%1\" אינו תקין: %2").arg(text, why));
}

// Sizes in points that a font can sensibly have.
constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 1000;

} // namespace

QString FontToText(const FontAndColor &font)
{
    int points = font.font.pointSize();
    // A size set only in pixels is converted at 96 pixels per inch, so 16 px gives 12 points;
    // otherwise a fractional point size is rounded, 10.5 to 11.
    if (points <= 0 && font.font.pixelSize() > 0)
        points = static_cast<int>(std::lround(font.font.pixelSize() * 72.0 / 96.0));
    else if (font.font.pointSizeF() > 0)
        points = static_cast<int>(std::lround(font.font.pointSizeF()));
    QStringList styles;
    if (font.font.bold())
        styles << QStringLiteral("Bold");
    if (font.font.italic())
        styles << QStringLiteral("Italic");
    if (font.font.underline())
        styles << QStringLiteral("Underline");
    if (font.font.strikeOut())
        styles << QStringLiteral("Strikeout");
    // The family's quotes are doubled so that SplitItems reads them back as one; a bold italic
    // 12-point Arial gives "Arial", 12, [Bold|Italic] and then the colour as ColorToText writes
    // it.
    return QStringLiteral("\"%1\", %2, [%3], [%4]")
        .arg(QString(font.font.family()).replace(u'"', QStringLiteral("\"\"")),
            QString::number(points), styles.join(u'|'), ColorToText(font.color));
}

void TextToFont(const QString &text, FontAndColor &font)
{
    const QStringList items = SplitItems(text);
    // Items past the fourth are ignored.
    if (items.size() < 4)
        Fail(text,
            QStringLiteral("יש בו %1 פריטים, ונדרשים ארבעה: שם, גודל, סגנון וצבע")
                .arg(items.size()));

    const std::optional<std::int64_t> size = ReadDecimal(items[1]);
    if (!size)
        Fail(text, QStringLiteral("הגודל \"%1\" אינו מספר שלם").arg(items[1]));
    if (*size < kMinPointSize || *size > kMaxPointSize)
        Fail(text,
            QStringLiteral("הגודל %1 אינו בין %2 ל-%3")
                .arg(*size)
                .arg(kMinPointSize)
                .arg(kMaxPointSize));

    // The colour item without its brackets (its first and last characters).
    const QString &colorItem = items[3];
    // The brackets are not checked, only dropped: "[$FF]" and "($FF)" both give "$FF".
    const QStringView colorText = colorItem.size() >= 2
        ? QStringView(colorItem).mid(1, colorItem.size() - 2)
        : QStringView();
    const std::optional<ColorValue> color = ReadColor(colorText);
    if (!color)
        Fail(text, QStringLiteral("הצבע \"%1\" אינו שם צבע ואינו מספר").arg(colorText));

    // Everything read: only now does the font change.
    const QString styles = u'|' + items[2];
    // Starting from the caller's font keeps every attribute the text does not set.
    QFont result = font.font;
    result.setFamily(items[0]);
    result.setPointSize(static_cast<int>(*size));
    result.setBold(styles.contains(u"Bold", Qt::CaseSensitive));
    result.setItalic(styles.contains(u"Italic", Qt::CaseSensitive));
    result.setUnderline(styles.contains(u"Underline", Qt::CaseSensitive));
    result.setStrikeOut(styles.contains(u"Strikeout", Qt::CaseSensitive));
    font.font = result;
    font.color = *color;
}

} // namespace tavlenor::store
