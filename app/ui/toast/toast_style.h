#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>

namespace zara {

// Sizes and colours of the toast card. "Units" are the relative units of the navigator's window;
// the rest are logical pixels.
struct ToastStyle final
{
    // Place in the navigator (pixels)
    static constexpr int sideMargin = 24;   // least room left and right of the card
    static constexpr int bottomMargin = 50; // above the bottom edge (and below the top, centred)
    static constexpr int cardWidth = 500;   // the widest card
    static constexpr double lift = 20;      // units between the bottom margin and the card

    // Card (units)
    static constexpr double corner = 8;
    static constexpr double padding = 10;         // left, top and bottom
    static constexpr double endPaddingShort = 20; // right of a short toast
    static constexpr double endPaddingLong = 10;  // right of a long toast, before its close button
    static constexpr double icon = 28;
    static constexpr double iconGap = 16;
    static constexpr double textSize = 16;
    static constexpr int textWeight = 500;
    static constexpr QRgb text = AppColors::black;

    // Divider and close button of a long toast (units unless noted)
    static constexpr int dividerWidth = 1; // pixels
    static constexpr double dividerHeight = 24;
    static constexpr double dividerGap = 8; // each side of the divider
    static constexpr double closeSize = 20;
    static constexpr QRgb close = AppColors::black;

    // Shadow (pixels)
    static constexpr double shadowOffsetY = 4;
    static constexpr double shadowBlur = 20;
};

} // namespace zara
