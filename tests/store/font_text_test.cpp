// The font text: encoding, decoding, the colour identifiers, and the texts that cannot
// be read.
#include "store/font_text.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>
#include <set>

namespace tavlenor::store
{
namespace
{

using namespace Qt::StringLiterals;

// Builds a font and colour from each attribute that FontToText writes, so a case can state its
// expected result in one call.
FontAndColor MakeFont(const QString &family, int points, bool bold, bool italic, bool underline,
    bool strikeOut, ColorValue color)
{
    FontAndColor f;
    f.font.setFamily(family);
    f.font.setPointSize(points);
    f.font.setBold(bold);
    f.font.setItalic(italic);
    f.font.setUnderline(underline);
    f.font.setStrikeOut(strikeOut);
    f.color = color;
    return f;
}

// Compares only what the text carries: the family, the whole point size, the four style flags and
// the colour value. Other QFont properties are not checked.
void ExpectSameFont(const FontAndColor &a, const FontAndColor &b)
{
    EXPECT_EQ(a.font.family(), b.font.family());
    EXPECT_EQ(a.font.pointSize(), b.font.pointSize());
    EXPECT_EQ(a.font.bold(), b.font.bold());
    EXPECT_EQ(a.font.italic(), b.font.italic());
    EXPECT_EQ(a.font.underline(), b.font.underline());
    EXPECT_EQ(a.font.strikeOut(), b.font.strikeOut());
    EXPECT_EQ(a.color, b.color);
}

TEST(FontText, KnownEncodings)
{
    // Each case is checked both ways: the font must encode to exactly this text, and the text must
    // decode back to the same font. The colour is written as an identifier where one matches,
    // otherwise as '$' and eight hex digits, so 0x00123456 becomes [$00123456].
    const struct {
        FontAndColor font;
        QString text;
    } cases[] = {
        {MakeFont(u"Arial"_s, 12, true, true, false, false, kClRed),
            u"\"Arial\", 12, [Bold|Italic], [clRed]"_s},
        {MakeFont(u"Arial Narrow"_s, 10, false, false, false, false, 0x00123456),
            u"\"Arial Narrow\", 10, [], [$00123456]"_s},
        {MakeFont(u"Frank Ruehl CLM"_s, 14, false, false, true, true, kClWindowText),
            u"\"Frank Ruehl CLM\", 14, [Underline|Strikeout], [clWindowText]"_s},
        // Pure black has an identifier and is stored as 0.
        {MakeFont(u"David"_s, 8, true, false, false, true, 0),
            u"\"David\", 8, [Bold|Strikeout], [clBlack]"_s},
        {MakeFont(
             u"Narkisim"_s, 9, false, false, false, false, static_cast<ColorValue>(0xFF000099u)),
            u"\"Narkisim\", 9, [], [$FF000099]"_s},
        // A quote inside the name is doubled, as the reader expects.
        {MakeFont(u"a\"b"_s, 12, false, false, false, false, kClRed),
            u"\"a\"\"b\", 12, [], [clRed]"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FontToText(c.font), c.text);
        FontAndColor decoded;
        TextToFont(c.text, decoded);
        ExpectSameFont(decoded, c.font);
    }
}

TEST(FontText, EveryStyleCombinationRoundTrips)
{
    // Bit 0 is Bold, bit 1 Italic, bit 2 Underline and bit 3 Strikeout, which is the order the
    // words must appear in. Mask 5, for instance, expects [Bold|Underline], and mask 0 expects an
    // empty [].
    const char *const words[] = {"Bold", "Italic", "Underline", "Strikeout"};
    for (int mask = 0; mask < 16; ++mask) {
        // The colour 0x00C0DCC0 has the identifier clMoneyGreen, so every text names it rather
        // than giving hex.
        const FontAndColor font = MakeFont(
            u"Times New Roman"_s, 11, mask & 1, mask & 2, mask & 4, mask & 8, 0x00C0DCC0);
        QStringList expected;
        for (int bit = 0; bit < 4; ++bit)
            if (mask & (1 << bit))
                expected << QString::fromLatin1(words[bit]);
        const QString text = FontToText(font);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(u'[' + expected.join(u'|') + u"], [clMoneyGreen]"_s));
        // The target starts with every style set and with another family, size and colour.
        // Decoding must therefore overwrite each attribute and clear the styles that the text
        // leaves out.
        FontAndColor decoded = MakeFont(u"Other"_s, 30, true, true, true, true, 0);
        TextToFont(text, decoded);
        ExpectSameFont(decoded, font);
    }
}

TEST(FontText, ReadsTheListTheWayItIsSplit)
{
    // Decoding is looser than encoding: FontToText never writes these texts, but they must still
    // be read. Each case notes the rule it exercises.
    const struct {
        QString text;
        QString family;
        int points;
        bool bold, italic, underline, strikeOut;
        ColorValue color;
        const char *why;
    } cases[] = {
        {u"Arial,12,[Bold],[$000000FF]"_s, u"Arial"_s, 12, true, false, false, false, kClRed,
            "no quotes, no blanks"},
        {u"  \"Arial\"  12\t[Italic]   [255]"_s, u"Arial"_s, 12, false, true, false, false, kClRed,
            "runs of blanks separate items; decimal colour"},
        {u"\"Arial\", 12, [], [CLNAVY]"_s, u"Arial"_s, 12, false, false, false, false, 0x00800000,
            "identifiers in any case"},
        {u"\"Arial\", +7, [bold|ITALIC], [-16777208]"_s, u"Arial"_s, 7, false, false, false, false,
            kClWindowText, "style words are case-sensitive; a negative decimal colour"},
        {u"\"Arial\", 12, [BoldItalicStrikeout], [clRed], extra, items"_s, u"Arial"_s, 12, true,
            true, false, true, kClRed, "style words found anywhere; further items ignored"},
        {u"\"Ar\"\"ial\", 12, [], [clRed]"_s, u"Ar\"ial"_s, 12, false, false, false, false, kClRed,
            "a doubled quote inside quotes"},
        {u"\"דוד\", 16, [Underline], [$00FFFFFF]"_s, u"דוד"_s, 16, false, false, true, false,
            0x00FFFFFF, "Hebrew name"},
        {u"\"Arial\", 12, [], x$7fffffffx"_s, u"Arial"_s, 12, false, false, false, false,
            0x7FFFFFFF, "any bracket characters are dropped"},
    };
    // As a 32-bit value, -16777208 is 0xFF000008, the system colour with index 8, which is
    // kClWindowText. Both [$000000FF] and [255] give kClRed, whose value is 0x000000FF.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FontAndColor font;
        // The colour item loses its first and last characters, whatever they are, so x$7fffffffx
        // reads as $7fffffff.
        TextToFont(c.text, font);
        ExpectSameFont(font,
            MakeFont(c.family, c.points, c.bold, c.italic, c.underline, c.strikeOut, c.color));
    }
}

