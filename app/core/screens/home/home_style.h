#pragma once

#include <QColor>

namespace zara {

struct HomeStyle final
{
    // Looks of the home shell's tab rail.
    static constexpr QRgb selectedColor = 0xFF0068FF;
    static constexpr QRgb unselectedColor = 0xFF8E8E93;
    static constexpr QRgb railBackground = 0xFFFFFFFF;
    static constexpr QRgb indicatorColor = 0x33000000; // black at 20 % opacity
    static constexpr QRgb dividerColor = 0xFFE0E0E0;
    static constexpr int railMinimumWidth = 80;
    static constexpr int iconSize = 24;
    static constexpr int indicatorWidth = 56;
    static constexpr int indicatorHeight = 32;
    static constexpr int destinationHeight = 72;
    static constexpr int labelPointSize = 9;
    static constexpr int indicatorTop = 8; // from a destination's top to its pill
    static constexpr int labelGap = 4;     // between the pill and the label
    static constexpr int railPadding = 8;  // above the first and below the last destination
    static constexpr int railSpacing = 4;  // between destinations
    static constexpr int dividerWidth = 1; // the line between the rail and the pages
    static constexpr QRgb pageBackground = 0xFFFFFFFF;
    // The chat icons while the real-time client is connected (grey otherwise).
    static constexpr QRgb socialConnectedColor = 0xFF0068FF;
    static constexpr QRgb internalConnectedColor = 0xFF34C759;
    // The unread badge: a red circle at the icon's top-right corner, reaching beyond it.
    static constexpr QRgb badgeColor = 0xFFFF3B30;
    static constexpr QRgb badgeTextColor = 0xFFFFFFFF;
    static constexpr int badgeSize = 20;
    static constexpr int badgeOverhang = 8;
    static constexpr int badgePixelSize = 12;
    static constexpr int badgeTextPadding = 4; // beside the text of a widened badge
    // The line above the pages while the session's server cannot be reached.
    static constexpr QRgb offlineLineBackground = 0xFFFDECEA;
    static constexpr QRgb offlineLineText = 0xFFB3261E;
    static constexpr int offlineLinePixelSize = 14;
    static constexpr int offlineLinePadding = 10;
    // The indicator and the badge have round ends: corner radius over height.
    static constexpr double roundEnds = 0.5;
};

} // namespace zara
