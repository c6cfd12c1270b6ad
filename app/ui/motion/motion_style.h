#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Looks of the kit's motion controls. Pull-to-refresh: the drag that triggers it, the
// indicator's size, stroke and colours, and its retreat after the refresh started.
struct MotionStyle final
{
    static constexpr int refreshTriggerDistance = 80;
    static constexpr int refreshIndicatorSize = 40;
    static constexpr double refreshStrokeWidth = 2.5;
    static constexpr QRgb refreshColor = AppColors::brand;
    static constexpr QRgb refreshFill = AppColors::white;
    static constexpr QRgb refreshBorder = 0xFFE0E0E0;
    static constexpr int refreshRetreatMs = 200;
    static constexpr int refreshTurnMs = 1000; // one turn while a refresh is awaited
    static constexpr int refreshArcInset = 10; // pixels between the circle and its arc
};

} // namespace zara