TEST(FontText, UnreadableTextsRaiseAndLeaveTheFontAsItWas)
{
    // Each text breaks one rule: it has too few items; its size is not a whole number, does not
    // fit an int, or is zero; its identifier is unknown; its hex is bad or too long (nine digits
    // in $100000000); or its colour is empty. With the closing bracket missing, dropping the first
    // and last characters turns [clRed into clRe, which is the name the message quotes.
    const struct {
        QString text;
        QString reason; // a part of the message that says why
    } cases[] = {
        {u""_s, u"0 פריטים"_s},
        {u"\"Arial\", 12, [Bold]"_s, u"3 פריטים"_s},
        {u"\"Arial\", 12.5, [], [clRed]"_s, u"\"12.5\" אינו מספר שלם"_s},
        {u"\"Arial\", twelve, [], [clRed]"_s, u"\"twelve\""_s},
        {u"\"Arial\", 99999999999, [], [clRed]"_s, u"\"99999999999\""_s},
        {u"\"Arial\", 0, [], [clRed]"_s, u"הגודל 0"_s},
        {u"\"Arial\", 12, [], [clPink]"_s, u"\"clPink\""_s},
        {u"\"Arial\", 12, [], [$GG]"_s, u"\"$GG\""_s},
        {u"\"Arial\", 12, [], [$100000000]"_s, u"\"$100000000\""_s},
        {u"\"Arial\", 12, [], []"_s, u"הצבע \"\""_s},
        {u"\"Arial\", 12, [], [clRed"_s, u"\"clRe\""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The font starts with known values, so the check after the read can show that a failed
        // read changed nothing.
        FontAndColor font = MakeFont(u"Tahoma"_s, 9, false, true, false, false, 0x00ABCDEF);
        const FontAndColor before = font;
        try {
            TextToFont(c.text, font);
            ADD_FAILURE() << "read without error";
        } catch (const FontTextError &error) {
            // The message must quote the whole text and contain the part that names the reason.
            // what() is printed only to explain a failure.
            EXPECT_TRUE(error.Text().contains(u'"' + c.text + u'"')) << error.what();
            EXPECT_TRUE(error.Text().contains(c.reason)) << error.what();
        }
        ExpectSameFont(font, before);
    }
}

TEST(FontText, PixelAndFractionalSizesBecomeWholePoints)
{
    FontAndColor font = MakeFont(u"Arial"_s, 12, false, false, false, false, kClRed);
    // After setPixelSize the font has no point size of its own, so FontToText must derive the
    // points from the pixels.
    font.font.setPixelSize(16); // 16 px at 96 px per inch is 12 points
    EXPECT_EQ(FontToText(font), u"\"Arial\", 12, [], [clRed]"_s);
    // A fractional size is rounded to a whole point, so 10.5 gives 11.
    font.font.setPointSizeF(10.5);
    EXPECT_EQ(FontToText(font), u"\"Arial\", 11, [], [clRed]"_s);
}

TEST(Colors, IdentifiersAreDistinctAndReadBack)
{
    std::set<std::uint32_t> values;
    // Every identifier must have a distinct value, be the text that ColorToText writes for that
    // value, and read back to that value through IdentToColor.
    for (const ColorIdent &ident : ColorIdents()) {
        SCOPED_TRACE(ident.name);
        EXPECT_TRUE(values.insert(ident.value).second);
        const auto value = static_cast<ColorValue>(ident.value);
        EXPECT_EQ(ColorToText(value), QString::fromLatin1(ident.name));
        EXPECT_EQ(IdentToColor(QString::fromLatin1(ident.name)), value);
    }
    // 52 equals the 20 fixed and 30 system colours listed in the next test, plus clNone and
    // clDefault.
    EXPECT_EQ(ColorIdents().size(), 52u);
    // A value with no identifier falls back to hex. A name that is only close to an identifier is
    // rejected rather than matched by its prefix.
    EXPECT_EQ(ColorToText(0x00000001), u"$00000001"_s);
    EXPECT_EQ(IdentToColor(u"clRedd"_s), std::nullopt);
}

// Each named colour as it looks on screen: the sixteen colours of the VGA palette (as HTML
// names them), the four extra ones of the Windows palette, and the system colours by the
// index Windows gives them (COLOR_SCROLLBAR 0 to COLOR_MENUBAR 30) in the low byte.
TEST(Colors, NamesGiveTheirPublishedColours)
{
    const struct {
        const char *name;
        QColor screen;
    } fixed[] = {{"clBlack", QColor(0, 0, 0)}, {"clMaroon", QColor(128, 0, 0)},
        {"clGreen", QColor(0, 128, 0)}, {"clOlive", QColor(128, 128, 0)},
        {"clNavy", QColor(0, 0, 128)}, {"clPurple", QColor(128, 0, 128)},
        {"clTeal", QColor(0, 128, 128)}, {"clGray", QColor(128, 128, 128)},
        {"clSilver", QColor(192, 192, 192)}, {"clRed", QColor(255, 0, 0)},
        {"clLime", QColor(0, 255, 0)}, {"clYellow", QColor(255, 255, 0)},
        {"clBlue", QColor(0, 0, 255)}, {"clFuchsia", QColor(255, 0, 255)},
        {"clAqua", QColor(0, 255, 255)}, {"clWhite", QColor(255, 255, 255)},
        {"clMoneyGreen", QColor(192, 220, 192)}, {"clSkyBlue", QColor(166, 202, 240)},
        {"clCream", QColor(255, 251, 240)}, {"clMedGray", QColor(160, 160, 164)}};
    for (const auto &c : fixed) {
        SCOPED_TRACE(c.name);
        const auto value = IdentToColor(QString::fromLatin1(c.name));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(ColorFromValue(*value), c.screen);
    }
    const struct {
        const char *name;
        std::uint32_t index;
    } system[] = {{"clScrollBar", 0}, {"clBackground", 1}, {"clActiveCaption", 2},
        {"clInactiveCaption", 3}, {"clMenu", 4}, {"clWindow", 5}, {"clWindowFrame", 6},
        {"clMenuText", 7}, {"clWindowText", 8}, {"clCaptionText", 9}, {"clActiveBorder", 10},
        {"clInactiveBorder", 11}, {"clAppWorkSpace", 12}, {"clHighlight", 13},
        {"clHighlightText", 14}, {"clBtnFace", 15}, {"clBtnShadow", 16}, {"clGrayText", 17},
        {"clBtnText", 18}, {"clInactiveCaptionText", 19}, {"clBtnHighlight", 20},
        {"cl3DDkShadow", 21}, {"cl3DLight", 22}, {"clInfoText", 23}, {"clInfoBk", 24},
        {"clHotLight", 26}, {"clGradientActiveCaption", 27}, {"clGradientInactiveCaption", 28},
        {"clMenuHighlight", 29}, {"clMenuBar", 30}};
    // A system colour is stored as 0xFF000000 with its index in the low byte, so clWindowText is
    // 0xFF000008.
    for (const auto &c : system) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdentToColor(QString::fromLatin1(c.name)),
            static_cast<ColorValue>(0xFF000000u | c.index));
    }
    EXPECT_EQ(IdentToColor(u"clNone"_s), static_cast<ColorValue>(0x1FFFFFFFu));
    EXPECT_EQ(IdentToColor(u"clDefault"_s), static_cast<ColorValue>(0x20000000u));
}

