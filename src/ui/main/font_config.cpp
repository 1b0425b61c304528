#include "ui/main/font_config.h"

#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

namespace tavlenor::ui
{
namespace
{

std::mutex readingLock;
bool started = false;
std::thread reading;

} // namespace

void StartReadingFontConfig()
{
    const std::lock_guard lock(readingLock);
    if (started)
        return;
    started = true;
    // fontconfig loads its configuration once per process, safely from any thread; Qt's
    // own FcInit later finds it loaded.
    reading = std::thread([] { FcInit(); });
}

void AwaitFontConfig()
{
    const std::lock_guard lock(readingLock);
    if (reading.joinable())
        reading.join();
}

} // namespace tavlenor::ui
