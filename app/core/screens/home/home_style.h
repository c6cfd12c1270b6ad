#pragma once

#include <QColor>

namespace zara::home_style {

// Looks of the home shell's tab rail.
inline constexpr QRgb selectedColor = 0xFF0068FF;
inline constexpr QRgb unselectedColor = 0xFF8E8E93;
inline constexpr QRgb railBackground = 0xFFFFFFFF;
inline constexpr QRgb indicatorColor = 0x33000000; // black at 20 % opacity
inline constexpr QRgb dividerColor = 0xFFE0E0E0;
inline constexpr int railMinimumWidth = 80;
inline constexpr int iconSize = 24;
inline constexpr int indicatorWidth = 56;
inline constexpr int indicatorHeight = 32;
inline constexpr int destinationHeight = 72;
inline constexpr int labelPointSize = 9;
inline constexpr int indicatorTop = 8; // from a destination's top to its pill
inline constexpr int labelGap = 4;     // between the pill and the label
inline constexpr int railPadding = 8;  // above the first and below the last destination
inline constexpr int railSpacing = 4;  // between destinations
inline constexpr int dividerWidth = 1; // the line between the rail and the pages
inline constexpr QRgb pageBackground = 0xFFFFFFFF;
// The chat icons while the real-time client is connected (grey otherwise).
inline constexpr QRgb socialConnectedColor = 0xFF0068FF;
inline constexpr QRgb internalConnectedColor = 0xFF34C759;
// The unread badge: a red circle at the icon's top-right corner, reaching beyond it.
inline constexpr QRgb badgeColor = 0xFFFF3B30;
inline constexpr QRgb badgeTextColor = 0xFFFFFFFF;
inline constexpr int badgeSize = 20;
inline constexpr int badgeOverhang = 8;
inline constexpr int badgePixelSize = 12;
inline constexpr int badgeTextPadding = 4; // beside the text of a widened badge
// The line above the pages while the session's server cannot be reached.
inline constexpr QRgb offlineLineBackground = 0xFFFDECEA;
inline constexpr QRgb offlineLineText = 0xFFB3261E;
inline constexpr int offlineLinePixelSize = 14;
inline constexpr int offlineLinePadding = 10;

} // namespace zara::home_style
