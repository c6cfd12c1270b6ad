/*
 * Calls a palette dark when its background has a lower lightness than its text, so equal values
 * count as light.
 */
#include "host/title_bar_theme.h"

#include <QPalette>

namespace zara {

bool TitleBarTheme::prefersDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

} // namespace zara
