/*
 * Builds a swatch whose shades differ in alpha alone, and looks shades up by number.
 */
#include "ui/theme/color_extension.h"

namespace zara {

QColor MaterialColor::shade(int number) const
{
    if (number == 50)
        return shades[0];
    // 500 is at index 5, while 150 or 1000 falls through to the primary.
    if (number >= 100 && number <= 900 && number % 100 == 0)
        return shades[size_t(number / 100)];
    return primary;
}

MaterialColor ColorExtension::materialColor(QRgb color)
{
    MaterialColor swatch;
    swatch.primary = QColor::fromRgba(color);
    for (int k = 1; k <= 10; ++k) {
        QColor c = swatch.primary;
        c.setAlpha(255 * k / 10);
        swatch.shades[size_t(k - 1)] = c;
    }
    return swatch;
}

} // namespace zara
