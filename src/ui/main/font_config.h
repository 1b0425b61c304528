// The system's font configuration, read on a thread of its own while Qt starts. Reading it
// (fontconfig's rules and the caches of every installed font) takes about 10 ms, the
// longest single step before the main window's first text; the window waits for it just
// before it builds its first widget, by when it is mostly done.
#pragma once

namespace tavlenor::ui
{

// Starts the reading; a second call does nothing. The program calls it first thing in main.
void StartReadingFontConfig();
// Returns when the reading started above is done (at once when none was started).
void AwaitFontConfig();

// Starts the reading, and waits for it when it goes out of scope: no thread outlives main.
class FontConfigReading
{
public:
    FontConfigReading() { StartReadingFontConfig(); }
    ~FontConfigReading() { AwaitFontConfig(); }
    FontConfigReading(const FontConfigReading &) = delete;
    FontConfigReading &operator=(const FontConfigReading &) = delete;
};

} // namespace tavlenor::ui
