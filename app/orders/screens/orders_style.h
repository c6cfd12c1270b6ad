#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::orders {

// Looks of the purchase-history screens (sizes in vertical relative units unless noted).
struct OrdersStyle final
{
    static constexpr double titleBarHeight = 56;
    static constexpr double titleFont = 18;
    static constexpr double side = 16; // horizontal units
    static constexpr double searchRowHeight = 60;
    static constexpr double searchFieldRadius = 11;
    static constexpr double searchButtonRadius = 8;
    static constexpr double searchButton = 44;
    static constexpr double fieldFont = 15;
    static constexpr double panelRadius = 20;
    static constexpr double detailPanelTop = 70;
    static constexpr double detailPanelHeight = 600;
    static constexpr double headerFont = 15;
    static constexpr double rowFont = 16;
    static constexpr double lineFont = 13; // the lines of a purchase
    static constexpr double noDataFont = 18;
    static constexpr double rowHeight = 48;
    static constexpr double dividerThickness = 0.5;
    static constexpr double bottomGap = 30;
    static constexpr QRgb accent = AppColors::brand;        // 0xFFFF8A4B
    static constexpr QRgb darkRed = AppColors::fieldAccent; // 0xFFA81E2C
    static constexpr QRgb buttonOff = 0x809E9E9E;           // grey at 50 %
    static constexpr QRgb hint = 0xFF9E9E9E;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb info = AppColors::green;
    static constexpr QRgb panel = AppColors::white;
    static constexpr QRgb background = 0xFFFFF3EC;
    static constexpr QRgb divider = 0x33000000;
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
};

} // namespace zara::orders
