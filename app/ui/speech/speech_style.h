#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes (vertical units) and colours of the dictation sheet.
struct SpeechStyle final
{
    static constexpr double textSize = 18;
    static constexpr double textGap = 16;
    static constexpr double buttonSize = 72;
    static constexpr double captionSize = 14;
    static constexpr QRgb mainButton = AppColors::brand;
    static constexpr QRgb clearIcon = AppColors::red;
    static constexpr QRgb confirmIcon = AppColors::green;
};

} // namespace zara
