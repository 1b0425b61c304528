// The application object that Qt's painting of text needs, for the commands that write
// PDF files without a display.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace tavlenor::cli
{

// A QGuiApplication on the offscreen platform, which needs no display; none when one
// exists already. It lives for the one command, so that Qt lets go of its fonts before
// the process ends.
std::unique_ptr<QGuiApplication> MakeGuiApplication();

} // namespace tavlenor::cli
