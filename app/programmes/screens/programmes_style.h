#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::programmes {

// Looks of the gift campaign screens (logical pixels).
struct ProgrammesStyle final
{
    static constexpr int side = 16;
    static constexpr int cardRadius = 14;
    static constexpr int cardPadding = 12;
    static constexpr int titleFont = 16;
    static constexpr int textFont = 14;
    static constexpr int smallFont = 12;
    static constexpr int markerDot = 14;
    static constexpr int productRowHeight = 25;  // an open store's products, unscaled
    static constexpr int productScrollAbove = 3; // the products scroll inside beyond this many
    static constexpr int expandMs = 300;
    static constexpr int detailFadeMs = 500;
    static constexpr int addButton = 32;
    static constexpr int signatureHeight = 200;
    static constexpr int stepperButton = 28;
    static constexpr int fieldHeight = 40;
    static constexpr QRgb orange = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb red = 0xFFFF0000;
    static constexpr QRgb green = AppColors::green;
    static constexpr QRgb yellow = 0xFFFFC64B;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb lightGrey = 0xFFEEEEEE;
    static constexpr QRgb highlight = 0xFFFFF3E0; // the open recipient row
    static constexpr QRgb white = AppColors::white;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb background = 0xFFFFF3EC;
    // The kit carries no home-bc.png; the screens use the CRM screens' warm picture.
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
};

} // namespace zara::programmes
