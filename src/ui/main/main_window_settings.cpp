// TfrmLuach's display settings: the settings window, built when it first opens and kept
// from then on, and its fonts, colours and both-dates choice applied to the grid.
#include "store/warning.h"
#include "ui/grid/grid_look.h"
#include "ui/grid/heb_cal.h"
#include "ui/main/main_window.h"
#include "ui/reminders/waker.h"
#include "ui/settings/settings_window.h"

namespace tavlenor::ui
{

TfrmSettings *TfrmLuach::SettingsWindow()
{
    if (frmSettings == nullptr && store_.IsOpen()) {
        frmSettings = new TfrmSettings(store_.tblCalSettings, *FormStorage1, this);
        // Changed reminder options are followed at once.
        if (waker_ != nullptr)
            connect(frmSettings, &QDialog::accepted, waker_, &Waker::Recheck);
    }
    return frmSettings;
}

void TfrmLuach::btnSettingsClick()
{
    TfrmSettings *settings = SettingsWindow();
    if (settings == nullptr || RefuseReadOnly())
        return;
    store::DataTable &record = store_.tblCalSettings;
    record.Edit(); // on an empty table this starts the first record
    if (settings->exec() == QDialog::Accepted) {
        record.Post();
        SetCalender();
        ApplySchedule();
        HebCalendar1Change(); // the day-details line may gain or lose a national day
    } else {
        record.Cancel();
    }
}

void TfrmLuach::SetCalender()
{
    store::DataTable &record = store_.tblCalSettings;
    THebCal *cal = HebCalendar1;
    if (record.Active() && record.RecNo() >= 0) {
        const GridLook look
            = ReadGridLook([&record](const QString &column) { return record.Field(column); });
        // The grid's font and colour of each area, in the order of the areas' numbers.
        struct AreaSetters {
            void (THebCal::*font)(const GridFont &);
            void (THebCal::*color)(const QColor &);
        };
        static constexpr AreaSetters kSetters[4] = {
            {&THebCal::SetFixedFont, &THebCal::SetFixedColor},
            {&THebCal::SetBodyFont, &THebCal::SetColor},
            {&THebCal::SetChagFont, &THebCal::SetChagColor},
            {&THebCal::SetEventFont, &THebCal::SetEventColor},
        };
        for (std::size_t area = 0; area < look.areas.size(); ++area) {
            const AreaLook &areaLook = look.areas[area];
            if (areaLook.font)
                (cal->*kSetters[area].font)({areaLook.font->font, areaLook.font->color});
            if (areaLook.background)
                (cal->*kSetters[area].color)(*areaLook.background);
        }
        // A font that cannot be read keeps the grid's own; the user hears of it once.
        if (!look.unreadable.isEmpty())
            store::Warn(QStringLiteral("חלק מהגופנים השמורים אינם קריאים, והלוח משתמש בגופני ברירת "
                                       "המחדל שלו:\n")
                + look.unreadable.join(QLatin1Char('\n')));
    }
    // Until the settings window exists its box holds the stored choice.
    cal->SetTHebrew(
        frmSettings != nullptr ? frmSettings->ViewBothDates() : FormStorage1->Hebrew() != 0);
    cal->viewport()->update();
}

} // namespace tavlenor::ui
