#include "engine/portion.h"

#include "engine/month_texts.h"

#include <initializer_list>

namespace tavlenor
{

namespace
{

constexpr std::uint8_t kSabbath = 7;
// The fourteen year types, each a weekday of Rosh Hashanah (Monday, Tuesday, Thursday or
// Sabbath: the postponements keep it off Sunday, Wednesday and Friday) with a year kind.
enum YearType : std::int8_t {
    kNoType = -1,
    // common years
    kBChG, // Monday, 353 days
    kBShH, // Monday, 355
    kGKH, // Tuesday, 354
    kHKZ, // Thursday, 354
    kHShA, // Thursday, 355
    kZChA, // Sabbath, 353
    kZShG, // Sabbath, 355
    // leap years
    kBChH, // Monday, 383
    kBShZ, // Monday, 385
    kGKZ, // Tuesday, 384
    kHChA, // Thursday, 383
    kHShG, // Thursday, 385
    kZChG, // Sabbath, 383
    kZShH, // Sabbath, 385
    kYearTypeCount
};

constexpr std::u16string_view kYearTypeKeys[kYearTypeCount] = {
    u"בח\"ג",
    u"בש\"ה",
    u"גכ\"ה",
    u"הכ\"ז",
    u"הש\"א",
    u"זח\"א",
    u"זש\"ג",
    u"בח\"ה",
    u"בש\"ז",
    u"גכ\"ז",
    u"הח\"א",
    u"הש\"ג",
    u"זח\"ג",
    u"זש\"ה",
};

// Year type by weekday of 1 Tishri (1..7) and year kind (0..5).
constexpr YearType kYearTypeOf[8][6] = {
    {kNoType, kNoType, kNoType, kNoType, kNoType, kNoType},
    {kNoType, kNoType, kNoType, kNoType, kNoType, kNoType}, // Sunday
    {kBChG, kNoType, kBShH, kBChH, kNoType, kBShZ}, // Monday
    {kNoType, kGKH, kNoType, kNoType, kGKZ, kNoType}, // Tuesday
    {kNoType, kNoType, kNoType, kNoType, kNoType, kNoType}, // Wednesday
    {kNoType, kHKZ, kHShA, kHChA, kNoType, kHShG}, // Thursday
    {kNoType, kNoType, kNoType, kNoType, kNoType, kNoType}, // Friday
    {kZChA, kNoType, kZShG, kZChG, kNoType, kZShH}, // Sabbath
};

YearType TypeOf(const HebYearFacts &facts) noexcept
{
    if (!facts.valid || facts.newYearWeekday > 7 || facts.kind > 5)
        return kNoType;
    return kYearTypeOf[facts.newYearWeekday][facts.kind];
}

// The readings by their entry in PortionNames: the weekly portions, then the festival
// readings (the "Sabbath" ones are those of the intermediate days of Sukkot and Pesach).
enum Reading : std::uint8_t {
    kBereshit = 1,
    kNoach,
    kLechLecha,
    kVayera,
    kChayeiSarah,
    kToldot,
    kVayetzei,
    kVayishlach,
    kVayeshev,
    kMiketz,
    kVayigash,
    kVayechi,
    kShemot,
    kVaera,
    kBo,
    kBeshalach,
    kYitro,
    kMishpatim,
    kTerumah,
    kTetzaveh,
    kKiTisa,
    kVayakhel,
    kPekudei,
    kVayikra,
    kTzav,
    kShemini,
    kTazria,
    kMetzora,
    kAchareiMot,
    kKedoshim,
    kEmor,
    kBehar,
    kBechukotai,
    kBamidbar,
    kNaso,
    kBehaalotcha,
    kShelach,
    kKorach,
    kChukat,
    kBalak,
    kPinchas,
    kMatot,
    kMasei,
    kDevarim,
    kVaetchanan,
    kEikev,
    kReeh,
    kShoftim,
    kKiTetzei,
    kKiTavo,
    kNitzavim,
    kVayelech,
    kHaazinu,
    kVezotHaberachah,
    kRoshHashanah1,
    kYomKippur,
    kSukkot1,
    kSukkotSabbath,
    kSheminiAtzeret,
    kPesach1,
    kPesachSabbath,
    kPesach7,
    kPesach8,
    kShavuot2,
};
static_assert(kVezotHaberachah + 1 == kFirstFestivalReading && kShavuot2 == kLastFestivalReading);

// The entry of a portion read together with the one after it.
constexpr std::uint8_t Pair(Reading first) noexcept
{
    return static_cast<std::uint8_t>(kPairBase + first);
}

// ---- The reading schedules -------------------------------------------------------
//
// Weeks are counted as WeekOfYear does, but in a year whose 1 Tishri is a Sabbath the
// week of Rosh Hashanah is left out, so week W is the W-th Sabbath after it. The last
// weeks of a year hold the days before the next Rosh Hashanah; their entry is the reading
// of the next year's first Sabbath, which that week ends with. The longest year (385
// days, Rosh Hashanah on a Monday) has 56 weeks.
constexpr int kMaxWeek = 56;
constexpr int kIsrael = 0;
constexpr int kDiaspora = 1;

struct Schedules {
    std::uint8_t entry[2][kYearTypeCount][kMaxWeek + 1]{};
};

using TypeList = std::initializer_list<YearType>;
using EntryList = std::initializer_list<std::uint8_t>;

// Writes the entries for weeks firstWeek, firstWeek + 1, ... of the given year types;
// an empty diaspora list means that both schedules read the same.
constexpr void Put(
    Schedules &s, TypeList types, int firstWeek, EntryList israel, EntryList diaspora = {})
{
    for (const YearType type : types) {
        int week = firstWeek;
        for (const std::uint8_t e : israel)
            s.entry[kIsrael][type][week++] = e;
        week = firstWeek;
        for (const std::uint8_t e : (diaspora.size() != 0 ? diaspora : israel))
            s.entry[kDiaspora][type][week++] = e;
    }
}

constexpr Schedules BuildSchedules()
{
    Schedules s;
    // From Rosh Hashanah to the end of Sukkot: "וילך" and "האזינו" before the festival
    // Sabbaths, or "האזינו" alone when Rosh Hashanah is a Thursday or a Sabbath.
    Put(s, {kBChG, kBShH, kGKH, kBChH, kBShZ, kGKZ}, 1, {kVayelech, kHaazinu, kSukkotSabbath});
    Put(s, {kHKZ, kHShA, kHChA, kHShG}, 1, {kHaazinu, kYomKippur, kSukkotSabbath});
    Put(s, {kZChA, kZShG, kZChG, kZShH}, 1, {kHaazinu, kSukkot1, kSheminiAtzeret});
    // "בראשית" to "כי תשא" are never joined: one a week from the fourth.
    constexpr int bereshitWeek = 4;
    for (int type = 0; type < kYearTypeCount; ++type)
        for (int week = bereshitWeek; week <= bereshitWeek + kKiTisa - kBereshit; ++week)
            s.entry[kIsrael][type][week] = s.entry[kDiaspora][type][week]
                = static_cast<std::uint8_t>(kBereshit + week - bereshitWeek);

    // Common years.
    Put(s, {kHKZ}, 25,
        {Pair(kVayakhel), kVayikra, kTzav, kPesach1, kShemini, Pair(kTazria), Pair(kAchareiMot),
            kEmor, kBehar, kBechukotai},
        {Pair(kVayakhel), kVayikra, kTzav, kPesach1, kPesach8, kShemini, Pair(kTazria),
            Pair(kAchareiMot), kEmor, Pair(kBehar)});
    Put(s, {kHShA}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kPesach7, kShemini, Pair(kTazria), Pair(kAchareiMot),
            kEmor, Pair(kBehar)});
    Put(s, {kHKZ, kHShA}, 35,
        {kBamidbar, kNaso, kBehaalotcha, kShelach, kKorach, kChukat, kBalak, kPinchas, Pair(kMatot),
            kDevarim, kVaetchanan, kEikev, kReeh, kShoftim, kKiTetzei, kKiTavo, kNitzavim,
            kVayelech});
    Put(s, {kZChA}, 25,
        {Pair(kVayakhel), kVayikra, kTzav, kPesach7, kShemini, Pair(kTazria), Pair(kAchareiMot),
            kEmor, Pair(kBehar), kBamidbar, kNaso, kBehaalotcha, kShelach, kKorach, kChukat, kBalak,
            kPinchas, Pair(kMatot), kDevarim, kVaetchanan, kEikev, kReeh, kShoftim, kKiTetzei,
            kKiTavo});
    Put(s, {kBChG, kZShG}, 25,
        {Pair(kVayakhel), kVayikra, kTzav, kPesachSabbath, kShemini, Pair(kTazria),
            Pair(kAchareiMot), kEmor, Pair(kBehar), kBamidbar, kNaso, kBehaalotcha, kShelach,
            kKorach, kChukat, kBalak, kPinchas, Pair(kMatot), kDevarim, kVaetchanan, kEikev, kReeh,
            kShoftim, kKiTetzei, kKiTavo});
    // Shavuot on a Friday: the diaspora keeps its second day on the Sabbath and catches
    // up by joining "חקת" and "בלק".
    Put(s, {kBShH, kGKH}, 25,
        {Pair(kVayakhel), kVayikra, kTzav, kPesachSabbath, kShemini, Pair(kTazria),
            Pair(kAchareiMot), kEmor, Pair(kBehar), kBamidbar, kNaso, kBehaalotcha, kShelach,
            kKorach, kChukat, kBalak, kPinchas, Pair(kMatot), kDevarim, kVaetchanan, kEikev, kReeh,
            kShoftim, kKiTetzei, kKiTavo},
        {Pair(kVayakhel), kVayikra, kTzav, kPesachSabbath, kShemini, Pair(kTazria),
            Pair(kAchareiMot), kEmor, Pair(kBehar), kBamidbar, kShavuot2, kNaso, kBehaalotcha,
            kShelach, kKorach, Pair(kChukat), kPinchas, Pair(kMatot), kDevarim, kVaetchanan, kEikev,
            kReeh, kShoftim, kKiTetzei, kKiTavo});
    Put(s, {kBChG, kZShG}, 50, {Pair(kNitzavim), kHaazinu});
    Put(s, {kZChA}, 50, {kNitzavim, kVayelech});
    Put(s, {kBShH, kGKH}, 50, {Pair(kNitzavim), kRoshHashanah1});

