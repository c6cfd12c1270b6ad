#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Looks of the network pictures, the shimmer card, the viewers and the HTML view (sizes in
// relative units unless marked pixels).
struct ImagesStyle final
{
    static constexpr QRgb shimmerGrey = 0xFFEEEEEE;
    static constexpr QRgb shimmerBarGrey = 0xFFE0E0E0; // text placeholders
    static constexpr double shimmerBarHeight = 16;     // units: one line of text
    static constexpr double shimmerRadius = 8;
    static constexpr int shimmerPeriodMs = 1500;
    static constexpr double shimmerIcon = 32;
    static constexpr double shimmerIconOpacity = 0.2;
    static constexpr double brokenHeight = 120;
    static constexpr double brokenIcon = 32;
    static constexpr QRgb brokenTint = 0xFFA0A0A4;        // a picture that did not load
    static constexpr QRgb viewerGlyph = AppColors::white; // the viewer's round buttons
    static constexpr double viewerButtonShade = 0.4;      // black behind them
    static constexpr QRgb link = 0xFFC84425;
    static constexpr double placeholderFill = 0.08; // black
    static constexpr double placeholderText = 0.4;  // black
    static constexpr double placeholderFont = 20;
    static constexpr double placeholderRef = 68;
    static constexpr double avatarSize = 60;
    static constexpr double ringWidth = 4;
    static constexpr double badgeSize = 20;
    static constexpr QRgb badgeFill = 0xFFF2F2F2;
    static constexpr double viewerButtonMargin = 16;
    static constexpr double viewerSpinnerStroke = 2.5;
    static constexpr double viewerFailIcon = 32;
    static constexpr double viewerFailOpacity = 0.6;
    static constexpr double maxZoom = 6;
    // The bound of a viewer's preview before it has a size or a screen (pixels).
    static constexpr int fallbackScreenWidth = 1920;
    static constexpr int fallbackScreenHeight = 1080;
    static constexpr double downloadShade = 0.5;
    static constexpr int heroFlightMs = 300;
    static constexpr double htmlTextSize = 16; // the HTML view's text unless its caller sets one
    static constexpr double viewerCloseRight = 8;
};

} // namespace zara
