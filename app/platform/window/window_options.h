#pragma once

#include <QSize>

namespace zara {

// How the window is decorated: a normal title bar, or none at all.
enum class TitleBarStyle { Normal, Hidden };

// The start geometry and decoration a window takes before it is first shown.
struct WindowOptions
{
    QSize size;
    bool center = false;
    bool skipTaskbar = false;
    TitleBarStyle titleBarStyle = TitleBarStyle::Normal;
    bool windowButtonVisibility = true;
};

} // namespace zara
