// TfrmSettings, the display settings: both calendars in every day cell, the program's
// skin, and the fonts and background colours of the grid's four areas. It lives from
// start-up to the end of the run and is shown for each visit; while it is shown the
// "CalSettings" record is being edited, and only OK stores it.
#pragma once

#include "store/font_text.h"
#include "zmanim/sabbath_end.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace tavlenor::store
{
class DataTable;
class Settings;
} // namespace tavlenor::store

namespace tavlenor::ui
{

// The four areas of the grid, by their number (the tag of their controls).
enum GridArea { kTitleArea = 1, kBodyArea = 2, kChagArea = 3, kEventArea = 4 };

struct AreaColumns {
    const char *font;
    const char *color;
};
// The "CalSettings" columns of an area: AreaColumnsOf(kChagArea) == {"ChagFont", "ChagColor"}.
AreaColumns AreaColumnsOf(int area);

class TfrmSettings : public QDialog
{
    Q_OBJECT

public:
    TfrmSettings(store::DataTable &calSettings, store::Settings &settings, QWidget *parent);

    bool ViewBothDates() const;
    QCheckBox *CheckBox() const { return chkView; }
    QCheckBox *NationalDaysBox() const { return chkNational; }
    QComboBox *ScheduleBox() const { return cbbSchedule; }
    // "צאת השבת": the custom, and the minutes of one the user gives.
    QComboBox *SabbathEndBox() const { return cbbSabbathEnd; }
    QSpinBox *SabbathEndMinutesBox() const { return spnSabbathEnd; }
    QComboBox *SkinSelector() const { return sSkinSelector1; }
    // The group "תזכורות".
    QCheckBox *EventRemindersBox() const { return chkEventReminders; }
    QCheckBox *CandleBox() const { return chkCandles; }
    QSpinBox *CandleMinutesBox() const { return spnCandleMinutes; }
    QCheckBox *StayInTrayBox() const { return chkStayInTray; }
    QCheckBox *AutostartBox() const { return chkAutostart; }
    // The area's font and colour as the window shows them.
    const store::FontAndColor &AreaFont(int area) const { return fonts_[Slot(area)]; }
    QColor AreaColor(int area) const { return colors_[Slot(area)]; }

    // What the font and colour commands do after their dialogs: the preview and the record.
    void SetAreaFont(int area, const store::FontAndColor &font);
    void SetAreaColor(int area, const QColor &color);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private slots:
    void btnFixedFontClick(int area);
    void shpColorClick(int area);
    void btnOKClick();

private:
    // The index of an area (1..4) in the arrays below.
    static std::size_t Slot(int area) { return static_cast<std::size_t>(area - 1); }
    void FormCreate();
    // The font buttons and colour squares from the stored record (defaults where empty).
    void LoadAreas();
    QWidget *BuildReminders();
    // The reminder options as stored, and the autostart entry as it is on disk.
    void LoadReminders();
    void StoreReminders();
    void LoadSabbathEnd();
    zmanim::SabbathEnd ChosenSabbathEnd() const;

    store::DataTable &calSettings_;
    store::Settings &settings_;
    QCheckBox *chkView = nullptr;
    QCheckBox *chkNational = nullptr;
    QComboBox *cbbSchedule = nullptr;
    QComboBox *cbbSabbathEnd = nullptr;
    QSpinBox *spnSabbathEnd = nullptr;
    QComboBox *sSkinSelector1 = nullptr;
    QCheckBox *chkEventReminders = nullptr;
    QCheckBox *chkCandles = nullptr;
    QSpinBox *spnCandleMinutes = nullptr;
    QCheckBox *chkStayInTray = nullptr;
    QCheckBox *chkAutostart = nullptr;
    std::array<QPushButton *, 4> fontButtons_{};
    std::array<QPushButton *, 4> colorSquares_{};
    std::array<store::FontAndColor, 4> fonts_;
    std::array<QColor, 4> colors_;
};

} // namespace tavlenor::ui
