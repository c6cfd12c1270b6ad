#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

namespace zara::notifications {

struct NotificationsStyle final
{
    // The notification centre's looks.
    static constexpr QRgb pageBackground = 0xFFF7F3F0;
    static constexpr QRgb headerBackground = AppColors::brand; // the tab's seed orange
    static constexpr QRgb headerText = 0xFFFFFFFF;
    static constexpr QRgb readAllText = 0xFFE53935;
    static constexpr QRgb cardBackground = 0xFFFFFFFF;
    static constexpr QRgb cardDivider = 0xFFE0E0E0;
    static constexpr QRgb titleText = 0xFF212121;
    static constexpr QRgb dateText = 0xFF757575;
    static constexpr QRgb readCheck = 0xFF4CAF50;
    static constexpr QRgb dialogBadge = 0xFFFFC107;
    static constexpr QRgb dialogBarrier = 0x8A000000;

    static constexpr int headerHeight = 64;
    static constexpr int tabBarHeight = 40;
    static constexpr int cardPaddingH = 16;
    static constexpr int cardPaddingV = 10;
    static constexpr int cardSpacing = 4;
    static constexpr int titlePointSize = 11;
    static constexpr int datePointSize = 9;
    static constexpr int iconSize = 16;
    static constexpr int iconColumnWidth = iconSize + 4;
    static constexpr int headerPaddingX = 8;
    static constexpr int tabPaddingX = 14;
    static constexpr int tabPaddingY = 8;
    static constexpr int tabUnderline = 3; // under the selected tab
    static constexpr int readAllPaddingX = 12;
    static constexpr int readAllPaddingY = 6;
    static constexpr int spinnerSide = 20; // at the list's end while a page loads
    static constexpr int listCornerRadius = 16;
    static constexpr int cardEstimate = 96;
    static constexpr int dialogWidth = 320;
    static constexpr int dialogBadgeSize = 56;
    static constexpr int dialogBadgeFont = 22;
    static constexpr int dialogRadius = 12;
    static constexpr int dialogPadding = 20; // left, top and right
    static constexpr int dialogBottom = 16;
    static constexpr int dialogSpacing = 14;
    static constexpr double readOpacity = 0.5;
    static constexpr double dimmedReadAll = 0.5;
    // Near the end: a further page is asked for at this fraction of the scroll range.
    static constexpr double loadMoreAt = 0.9;
};

} // namespace zara::notifications