    // Leap years.
    Put(s, {kHChA}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kAchareiMot, kPesach7,
            kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha, kShelach,
            kKorach, kChukat, kBalak, kPinchas, kMatot, kMasei});
    Put(s, {kHShG}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kAchareiMot,
            kPesachSabbath, kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha,
            kShelach, kKorach, kChukat, kBalak, kPinchas, kMatot, kMasei});
    Put(s, {kBShZ, kGKZ}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kPesach1, kAchareiMot,
            kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha, kShelach,
            kKorach, kChukat, kBalak, kPinchas, kMatot, kMasei},
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kPesach1, kPesach8,
            kAchareiMot, kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha,
            kShelach, kKorach, kChukat, kBalak, kPinchas, Pair(kMatot)});
    Put(s, {kZChG}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kPesachSabbath,
            kAchareiMot, kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha,
            kShelach, kKorach, kChukat, kBalak, kPinchas, Pair(kMatot), kDevarim});
    Put(s, {kBChH, kZShH}, 25,
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kPesachSabbath,
            kAchareiMot, kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kNaso, kBehaalotcha,
            kShelach, kKorach, kChukat, kBalak, kPinchas, Pair(kMatot), kDevarim},
        {kVayakhel, kPekudei, kVayikra, kTzav, kShemini, kTazria, kMetzora, kPesachSabbath,
            kAchareiMot, kKedoshim, kEmor, kBehar, kBechukotai, kBamidbar, kShavuot2, kNaso,
            kBehaalotcha, kShelach, kKorach, Pair(kChukat), kPinchas, Pair(kMatot), kDevarim});
    Put(s, {kBChH, kZChG, kZShH}, 48,
        {kVaetchanan, kEikev, kReeh, kShoftim, kKiTetzei, kKiTavo, Pair(kNitzavim)});
    Put(s, {kHChA, kHShG, kBShZ, kGKZ}, 48,
        {kDevarim, kVaetchanan, kEikev, kReeh, kShoftim, kKiTetzei, kKiTavo});
    Put(s, {kBChH, kZShH}, 55, {kRoshHashanah1});
    Put(s, {kZChG}, 55, {kHaazinu});
    Put(s, {kHShG}, 55, {Pair(kNitzavim), kHaazinu});
    Put(s, {kHChA, kBShZ, kGKZ}, 55, {kNitzavim, kVayelech});
    return s;
}

