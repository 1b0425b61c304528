/*
 * Builds and runs the settings dialog: the constructor lays out the view group, the four
 * font-and-colour rows and the reminders group, then FormCreate fills them. Each showEvent reloads
 * every control from store::Settings, the active skin, the CalSettings record and the autostart
 * entry on disk, so a visit starts from what is stored. Font and colour picks are written into the
 * record at once through SetAreaFont and SetAreaColor. The other choices reach store::Settings
 * only in btnOKClick, while done saves the both-calendars box for either button. A skin is applied
 * as soon as its combo's index changes.
 */
#include "ui/settings/settings_window.h"

#include "engine/holidays.h"
#include "engine/national_days.h"
#include "store/colors.h"
#include "store/data_table.h"
#include "store/settings.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/settings/autostart.h"
#include "ui/settings/skins.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavlenor::ui
{
namespace
{

// The items of the end-of-Sabbath list that are no minutes after sunset.
constexpr int kStrictEnd = -1;
constexpr int kRabbeinuTamEnd = -2;
// Zero marks the last item, whose minutes come from spnSabbathEnd; the spin box is enabled only
// while this item is current.
constexpr int kOwnMinutes = 0;

// Indexed by area minus one, so kAreas[0] holds the title area's columns and kAreas[3] the event
// area's.
constexpr AreaColumns kAreas[4] = {
    {"FixedFont", "FixedColor"},
    {"BodyFont", "BodyColor"},
    {"ChagFont", "ChagColor"},
    {"EventFont", "EventColor"},
};

// In the same order as kAreas; each label also forms the accessible name of that row's colour
// square.
constexpr const char *kAreaLabels[4] = {"כותרת הלוח:", "גוף הלוח:", "קטע חג:", "קטע ארוע:"};

// Builds an Arial font sized in pixels rather than points, paired with the text colour in its
// stored numeric form.
store::FontAndColor PixelFont(int pixels, QColor color)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return {font, store::ValueFromColor(color)};
}

// The grid's own fonts and colours of the four areas, where the record has none.
std::array<store::FontAndColor, 4> DefaultFonts()
{
    return {PixelFont(12, Qt::black), PixelFont(12, Qt::black), PixelFont(12, Qt::red),
        PixelFont(11, QColor(0, 0, 128))};
}

// The background defaults of the four areas, in kAreas order; LoadAreas uses one wherever the
// record's colour value is not above zero.
std::array<QColor, 4> DefaultColors()
{
    return {QColor(0, 255, 255), QColor(Qt::white), QColor(Qt::yellow), QColor(255, 0, 255)};
}

} // namespace

// Expects area 1..4 (kTitleArea..kEventArea); for example area 3 reads kAreas[2].
AreaColumns AreaColumnsOf(int area)
{
    return kAreas[area - 1];
}

