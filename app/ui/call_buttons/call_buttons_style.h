#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara {

// Looks of the incoming-call slider and the utility button (sizes in relative units).
struct CallButtonsStyle final
{
    static constexpr QRgb decline = AppColors::iconButtonFill; // hang-up red
    static constexpr QRgb answer = AppColors::green;
    static constexpr QRgb utilFill = AppColors::brand;
    static constexpr QRgb actionCircle = AppColors::slate;
    static constexpr double trackWidth = 320; // horizontal units
    static constexpr double trackHeight = 80; // vertical units
    static constexpr double trackOpacity = 0.4;
    static constexpr double knob = 80;      // vertical units
    static constexpr double endIcon = 40;   // vertical units
    static constexpr double knobBorder = 4; // vertical units
    static constexpr double swipeIcon = 32; // vertical units
    static constexpr double swipeIconOpacity = 0.8;

    static constexpr const char *callIcon = "assets/icons/call.svg";
    static constexpr const char *callEndIcon = "assets/icons/call_end.svg";
    static constexpr const char *swipeGlyph = "assets/icons/swipe.svg";
};

} // namespace zara