constexpr Schedules kSchedules = BuildSchedules();

// Weeks of "שקלים", "זכור", "פרה" and "החודש" by year type, counted as in the schedules.
constexpr std::uint8_t kSpecialSabbathWeeks[kYearTypeCount][4] = {
    {21, 23, 24, 25}, // בח"ג
    {21, 23, 24, 25}, // בש"ה
    {21, 23, 24, 25}, // גכ"ה
    {21, 23, 25, 26}, // הכ"ז
    {22, 23, 25, 26}, // הש"א
    {21, 22, 24, 25}, // זח"א
    {21, 23, 24, 25}, // זש"ג
    {25, 27, 28, 29}, // בח"ה
    {25, 27, 29, 30}, // בש"ז
    {25, 27, 29, 30}, // גכ"ז
    {26, 27, 29, 30}, // הח"א
    {26, 28, 29, 30}, // הש"ג
    {25, 27, 28, 29}, // זח"ג
    {25, 27, 28, 29}, // זש"ה
};
constexpr std::u16string_view kSpecialSabbathNames[4] = {u"שקלים", u"זכור", u"פרה", u"החודש"};

struct PairForms {
    std::uint16_t entry;
    std::u16string_view longForm;
    std::u16string_view shortForm;
};
constexpr PairForms kPairs[] = {
    {Pair(kVayakhel), u"ויקהל-פקודי", u"ויק\"פ"},
    {Pair(kTazria), u"תזריע-מצורע", u"תזו\"מ"},
    {Pair(kAchareiMot), u"אחרי מות-קדושים", u"אחו\"ק"},
    {Pair(kBehar), u"בהר-בחקותי", u"בהו\"ב"},
    {Pair(kChukat), u"חקת-בלק", u"חוק\"ב"},
    {Pair(kMatot), u"מטות-מסעי", u"מטו\"מ"},
    {Pair(kNitzavim), u"נצבים-וילך", u"נצו\"י"},
};