// Only the widgets are built here; FormCreate fills them at the end, after every control exists.
TfrmSettings::TfrmSettings(
    store::DataTable &calSettings, store::Settings &settings, QWidget *parent)
    : QDialog(parent)
    , calSettings_(calSettings)
    , settings_(settings)
{
    setWindowTitle(QStringLiteral("הגדרות"));
    setLayoutDirection(Qt::RightToLeft);
    // The dialog is right-to-left, so grid column 0 is drawn on the right.
    setMinimumSize(339, 431);

    auto *title = new QLabel(QStringLiteral(" הגדרות עיצוב הלוח"), this);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setObjectName(QStringLiteral("pnlTitle")); // navy, or light on a dark skin

    auto *view = new QGroupBox(QStringLiteral("תצוגה"), this);
    chkView = new QCheckBox(QStringLiteral("תצוגת לוח עברי/לועזי"), view);
    chkNational = new QCheckBox(QStringLiteral("ימים לאומיים"), view);
    chkNational->setToolTip(
        QStringLiteral("יום השואה, יום הזיכרון, יום העצמאות ויום ירושלים בין החגים"));
    // Whose festival days the calendar keeps; each item keeps its stored number.
    cbbSchedule = new QComboBox(view);
    // The item data is the enum's number, so showEvent can findData the stored choice and
    // btnOKClick can cast it back.
    cbbSchedule->addItem(QStringLiteral("לפי המקום"), static_cast<int>(ScheduleChoice::ByPlace));
    cbbSchedule->addItem(QStringLiteral("ארץ ישראל"), static_cast<int>(ScheduleChoice::Israel));
    cbbSchedule->addItem(QStringLiteral("חוץ לארץ"), static_cast<int>(ScheduleChoice::Diaspora));
    auto *scheduleLabel = new QLabel(QStringLiteral("לוח השנה:"), view);
    scheduleLabel->setBuddy(cbbSchedule);
    // When the Sabbath and the festivals end: each item keeps the minutes after sunset,
    // or kStrictEnd, kRabbeinuTamEnd, or kOwnMinutes for the minutes of the box beside it.
    cbbSabbathEnd = new QComboBox(view);
    cbbSabbathEnd->addItem(QStringLiteral("השמש 8.5° מתחת לאופק"), kStrictEnd);
    cbbSabbathEnd->addItem(QStringLiteral("רבנו תם (72 דקות)"), kRabbeinuTamEnd);
    // One item per preset; its data is the preset's minute count, which ChosenSabbathEnd returns
    // as it is.
    for (const int minutes : zmanim::kSabbathEndPresets)
        cbbSabbathEnd->addItem(QStringLiteral("%1 דקות אחרי השקיעה").arg(minutes), minutes);
    cbbSabbathEnd->addItem(QStringLiteral("דקות אחרי השקיעה:"), kOwnMinutes);
    spnSabbathEnd = new QSpinBox(view);
    // QSpinBox clamps any value set outside this range, including the stored minutes that
    // LoadSabbathEnd passes in.
    spnSabbathEnd->setRange(zmanim::kMinSabbathEndMinutes, zmanim::kMaxSabbathEndMinutes);
    spnSabbathEnd->setAccessibleName(QStringLiteral("דקות אחרי השקיעה"));
    // Keeps the minutes box usable only while the own-minutes item is current.
    connect(cbbSabbathEnd, &QComboBox::currentIndexChanged, this,
        [this] { spnSabbathEnd->setEnabled(cbbSabbathEnd->currentData().toInt() == kOwnMinutes); });
    auto *sabbathEndLabel = new QLabel(QStringLiteral("צאת השבת:"), view);
    sabbathEndLabel->setBuddy(cbbSabbathEnd);
    auto *sabbathEndRow = new QHBoxLayout;
    sabbathEndRow->addWidget(cbbSabbathEnd, 1);
    sabbathEndRow->addWidget(spnSabbathEnd);
    // The list shows the skins' Hebrew names; each item keeps the stored name.
    sSkinSelector1 = new QComboBox(view);
    for (const QString &name : SkinNames())
        sSkinSelector1->addItem(SkinDisplayName(name), name);
    sSkinSelector1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Set before the currentIndexChanged connection below is made, so building the dialog does not
    // apply the skin again.
    sSkinSelector1->setCurrentIndex(sSkinSelector1->findData(ActiveSkin()));
    auto *skinLabel = new QLabel(QStringLiteral("עיצוב מסך:"), view);
    skinLabel->setBuddy(sSkinSelector1);
    auto *viewLayout = new QGridLayout(view);
    viewLayout->addWidget(chkView, 0, 0, 1, 2);
    viewLayout->addWidget(chkNational, 1, 0, 1, 2);
    viewLayout->addWidget(scheduleLabel, 2, 0);
    viewLayout->addWidget(cbbSchedule, 2, 1);
    viewLayout->addWidget(sabbathEndLabel, 3, 0);
    viewLayout->addLayout(sabbathEndRow, 3, 1);
    viewLayout->addWidget(skinLabel, 4, 0);
    viewLayout->addWidget(sSkinSelector1, 4, 1);

    auto *areas = new QGroupBox(QStringLiteral("פונטים וצבעים"), this);
    auto *areaLayout = new QGridLayout(areas);
    areaLayout->addWidget(new QLabel(QStringLiteral("אזור בלוח"), areas), 0, 0);
    areaLayout->addWidget(new QLabel(QStringLiteral("פונט"), areas), 0, 1);
    areaLayout->addWidget(new QLabel(QStringLiteral("צבע רקע"), areas), 0, 2);
    // Defaults first, so each area already has a font and colour before LoadAreas reads the
    // record.
    fonts_ = DefaultFonts();
    colors_ = DefaultColors();
    for (int area = 1; area <= 4; ++area) {
        const int i = area - 1;
        areaLayout->addWidget(new QLabel(QString::fromUtf8(kAreaLabels[i]), areas), area, 0);
        // Slot(area) turns the 1-based area into the array index; the area number is captured by
        // value in the lambdas below, so each button knows its row.
        fontButtons_[Slot(area)] = new QPushButton(QStringLiteral("הגדר פונט"), areas);
        colorSquares_[Slot(area)] = new QPushButton(areas);
        colorSquares_[Slot(area)]->setFixedSize(36, 24);
        colorSquares_[Slot(area)]->setAccessibleName(
            QStringLiteral("צבע רקע ") + QString::fromUtf8(kAreaLabels[i]));
        areaLayout->addWidget(fontButtons_[Slot(area)], area, 1);
        areaLayout->addWidget(colorSquares_[Slot(area)], area, 2);
        connect(fontButtons_[Slot(area)], &QPushButton::clicked, this,
            GuardedSlot(this, [this, area] { btnFixedFontClick(area); }));
        connect(colorSquares_[Slot(area)], &QPushButton::clicked, this,
            GuardedSlot(this, [this, area] { shpColorClick(area); }));
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *btnOK = buttons->addButton(QStringLiteral("אישור"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("ביטול"), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(
        buttons, &QDialogButtonBox::accepted, this, GuardedSlot(this, &TfrmSettings::btnOKClick));
    // Cancel goes through reject and so through done, which still saves the both-calendars box.
    connect(buttons, &QDialogButtonBox::rejected, this, GuardedSlot(this, [this] { reject(); }));
    // A skin applies at once, whatever button closes the window.
    connect(sSkinSelector1, &QComboBox::currentIndexChanged, this,
        GuardedSlot(this, [this] { ApplySkin(sSkinSelector1->currentData().toString()); }));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(view);
    layout->addWidget(areas);
    // BuildReminders creates the reminder controls that FormCreate and showEvent fill later.
    layout->addWidget(BuildReminders());
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Loads the both-calendars box from Hebrew(), the areas and the reminders; showEvent repeats
    // the last two on every visit.
    FormCreate();
}

QWidget *TfrmSettings::BuildReminders()
{
    auto *group = new QGroupBox(QStringLiteral("תזכורות"), this);
    chkEventReminders = new QCheckBox(QStringLiteral("תזכורות לארועים ולחגים"), group);
    chkCandles = new QCheckBox(QStringLiteral("תזכורת הדלקת נרות"), group);
    spnCandleMinutes = new QSpinBox(group);
    // The minimum of one minute means a candle reminder can never be set for the lighting time
    // itself.
    spnCandleMinutes->setRange(1, store::kMaxCandleMinutes);
    spnCandleMinutes->setSuffix(QStringLiteral(" דקות לפני"));
    spnCandleMinutes->setAccessibleName(QStringLiteral("דקות לפני הדלקת הנרות"));
    chkStayInTray = new QCheckBox(QStringLiteral("הישאר במגש"), group);
    chkStayInTray->setToolTip(QStringLiteral("סגירת החלון משאירה את הלוח במגש המערכת"));
    chkAutostart = new QCheckBox(QStringLiteral("הפעל עם כניסה למערכת"), group);
    // Disables the minutes box whenever the candle box is cleared.
    connect(chkCandles, &QCheckBox::toggled, spnCandleMinutes, &QSpinBox::setEnabled);
    auto *grid = new QGridLayout(group);
    grid->addWidget(chkEventReminders, 0, 0, 1, 2);
    grid->addWidget(chkCandles, 1, 0);
    grid->addWidget(spnCandleMinutes, 1, 1);
    grid->addWidget(chkStayInTray, 2, 0, 1, 2);
    grid->addWidget(chkAutostart, 3, 0, 1, 2);
    return group;
}

void TfrmSettings::LoadReminders()
{
    chkEventReminders->setChecked(settings_.EventReminders());
    chkCandles->setChecked(settings_.CandleReminder());
    spnCandleMinutes->setValue(settings_.CandleMinutes());
    // Set explicitly because setChecked with the value already shown emits no toggled signal, so
    // the connection from BuildReminders would not run.
    spnCandleMinutes->setEnabled(chkCandles->isChecked());
    chkStayInTray->setChecked(settings_.StayInTray());
    // Read from the autostart entry on disk, not from store::Settings.
    chkAutostart->setChecked(AutostartOn());
}

void TfrmSettings::StoreReminders()
{
    settings_.SetEventReminders(chkEventReminders->isChecked());
    settings_.SetCandleReminder(chkCandles->isChecked());
    settings_.SetCandleMinutes(spnCandleMinutes->value());
    settings_.SetStayInTray(chkStayInTray->isChecked());
    // The entry is written or removed only when the box differs from the disk, so an unchanged box
    // never touches the file.
    if (chkAutostart->isChecked() != AutostartOn()) {
        const QString failed
            = SetAutostart(chkAutostart->isChecked(), QCoreApplication::applicationFilePath());
        if (!failed.isEmpty()) {
            ShowWarning(failed, this);
            // After a failure the box goes back to what is really on disk; btnOKClick still
            // accepts the dialog afterwards.
            chkAutostart->setChecked(AutostartOn());
        }
    }
}

void TfrmSettings::FormCreate()
{
    // Any nonzero Hebrew() value counts as checked.
    chkView->setChecked(settings_.Hebrew() != 0);
    LoadAreas();
    LoadReminders();
}

void TfrmSettings::LoadAreas()
{
    for (int area = 1; area <= 4; ++area) {
        const AreaColumns columns = AreaColumnsOf(area);
        // Starts from the defaults for each area; only a readable font text and a colour value
        // above zero in the record replace them.
        store::FontAndColor font = DefaultFonts()[Slot(area)];
        QColor color = DefaultColors()[Slot(area)];
        // Fields are read only when the table is open and positioned on a record.
        if (calSettings_.Active() && calSettings_.RecNo() >= 0) {
            const QString text = calSettings_.Field(QLatin1String(columns.font)).toString();
            if (!text.isEmpty()) {
                try {
                    store::TextToFont(text, font);
                } catch (const store::FontTextError &) {
                    // An unreadable stored font keeps the window's default; the grid
                    // reports it when the settings are applied.
                }
            }
            const qlonglong value = calSettings_.Field(QLatin1String(columns.color)).toLongLong();
            // Zero or a negative value keeps the default colour.
            if (value > 0)
                color = store::ColorFromValue(static_cast<store::ColorValue>(value));
        }
        fonts_[Slot(area)] = font;
        colors_[Slot(area)] = color;
        fontButtons_[Slot(area)]->setFont(font.font);
        // A per-widget style sheet, so this colour shows over whatever background the skin's
        // application style sheet gives buttons.
        colorSquares_[Slot(area)]->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid #555;").arg(color.name()));
    }
}

bool TfrmSettings::ViewBothDates() const
{
    return chkView->isChecked();
}

void TfrmSettings::showEvent(QShowEvent *event)
{
    // Each visit starts from the box's state as the last visit left it, and from the
    // stored fonts and colours: what a cancelled visit chose is gone.
    if (const auto checked = settings_.ViewChecked())
        chkView->setChecked(*checked);
    // Unlike the both-calendars box, these controls always take the stored values.
    chkNational->setChecked(settings_.NationalDays());
    cbbSchedule->setCurrentIndex(cbbSchedule->findData(static_cast<int>(settings_.Schedule())));
    // Selects the list item and the minutes that match the stored end of Sabbath.
    LoadSabbathEnd();
    // Brings the combo back to the skin currently applied to the application.
    sSkinSelector1->setCurrentIndex(sSkinSelector1->findData(ActiveSkin()));
    LoadAreas();
    LoadReminders();
    // The base showEvent is called last, once every control holds the stored values.
    QDialog::showEvent(event);
}

void TfrmSettings::done(int result)
{
    // Either button keeps the box's state for the next visit.
    settings_.SetViewChecked(chkView->isChecked());
    QDialog::done(result);
}

// Updates the cached font, the button's preview and the record's font column together, so AreaFont
// and the record agree.
void TfrmSettings::SetAreaFont(int area, const store::FontAndColor &font)
{
    fonts_[Slot(area)] = font;
    fontButtons_[Slot(area)]->setFont(font.font);
    calSettings_.SetField(QLatin1String(AreaColumnsOf(area).font), store::FontToText(font));
}

void TfrmSettings::SetAreaColor(int area, const QColor &color)
{
    colors_[Slot(area)] = color;
    colorSquares_[Slot(area)]->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #555;").arg(color.name()));
    // Writes the numeric colour form; LoadAreas reads it back only when that value is above zero.
    calSettings_.SetField(QLatin1String(AreaColumnsOf(area).color), store::ValueFromColor(color));
}

void TfrmSettings::btnFixedFontClick(int area)
{
    bool ok = false;
    const QFont chosen
        = QFontDialog::getFont(&ok, fonts_[Slot(area)].font, this, QStringLiteral("בחירת פונט"));
    if (ok)
        SetAreaFont(area, {chosen, fonts_[Slot(area)].color});
}

void TfrmSettings::shpColorClick(int area)
{
    const QColor chosen
        = QColorDialog::getColor(colors_[Slot(area)], this, QStringLiteral("בחירת צבע"));
    // QColorDialog returns an invalid colour on cancel, so only a real choice is applied.
    if (chosen.isValid())
        SetAreaColor(area, chosen);
}

void TfrmSettings::LoadSabbathEnd()
{
    const zmanim::SabbathEnd end = settings_.SabbathEnd();
    // The minutes are set first, so the own-minutes box shows the stored count whichever item is
    // selected.
    spnSabbathEnd->setValue(end.minutes);
    int item = kOwnMinutes;
    if (end.kind == zmanim::SabbathEndKind::Strict)
        item = kStrictEnd;
    else if (end.kind == zmanim::SabbathEndKind::RabbeinuTam)
        item = kRabbeinuTamEnd;
    else if (cbbSabbathEnd->findData(end.minutes) >= 0)
        item = end.minutes;
    // The two named kinds map to their special items, which always exist, so findData finds each
    // one.
    cbbSabbathEnd->setCurrentIndex(cbbSabbathEnd->findData(item));
    spnSabbathEnd->setEnabled(item == kOwnMinutes);
}

// Inverse of LoadSabbathEnd: each item's data decides the kind, and the minutes always come from
// either the preset or the box.
zmanim::SabbathEnd TfrmSettings::ChosenSabbathEnd() const
{
    const int item = cbbSabbathEnd->currentData().toInt();
    if (item == kStrictEnd)
        return {zmanim::SabbathEndKind::Strict, spnSabbathEnd->value()};
    if (item == kRabbeinuTamEnd)
        return {zmanim::SabbathEndKind::RabbeinuTam, spnSabbathEnd->value()};
    // For example, a preset item with data 40 gives {Minutes, 40}, and the own-minutes item with
    // 50 in the box gives {Minutes, 50}.
    return {zmanim::SabbathEndKind::Minutes, item == kOwnMinutes ? spnSabbathEnd->value() : item};
}

void TfrmSettings::btnOKClick()
{
    settings_.SetHebrew(chkView->isChecked());
    settings_.SetNationalDays(chkNational->isChecked());
    // The national-days choice is both stored and passed to SetNationalDays.
    SetNationalDays(chkNational->isChecked());
    settings_.SetSchedule(static_cast<ScheduleChoice>(cbbSchedule->currentData().toInt()));
    settings_.SetSabbathEnd(ChosenSabbathEnd());
    // Last before accept, because a failed autostart change shows its warning while the dialog is
    // still open.
    StoreReminders();
    accept();
}

} // namespace tavlenor::ui
