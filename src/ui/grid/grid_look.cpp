/*
 * Reads the fonts and colours of the grid's four areas through a caller-supplied field function,
 * one area at a time from kTitleArea to kEventArea, each stored at its offset from kTitleArea.
 */
#include "ui/grid/grid_look.h"

#include "store/colors.h"
#include "store/font_text.h"
#include "ui/settings/settings_window.h"

namespace tavlenor::ui
{

GridLook ReadGridLook(const RecordField &field)
{
    GridLook look;
    for (int area = kTitleArea; area <= kEventArea; ++area) {
        const AreaColumns columns = AreaColumnsOf(area);
        AreaLook &areaLook = look.areas[static_cast<std::size_t>(area - kTitleArea)];
        const QString text = field(QLatin1String(columns.font)).toString();
        if (!text.isEmpty()) {
            try {
                store::FontAndColor font;
                store::TextToFont(text, font);
                areaLook.font = AreaLook::TextFont{font.font, store::ColorFromValue(font.color)};
            } catch (const store::FontTextError &e) {
                look.unreadable << e.Text();
            }
        }
        const qlonglong value = field(QLatin1String(columns.color)).toLongLong();
        // The cast happens only after the value is known to be above zero.
        if (value > 0)
            areaLook.background = store::ColorFromValue(static_cast<store::ColorValue>(value));
    }
    return look;
}

} // namespace tavlenor::ui