constexpr std::u16string_view kHebrewDigitLetters = u"אבגדהו";

std::u16string DecimalText(unsigned value)
{
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

// Where a date lies in its year: the year's facts, its day and week of the year.
// week is 0 when the date cannot be placed.
struct PlaceInYear {
    HebYearFacts facts;
    std::uint32_t dayOfYear = 0;
    std::uint32_t week = 0;
};
PlaceInYear Place(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay) noexcept
{
    PlaceInYear place;
    place.facts = YearFacts(hYear);
    if (!place.facts.valid || hDay == 0)
        return place;
    const std::uint16_t month = MonthInYear(place.facts.kind, hMonth);
    if (month == 0)
        return place;
    place.dayOfYear = DaysBeforeMonth(place.facts.kind, month) + std::uint32_t{hDay};
    const std::uint8_t weekday = WeekdayOfYearDay(place.facts.newYearWeekday, place.dayOfYear);
    // dayOfYear - weekday is the day of the year of the Sabbath before the date's week;
    // adding the weekday of 1 Tishri makes the week of 1 Tishri come out as week 1.
    place.week = (place.dayOfYear + place.facts.newYearWeekday - weekday) / 7 + 1;
    return place;
}

} // namespace

std::u16string_view PortionEntryText(std::uint16_t entry, bool shortPairs) noexcept
{
    if (entry >= 1 && entry <= kLastFestivalReading)
        return PortionNames[entry];
    for (const PairForms &pair : kPairs)
        if (pair.entry == entry)
            return shortPairs ? pair.shortForm : pair.longForm;
    return {};
}

std::u16string_view YearTypeKey(std::uint16_t hYear) noexcept
{
    const YearType type = TypeOf(YearFacts(hYear));
    return type == kNoType ? std::u16string_view{} : kYearTypeKeys[type];
}

