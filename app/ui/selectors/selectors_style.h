#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes and colours of the search selectors and the multi-select drop-down. "Units" are the
// caller's relative units.
struct SelectorsStyle final
{
    static constexpr QRgb background = AppColors::brand;
    static constexpr int backgroundCorner = 10; // pixels, top corners
    static constexpr double bandText = 20;      // units, "Cancel" and "Done"
    static constexpr double bandPaddingX = 16;  // horizontal units
    static constexpr double bandPaddingY = 12;  // units
    static constexpr double searchPaddingX = 16;
    static constexpr double searchGap = 8;
    static constexpr double counterText = 14;
    static constexpr QRgb panel = AppColors::fieldFill; // 0xFFF2F2F2
    static constexpr double panelCorner = 20;
    static constexpr double rowCorner = 20;
    static constexpr double rowText = 16;
    static constexpr double rowCheck = 20;
    static constexpr double rowMarginX = 12;  // horizontal units
    static constexpr double rowMarginY = 4;   // units
    static constexpr double rowPaddingX = 16; // horizontal units
    static constexpr double rowPaddingY = 12; // units
    static constexpr double unselectedOpacity = 0.56;
    static constexpr double checkOffOpacity = 0.08;
    static constexpr QRgb checkOn = AppColors::green;
    static constexpr double listTopGap = 12;          // units
    static constexpr double listEndWithKeyboard = 12; // units
    static constexpr double listEnd = 20;             // units, plus the allowance below
    static constexpr int keyboardAllowance = 75;      // pixels

    // User selector
    static constexpr double peoplePanel = 800;    // units, the white panel
    static constexpr double peopleList = 500;     // units, the grey list panel
    static constexpr double peopleRowCorner = 40; // units
    static constexpr int avatarSize = 40;         // pixels
    static constexpr int avatarGap = 10;          // pixels

    // Multi-select drop-down
    static constexpr QRgb checkColor = AppColors::brand;
    static constexpr int arrowRoom = 20; // pixels kept free right of the summary
    static constexpr double arrowOpacity = 0.6;
    static constexpr double arrowDisabledOpacity = 0.2;
    static constexpr int menuRowStart = 8; // pixels around a menu row's check box and text
    static constexpr int menuRowEnd = 12;
    static constexpr int menuRowPaddingY = 4;
    static constexpr int menuCheckSide = 16;
    static constexpr int menuCheckBorder = 2;
};

} // namespace zara
