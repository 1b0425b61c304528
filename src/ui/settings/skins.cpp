/*
 * Holds eight fixed colour sets and turns any one of them into an application style sheet and a
 * matching QPalette. Every public function looks a name up with FindLook, which falls back to the
 * first look for an unknown name. ApplySkin records the found name in a function-local static and,
 * when a QApplication exists, sets the palette and then the style sheet. SkinTexts pairs each text
 * colour a look uses with its background, for readability checks.
 */
#include "ui/settings/skins.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <utility>

namespace tavlenor::ui
{
namespace
{

// What tells one look from another. Colours are style-sheet colours.
struct Look {
    // The stored name, including its " (internal)" suffix; FindLook and the settings file both use
    // it.
    const char16_t *name;
    const char *window; // window and panel background
    const char *header; // the header bar and group titles
    const char *text;
    const char *base; // lists, edits and other input fields
    const char *button; // button face (a gradient when buttonTop is set)
    // Null for a flat button; when set, the button face becomes a vertical gradient from this
    // colour down to button.
    const char *buttonTop;
    const char *border;
    const char *accent; // focus, hover and selection
    const char *accentText; // text on the accent colour
    // Radius 0 or 1 also switches StyleSheetOf to bevelled outset button borders.
    int radius; // of buttons and frames, pixels
    const char *headerText; // text on the header colour
    const char *evening; // the afternoon and evening day times
    const char *link;
    const char *title; // the title panels of the windows
};

// The order is the order SkinNames lists; the first entry is the default for unknown names and the
// starting active skin. Exactly three looks (the second, fifth and eighth) set buttonTop.
constexpr std::array<Look, 8> kLooks = {{
    {u"הערות עץ (internal)", "#f6efe2", "#e8d9bf", "#3b2a1a", "#fffdf8", "#efe2cb", nullptr,
        "#b08d62", "#8a5a2b", "#ffffff", 4, "#3b2a1a", "#000080", "#0b3d91", "#000080"},
    {u"הערות פלסטיק (internal)", "#eeeeee", "#e0e0e0", "#222222", "#ffffff", "#dcdcdc", "#fafafa",
        "#a8a8a8", "#4a6fa5", "#ffffff", 8, "#222222", "#000080", "#0b3d91", "#000080"},
    {u"אופיס קלאסי (internal)", "#f3f3f3", "#ffffff", "#1e1e1e", "#ffffff", "#f7f7f7", nullptr,
        "#c4c4c4", "#2b579a", "#ffffff", 2, "#1e1e1e", "#000080", "#0b3d91", "#000080"},
    {u"כחול (internal)", "#dfe8f5", "#2f5597", "#10223f", "#ffffff", "#c9d8ef", nullptr, "#5a7fc0",
        "#1f4e9c", "#ffffff", 3, "#ffffff", "#000080", "#0b3d91", "#000080"},
    {u"תכלת צל (internal)", "#eaf5fb", "#d4ecf7", "#15384a", "#ffffff", "#cfe9f5", "#f4fbfe",
        "#8cc3dc", "#1a76a0", "#ffffff", 6, "#15384a", "#000080", "#0b3d91", "#000080"},
    {u"אפור כהה (internal)", "#2d2f33", "#3a3d42", "#e8e8e8", "#1f2124", "#45494f", nullptr,
        "#5c6066", "#7fb2ff", "#101214", 4, "#e8e8e8", "#9cc3ff", "#9cc3ff", "#9cc3ff"},
    {u"תכלת (internal)", "#e6f4fa", "#ccebf6", "#12384a", "#ffffff", "#d9eff8", nullptr, "#9fd2e6",
        "#1776a4", "#ffffff", 0, "#12384a", "#000080", "#0b3d91", "#000080"},
    {u"תכלת קלאסי (internal)", "#dff0f8", "#c3e3f2", "#11303f", "#ffffff", "#d3ebf6", "#f2fafd",
        "#6fa9c4", "#1b6f99", "#ffffff", 1, "#11303f", "#000080", "#0b3d91", "#000080"},
}};

// A linear search by exact stored name; a display name without " (internal)" never matches and
// falls back to the first look.
const Look &FindLook(const QString &name)
{
    for (const Look &look : kLooks)
        if (name == QString::fromUtf16(look.name))
            return look;
    return kLooks.front();
}

QString StyleSheetOf(const Look &l)
{
    // For example, the second look gives a gradient from #fafafa at the top to #dcdcdc at the
    // bottom.
    const QString buttonFace = l.buttonTop
        ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
              .arg(QLatin1String(l.buttonTop), QLatin1String(l.button))
        : QLatin1String(l.button);
    // The classic looks have bevelled buttons; the others a flat frame.
    const QString buttonBorder = l.radius <= 1
        ? QStringLiteral("2px outset %1").arg(QLatin1String(l.border))
        : QStringLiteral("1px solid %1").arg(QLatin1String(l.border));
    // Placeholders starting with @ are filled in below; "@radiuspx" becomes, for example, "4px"
    // for a radius of 4. The object names pnlUp, StringGrid2, pnlTitle and statusPanel0 style
    // single widgets by name.
    QString sheet = QStringLiteral(R"(
QWidget { color: @text; }
QMainWindow, QDialog, QStatusBar { background: @window; }
QWidget#pnlUp { background: @header; border-bottom: 1px solid @border; }
QGroupBox { border: 1px solid @border; border-radius: @radiuspx; margin-top: 1.2em; padding-top: 4px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top right; padding: 0 6px;
    background: @header; color: @headerText; border-radius: @radiuspx; }
QTableWidget#StringGrid2 { color: @evening; }
QLabel#pnlTitle { color: @title; }
QPushButton#statusPanel0 { border: 0; background: transparent; color: @link; font-weight: bold;
    text-decoration: underline; padding: 0 4px; min-height: 0; }
QPushButton, QToolButton { background: @button; border: @buttonBorder; border-radius: @radiuspx;
    padding: 4px 10px; min-height: 20px; }
QPushButton:hover, QToolButton:hover { border-color: @accent; }
QPushButton:pressed, QToolButton:pressed { background: @accent; color: @accentText; }
QPushButton:focus, QToolButton:focus, QLineEdit:focus, QDateEdit:focus, QComboBox:focus,
QTableView:focus { border: 2px solid @accent; }
QPushButton:disabled, QToolButton:disabled { color: #8a8a8a; }
QLineEdit, QDateEdit, QComboBox, QSpinBox, QDoubleSpinBox, QTableView, QListView,
QTableWidget { background: @base; border: 1px solid @border; border-radius: @radiuspx;
    selection-background-color: @accent; selection-color: @accentText; padding: 2px; }
QHeaderView::section { background: @header; color: @headerText; border: 0; border-left: 1px solid @border; padding: 3px; }
QStatusBar::item { border: 0; }
QMenu { background: @base; border: 1px solid @border; }
QMenu::item:selected { background: @accent; color: @accentText; }
QToolTip { background: @base; color: @text; border: 1px solid @border; }
)");
    // Longer keys first, so that "@accentText" is not taken for "@accent".
    const std::pair<const char *, QString> keys[] = {
        {"@accentText", QLatin1String(l.accentText)},
        {"@headerText", QLatin1String(l.headerText)},
        {"@evening", QLatin1String(l.evening)},
        {"@link", QLatin1String(l.link)},
        {"@title", QLatin1String(l.title)},
        {"@accent", QLatin1String(l.accent)},
        {"@buttonBorder", buttonBorder},
        {"@button", buttonFace},
        {"@window", QLatin1String(l.window)},
        {"@header", QLatin1String(l.header)},
        {"@text", QLatin1String(l.text)},
        {"@base", QLatin1String(l.base)},
        {"@border", QLatin1String(l.border)},
        {"@radius", QString::number(l.radius)},
    };
    // QString::replace changes every occurrence, so each placeholder is gone after its own pass.
    for (const auto &[key, value] : keys)
        sheet.replace(QLatin1String(key), value);
    return sheet;
}

QColor C(const char *name)
{
    // Parses a style-sheet colour string such as "#f6efe2".
    return QColor(QLatin1String(name));
}

// The palette under the style sheet: what the style draws by itself (radio and check
// marks, frames, disabled text) takes the skin's colours too.
QPalette PaletteOf(const Look &l)
{
    QPalette p;
    // The active and inactive groups get the same colours, so a window looks the same with or
    // without focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, C(l.window));
        p.setColor(group, QPalette::WindowText, C(l.text));
        p.setColor(group, QPalette::Base, C(l.base));
        p.setColor(group, QPalette::AlternateBase, C(l.window));
        p.setColor(group, QPalette::Text, C(l.text));
        p.setColor(group, QPalette::Button, C(l.button));
        p.setColor(group, QPalette::ButtonText, C(l.text));
        p.setColor(group, QPalette::Highlight, C(l.accent));
        p.setColor(group, QPalette::HighlightedText, C(l.accentText));
        p.setColor(group, QPalette::ToolTipBase, C(l.base));
        p.setColor(group, QPalette::ToolTipText, C(l.text));
        p.setColor(group, QPalette::PlaceholderText, C(l.border));
        p.setColor(group, QPalette::Link, C(l.link));
        // Light, Mid and Dark are derived: Light is the base colour 10% lighter and Dark the
        // border colour darkened by a factor of 1.3.
        p.setColor(group, QPalette::Light, C(l.base).lighter(110));
        p.setColor(group, QPalette::Mid, C(l.border));
        p.setColor(group, QPalette::Dark, C(l.border).darker(130));
    }
    // Only these three disabled roles are set; the other disabled roles keep the default
    // QPalette's colours. A disabled input field takes the window colour.
    p.setColor(QPalette::Disabled, QPalette::Window, C(l.window));
    p.setColor(QPalette::Disabled, QPalette::Base, C(l.window));
    p.setColor(QPalette::Disabled, QPalette::Button, C(l.button));
    return p;
}

QString &Active()
{
    // Function-local static, so it is initialised on first use and survives for the whole run;
    // until ApplySkin runs it names the default look.
    static QString active = QString::fromUtf16(kLooks.front().name);
    return active;
}

} // namespace

