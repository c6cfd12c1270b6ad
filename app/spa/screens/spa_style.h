#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::spa {

// Looks of the spa booking screens, in the units of the screens' relative sizing.
struct SpaStyle final
{
    static constexpr int side = 16;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 12;
    static constexpr int titleFont = 16;
    static constexpr int textFont = 14;
    static constexpr int smallFont = 12;
    static constexpr int dayStripHeight = 70;
    static constexpr int dayButtonWidth = 60;
    static constexpr int dayButtonSpacing = 4;
    static constexpr int noStoreCardHeight = 400;
    static constexpr int calendarHeight = 500;
    static constexpr int slotHeight = 70;
    static constexpr int slotLabelFont = 14;
    static constexpr int storeDialogHeight = 400;
    static constexpr int storeDialogTallHeight = 600; // seven stores or more
    static constexpr int storeDialogTallFrom = 7;
    static constexpr int selectorListHeight = 250;
    static constexpr int fieldHeight = 44;
    static constexpr int buttonHeight = 44;
    static constexpr int addButton = 52;
    static constexpr int appointmentRadius = 4;
    static constexpr int appointmentPadding = 4;
    static constexpr QRgb orange = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb dayPast = 0xFFD9D9D9;
    static constexpr QRgb dayPastText = 0xFF4B4B4B;
    static constexpr QRgb dayOther = 0xFFFFDDA7;
    static constexpr QRgb appointment = 0xFFFF9F6D;
    static constexpr QRgb appointmentEnded = 0xFF9E9E9E;
    static constexpr QRgb red = 0xFFFF0000;
    static constexpr QRgb green = AppColors::green;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb lightGrey = 0xFFEEEEEE;
    static constexpr QRgb white = AppColors::white;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb background = 0xFFFFF3EC;
    // The kit carries no home-bc.png; the screens use the CRM screens' warm picture.
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
};

} // namespace zara::spa