TEST(Colors, ValuesOnScreen)
{
    // Red lives in the low byte.
    EXPECT_EQ(ColorFromValue(0x000000FF), QColor(255, 0, 0));
    // Blue is in the third byte, so 0x00F0CAA6 shows as red 0xA6, green 0xCA and blue 0xF0.
    // ValueFromColor packs QColor(1, 2, 3) back as 0x00030201 in the same way.
    EXPECT_EQ(ColorFromValue(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromValue(0x00F0CAA6), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(ValueFromColor(QColor(1, 2, 3)), 0x00030201);
    // An invalid QColor has no value of its own, so it is stored as kClNone.
    EXPECT_EQ(ValueFromColor(QColor()), kClNone);
    // System colours come from the palette.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(40, 50, 60));
    // Index 8 resolves to the palette's Text role and index 5 to its Base role, both taken from
    // the Active group.
    EXPECT_EQ(ColorFromValue(kClWindowText, palette), QColor(10, 20, 30));
    EXPECT_EQ(ColorFromValue(static_cast<ColorValue>(0xFF000005u), palette), QColor(40, 50, 60));
    // clNone, clDefault and a system index with no entry (0x40) give an invalid colour rather than
    // any palette entry.
    EXPECT_FALSE(ColorFromValue(kClNone).isValid());
    EXPECT_FALSE(ColorFromValue(kClDefault).isValid());
    EXPECT_FALSE(ColorFromValue(static_cast<ColorValue>(0xFF000040u)).isValid());
}

} // namespace
} // namespace tavlenor::store
