#pragma once

class QPalette;
class QWidget;

namespace zara {

// The main window's title bar follows the desktop's colour scheme as the desktop tells it when
// the window is made: dark when the desktop's palette is dark. The window decides once; a change
// of scheme while the program runs shows at the next start.
class TitleBarTheme final
{
public:
    // Whether the palette is a dark one: its window colour darker than its text.
    static bool prefersDark(const QPalette &palette);

    // Asks the window manager to draw the native window's title bar dark or light. On X11 this
    // is the window's _GTK_THEME_VARIANT property, which window managers read for their
    // decorations; desktops without such a request keep their own title bar. Nothing happens
    // while the widget has no native window.
    static void apply(QWidget &window, bool dark);
};

} // namespace zara
