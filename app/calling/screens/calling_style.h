#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara {

// Looks of the calling screens (sizes in vertical relative units unless noted).
struct CallingStyle final
{
    // The floating call bubble.
    static constexpr double bubbleSquare = 144;
    static constexpr double bubbleCircle = 108;
    static constexpr double bubbleIcon = 32;
    static constexpr double bubbleIconLeft = 12;
    static constexpr double bubbleRingRadius = 96;
    static constexpr double bubbleRingFont = 18;
    static constexpr int bubbleRingWeight = 500;
    static constexpr double bubbleRingLetterSpacing = 8; // logical pixels
    static constexpr double bubbleRingEndDegrees = 256;  // clockwise from the top
    static constexpr double bubbleRightShift = 76;
    static constexpr double bubbleBottomFixed = 75; // logical pixels
    static constexpr double bubbleBottom = 60;
    static constexpr QRgb bubbleFill = AppColors::green;
    static constexpr QRgb bubbleIconColor = AppColors::white;
    static constexpr QRgb bubbleRingText = AppColors::black;
    static constexpr double bubbleRingOpacity = 0.6;
    static constexpr const char *callIcon = "assets/icons/call.svg";
};

} // namespace zara