std::u16string YearTypeText(std::uint16_t hYear)
{
    const HebYearFacts facts = YearFacts(hYear);
    if (!facts.valid)
        return {};
    const YearType type = TypeOf(facts);
    std::u16string text{type == kNoType ? std::u16string_view{} : kYearTypeKeys[type]};
    text += u' ';
    text += YearKindWord(facts.kind);
    return text;
}

WeekOfYearResult WeekOfYear(std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay) noexcept
{
    const PlaceInYear place = Place(hYear, hMonth, hDay);
    if (place.week == 0)
        return {};
    return {static_cast<std::uint16_t>(place.dayOfYear), static_cast<std::uint16_t>(place.week)};
}

std::u16string_view ParshaText(
    std::uint16_t hYear, std::uint16_t hMonth, std::uint16_t hDay, std::uint16_t mode) noexcept
{
    if (mode <= 100)
        return {};
    const int what = mode / 100;
    if (what < 1 || what > 3)
        return {};
    const PlaceInYear place = Place(hYear, hMonth, hDay);
    const YearType type = TypeOf(place.facts);
    if (type == kNoType || place.week == 0)
        return {};
    // Weeks as the schedules count them: after a Rosh Hashanah on a Sabbath, week W is
    // the W-th Sabbath after it and its own week is 0.
    const std::uint32_t week = place.facts.newYearWeekday == kSabbath ? place.week - 1 : place.week;
    if (week > kMaxWeek)
        return {};

    if (what == 2) {
        if (week < 21 || week > 30)
            return {};
        for (int i = 0; i < 4; ++i)
            if (kSpecialSabbathWeeks[type][i] == week)
                return kSpecialSabbathNames[i];
        return {};
    }

    // The week of a Sabbath Rosh Hashanah reads the festival; it has no title word.
    const std::uint16_t entry = week == 0
        ? std::uint16_t{kRoshHashanah1}
        : kSchedules.entry[(mode / 10) % 10 == 2 ? kDiaspora : kIsrael][type][week];
    if (entry == 0)
        return {};
    if (what == 3) {
        if (week == 0)
            return {};
        return entry >= kFirstFestivalReading && entry <= kLastFestivalReading ? u"שבוע של"
                                                                               : u"פרשת";
    }
    return PortionEntryText(entry, mode % 10 == 2);
}

std::u16string ShmitaText(std::uint16_t hYear)
{
    const unsigned place = hYear % 7u;
    if (place == 0)
        return u"שנת השמיטה";
    std::u16string text = u"לשמיטה ";
    text += kHebrewDigitLetters[place - 1];
    text += u" שנה";
    return text;
}

std::u16string YearCharacteristic(const THebDate &date, std::uint8_t param)
{
    if (date.HYear == 0)
        return {};
    switch (param) {
    case 2: {
        const HebYearFacts facts = YearFacts(date.HYear);
        return facts.valid ? DecimalText(facts.kind + 1u) : std::u16string{};
    }
    case 3:
        return YearTypeText(date.HYear);
    case 4:
        return ShmitaText(date.HYear);
    case 5:
    case 6:
    case 7: {
        const WeekOfYearResult w = WeekOfYear(date.HYear, date.HMonth, date.HDay);
        if (w.week == 0)
            return {};
        if (param == 6)
            return DecimalText(w.dayOfYear);
        return DecimalText(param == 5 ? w.week - 1u : w.week);
    }
    default: {
        const HebYearFacts facts = YearFacts(date.HYear);
        return facts.valid ? DecimalText(HebYearLength(date.HYear)) : std::u16string{};
    }
    }
}

std::u16string MonthCharacteristic(const THebDate &date, std::uint8_t param)
{
    const HebYearFacts facts = YearFacts(date.HYear);
    if (!facts.valid)
        return {};
    const std::uint16_t month = MonthInYear(facts.kind, date.HMonth);
    if (month == 0)
        return {};
    const std::uint8_t length = HebMonthTable[facts.kind][MonthToSlot(month)];
    if (date.HDay == 0 || date.HDay > length)
        return {};
    switch (param) {
    case 2:
        return MoladText(date.HYear, month);
    case 3:
        return RoshChodeshText(date.HYear, month);
    default:
        return DecimalText(length);
    }
}

} // namespace tavlenor
