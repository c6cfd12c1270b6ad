#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>
#include <array>

namespace zara {

// A colour with its ten shades (50, 100, 200 ... 900), the primary swatch that the application
// frame's theme is built from.
struct MaterialColor
{
    QColor primary;
    // Shades in the order 50, 100, 200, ..., 900.
    std::array<QColor, 10> shades;

    // The shade by its number (50, 100, ..., 900); the primary colour for any other number.
    QColor shade(int number) const;
};

// Colour helpers of the kit.
struct ColorExtension final
{
    // The swatch of a colour: its primary value is the colour itself; shade k (k = 1 for 50, 2 for
    // 100, ... 10 for 900) keeps red, green and blue and has alpha trunc(255 * k / 10).
    static MaterialColor materialColor(QRgb color = AppColors::brand);
};

} // namespace zara
