#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>

namespace zara {

// Sizes and colours of the scaffold (page frame, title bar, content card) and of the error
// view. "Units" are the page's relative units; the rest are logical pixels.
struct ScaffoldStyle final
{
    // Page
    static constexpr QRgb pictureBackground = AppColors::white; // under a background picture
    static constexpr QRgb plainBackground = AppColors::transparent;

    // Back strip over a background picture (units)
    static constexpr double stripShade = 0.2; // black at this opacity
    static constexpr double stripStart = 16;  // horizontal units
    static constexpr double stripTop = 32;
    static constexpr double stripBackFill = 0.4; // white at this opacity behind the arrow

    // Title bar
    static constexpr double titleSize = 22; // units
    static constexpr int titleWeight = 600;
    static constexpr QRgb title = AppColors::white;
    static constexpr QRgb backArrow = AppColors::white;
    static constexpr int barStart = 1; // pixels left of the back arrow, beside the border
    static constexpr double borderWidth = 0.8;
    static constexpr double borderInset = 0.4;      // the left border's centre line
    static constexpr double titleBorderShift = 0.3; // the title bar's border sits this much further

    // Scroll frame
    static constexpr int frameStart = 1;  // room for the left border
    static constexpr int frameShadow = 2; // the band under a scrolling page

    // Content card
    static constexpr double cardCorner = 20; // units, top corners of a scrolling card
    static constexpr double clipCorner = 20; // units, a rounded page's corners
    static constexpr QRgb card = AppColors::white;
    static constexpr QRgb header = AppColors::transparent;
    static constexpr int cardShadowRoom = 3; // the band of header colour above the card
    static constexpr double cardShadowOffsetY = -2;
    static constexpr double cardShadowSpread = 1;

    // Error view (units)
    static constexpr double errorSide = 32; // horizontal units
    static constexpr double errorIcon = 80;
    static constexpr double errorIconGap = 8;
    static constexpr double errorTitleSize = 18;
    static constexpr int errorTitleWeight = 700;
    static constexpr double errorMessageSize = 16;
    static constexpr int errorMessageWeight = 400;
    static constexpr QRgb errorText = AppColors::black;
};

} // namespace zara
