#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QString>
#include <QtGlobal>

namespace zara::campaigns {

// Looks of the customer view (design units, scaled by the screen's functions).
struct CustomerViewStyle final
{
    static constexpr double side = 12;
    static constexpr double gap = 10;
    static constexpr double endGap = 300;
    static constexpr double cardRadius = 16;
    static constexpr double bodyRadius = cardRadius / 2;
    static constexpr double cardPadding = 12;
    static constexpr double bandFont = 16;
    static constexpr double nameFont = 16;
    static constexpr double nameWidth = 260; // horizontal; a longer name is cut
    static constexpr double lineFont = 14;
    static constexpr double linePadding = 8;
    static constexpr double historyPicture = 28;
    static constexpr double chatButton = 32;
    static constexpr double callIcon = 22;
    // The floating buttons: their margin, the room the main window's bar takes below them, and
    // the gap between the two.
    static constexpr double buttonMargin = 10;
    static constexpr double bottomBar = 75;
    static constexpr double buttonGap = 10;

    static constexpr QRgb band = AppColors::brand;
    static constexpr QRgb card = AppColors::white;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb divider = 0xFFE0E0E0;
    static constexpr QRgb callGreen = 0xFF2E7D32;
    static constexpr QRgb zalo = 0xFF0068FF;
    static constexpr QRgb facebook = 0xFF3F66A9;
    static constexpr QRgb page = 0xFFFFF3EC; // under the background picture

    static constexpr const char *background = "assets/images/background_cs.png";
    static constexpr const char *historyIcon = "assets/icons/history_contact1.png";
    static constexpr const char *zaloIcon = "assets/icons/zalo.png";
    static constexpr const char *facebookIcon = "assets/icons/facebook.png";
    static constexpr const char *callIconPath = "assets/icons/call";
    static constexpr const char *cartIcon = "assets/icons/solar_broken_line_icons/add_order";
};

} // namespace zara::campaigns
