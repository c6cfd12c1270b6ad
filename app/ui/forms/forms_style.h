#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Looks of the form field (sizes in relative units).
struct FormsStyle final
{
    static constexpr double title = 16;
    static constexpr double titleGap = 8;
    static constexpr double boxHeight = 44;
    static constexpr double areaHeight = 128;
    static constexpr double areaPadY = 8;
    static constexpr double menuMaxHeight = 320;
    static constexpr double menuRow = 32;
    static constexpr double checkboxRadius = 4;
    static constexpr double searchArrow = 24; // pixels, not scaled
    static constexpr double csRadius = 10;
    static constexpr double csGlyphOpacity = 0.6;
    static constexpr double padX = 8;
    static constexpr double radius = 6;
    static constexpr double text = 16;
    static constexpr double icon = 20;
    static constexpr double iconGap = 4;
    static constexpr QRgb invalid = 0xFFFF0000;
    static constexpr QRgb readOnlyFill = 0xFFEDA863;  // at 20 %
    static constexpr QRgb readOnlyFrame = 0xFFC84425; // at 40 %
    static constexpr double editableFrameOpacity = 0.4;
    static constexpr double hintOpacity = 0.4;
    static constexpr double iconOpacity = 0.6;
    static constexpr const char *calendarIcon = "assets/icons/calendar.svg";
    static constexpr const char *arrowIcon = "assets/icons/arrow_drop_down.svg";
};

} // namespace zara
