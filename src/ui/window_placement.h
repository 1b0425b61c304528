// Taking a top-level window's placement for the settings file and giving it back.
#pragma once

#include "store/settings.h"

class QWidget;

namespace tavlenor::ui
{

// The window's show state and its rectangle in the normal state.
store::WindowPlacement CapturePlacement(const QWidget &window);

// Gives the window its saved rectangle, moved onto the primary screen when no screen
// shows any of it, and maximizes it when it was maximized. A window saved minimized
// comes back in its normal state.
void ApplyPlacement(QWidget &window, const store::WindowPlacement &placement);

} // namespace tavlenor::ui
