/*
 * Keeps one process-wide set of locale settings, built from the Hebrew defaults on first use;
 * CurrentLocale hands out a reference to it and SetLocale replaces it whole.
 */
#include "engine/locale.h"

#include <utility>

namespace tavlenor
{
namespace
{

EngineLocale &Current()
{
    static EngineLocale locale = DefaultLocale();
    return locale;
}

} // namespace

EngineLocale DefaultLocale()
{
    EngineLocale l;
    l.shortMonthNames = {u"ינו", u"פבר", u"מרץ", u"אפר", u"מאי", u"יונ", u"יול", u"אוג", u"ספט",
        u"אוק", u"נוב", u"דצמ"};
    l.longMonthNames = {u"ינואר", u"פברואר", u"מרץ", u"אפריל", u"מאי", u"יוני", u"יולי", u"אוגוסט",
        u"ספטמבר", u"אוקטובר", u"נובמבר", u"דצמבר"};
    l.shortWeekdayNames
        = {u"יום א'", u"יום ב'", u"יום ג'", u"יום ד'", u"יום ה'", u"יום ו'", u"שבת"};
    return l;
}

const EngineLocale &CurrentLocale() noexcept
{
    return Current();
}

void SetLocale(EngineLocale locale)
{
    // Assigns into the same static object, so references already taken from CurrentLocale stay
    // valid and show the new settings.
    Current() = std::move(locale);
}

} // namespace tavlenor
