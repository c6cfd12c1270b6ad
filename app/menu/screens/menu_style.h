#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

namespace zara::menu {

struct MenuStyle final
{
    // The brand colour of the menu tab (its buttons, the outlines of its fields).
    static constexpr QRgb brand = AppColors::brand;
    static constexpr QRgb placeholderGrey = 0xFFE0E0E0;
    static constexpr QRgb fieldError = 0xFFF06157;
    static constexpr QRgb checkGreen = 0xFF2E9E5B;
    static constexpr QRgb failureRed = 0xFFE53935;
    static constexpr QRgb dividerInk = 0x0A000000;   // black at 4 %
    static constexpr QRgb sheetBarrier = 0x33000000; // black at 20 %

    // Sizes in relative units unless named pixels.
    static constexpr double avatarSize = 120;
    static constexpr double nameText = 18;
    static constexpr double usernameText = 14;
    static constexpr double rowText = 16;
    static constexpr double editIcon = 20;
    static constexpr int settingsGapPx = 15;
    static constexpr int fontButtonPx = 20;
    static constexpr int fontIconPx = 18;
    static constexpr double disabledOpacity = 0.3;
    static constexpr int fadeMs = 200;
    static constexpr int bottomSpacePx = 75;
    static constexpr double minFontSize = 15;
    static constexpr double maxFontSize = 20;
    static constexpr int fieldWidthPx = 370;
    static constexpr int fieldHeightPx = 45;
    static constexpr int messageTextPx = 13;
    static constexpr double cardCorner = 20;
};

} // namespace zara::menu
