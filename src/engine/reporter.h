// The one place where the engine tells the user something: a modal error box with a
// caption and a message. The engine itself shows nothing; the desktop program installs a
// reporter that opens a message box, and tests install one that records.
#pragma once

#include <functional>
#include <string_view>

namespace tavlenor
{

using Reporter = std::function<void(std::u16string_view caption, std::u16string_view message)>;

// Installs a reporter and returns the one it replaces; an empty one restores the default,
// which does nothing.
Reporter SetReporter(Reporter reporter);

// Hands an error box to the installed reporter and returns when it is closed.
void ShowReport(std::u16string_view caption, std::u16string_view message);

} // namespace tavlenor
