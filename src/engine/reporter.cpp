/*
 * Keeps one reporter in a function-local static: SetReporter swaps it out, and ShowReport calls
 * it.
 */
#include "engine/reporter.h"

#include <utility>

namespace tavlenor
{
namespace
{

Reporter &Installed()
{
    static Reporter reporter;
    return reporter;
}

} // namespace

Reporter SetReporter(Reporter reporter)
{
    return std::exchange(Installed(), std::move(reporter));
}

void ShowReport(std::u16string_view caption, std::u16string_view message)
{
    // An empty reporter, the default, shows nothing.
    if (const Reporter &r = Installed())
        r(caption, message);
}

} // namespace tavlenor
