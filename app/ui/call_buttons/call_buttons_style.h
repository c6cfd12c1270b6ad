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
    // The floating button's white rim (vertical units): it stands out on the brand-coloured
    // backgrounds it floats over.
    static constexpr double utilRim = 2.5;
    static constexpr QRgb actionCircle = AppColors::slate;
    static constexpr QRgb knobRest = AppColors::slate; // the resting knob's arrows and border
    static constexpr double trackWidth = 320;          // horizontal units
    static constexpr double trackHeight = 80;          // vertical units
    static constexpr double trackOpacity = 0.4;
    static constexpr double knob = 80;      // vertical units
    static constexpr double endIcon = 40;   // vertical units
    static constexpr double knobBorder = 4; // vertical units
    static constexpr double swipeIcon = 32; // vertical units
    static constexpr double swipeIconOpacity = 0.8;

    // The utilities button and its action rows (vertical units unless noted)
    static constexpr double utilPad = 12;   // the main button's padding
    static constexpr double utilGlyph = 28; // icons
    static constexpr double utilSingleImage = 35;
    static constexpr double utilRowGap = 8;    // under each action row
    static constexpr double utilCirclePad = 8; // around an action's glyph
    static constexpr double utilChipPadX = 8;
    static constexpr double utilChipPadY = 4;
    static constexpr double utilChipGap = 8; // horizontal units between chip and circle
    static constexpr double utilChipRadius = 4;
    static constexpr double utilCircleRight = 4;
    static constexpr double utilLabel = 16;
    static constexpr int utilLabelWeight = 500;
    static constexpr double utilDimOpacity = 0.2;

    static constexpr const char *callIcon = "assets/icons/call.svg";
    static constexpr const char *callEndIcon = "assets/icons/call_end.svg";
    static constexpr const char *swipeGlyph = "assets/icons/swipe.svg";
};

} // namespace zara