QStringList SkinNames()
{
    QStringList names;
    for (const Look &look : kLooks)
        names << QString::fromUtf16(look.name);
    return names;
}

QString SkinStyleSheet(const QString &name)
{
    return StyleSheetOf(FindLook(name));
}

QString ApplySkin(const QString &name)
{
    const Look &look = FindLook(name);
    // Stores the found look's name, so an unknown name leaves the default's name active.
    Active() = QString::fromUtf16(look.name);
    // Without a QApplication, only the active name changes; no palette or style sheet is set.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The palette is set before the style sheet, which is drawn over it.
        QApplication::setPalette(PaletteOf(look));
        app->setStyleSheet(StyleSheetOf(look));
    }
    return Active();
}

QString ActiveSkin()
{
    return Active();
}

QString SkinDisplayName(const QString &name)
{
    QString shown = name;
    // Removes every occurrence of the suffix; a name without it comes back unchanged.
    shown.remove(QStringLiteral(" (internal)"));
    return shown;
}

QPalette SkinPalette(const QString &name)
{
    return PaletteOf(FindLook(name));
}

std::vector<SkinText> SkinTexts(const QString &name)
{
    const Look &l = FindLook(name);
    const QPalette p = PaletteOf(l);
    // Reads text and background from the same palette that ApplySkin would set, under the active
    // colour group.
    const auto role = [&](const char *what, QPalette::ColorRole text, QPalette::ColorRole back) {
        return SkinText{QLatin1String(what), p.color(text), p.color(back)};
    };
    std::vector<SkinText> texts{
        role("WindowText on Window", QPalette::WindowText, QPalette::Window),
        role("Text on Base", QPalette::Text, QPalette::Base),
        role("ButtonText on Button", QPalette::ButtonText, QPalette::Button),
        role("HighlightedText on Highlight", QPalette::HighlightedText, QPalette::Highlight),
        role("ToolTipText on ToolTipBase", QPalette::ToolTipText, QPalette::ToolTipBase),
        role("Link on Window", QPalette::Link, QPalette::Window),
        {QStringLiteral("header text on header"), C(l.headerText), C(l.header)},
        {QStringLiteral("title on window"), C(l.title), C(l.window)},
        {QStringLiteral("evening times on base"), C(l.evening), C(l.base)},
    };
    // Flat looks give nine pairs; the three gradient looks give ten, since their text also stands
    // on the lighter top colour.
    if (l.buttonTop != nullptr)
        texts.push_back({QStringLiteral("text on button top"), C(l.text), C(l.buttonTop)});
    return texts;
}

} // namespace tavlenor::ui
