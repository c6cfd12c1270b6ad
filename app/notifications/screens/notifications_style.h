#pragma once

#include <QRgb>

namespace zara::notifications::style {

// The notification centre's looks.
inline constexpr QRgb pageBackground = 0xFFF7F3F0;
inline constexpr QRgb headerBackground = 0xFFFF8A4B; // the tab's seed orange
inline constexpr QRgb headerText = 0xFFFFFFFF;
inline constexpr QRgb readAllText = 0xFFE53935;
inline constexpr QRgb cardBackground = 0xFFFFFFFF;
inline constexpr QRgb cardDivider = 0xFFE0E0E0;
inline constexpr QRgb titleText = 0xFF212121;
inline constexpr QRgb dateText = 0xFF757575;
inline constexpr QRgb readCheck = 0xFF4CAF50;
inline constexpr QRgb dialogBadge = 0xFFFFC107;
inline constexpr QRgb dialogBarrier = 0x8A000000;

inline constexpr int headerHeight = 64;
inline constexpr int tabBarHeight = 40;
inline constexpr int cardPaddingH = 16;
inline constexpr int cardPaddingV = 10;
inline constexpr int cardSpacing = 4;
inline constexpr int titlePointSize = 11;
inline constexpr int datePointSize = 9;
inline constexpr int iconSize = 16;
inline constexpr int listCornerRadius = 16;
inline constexpr int cardEstimate = 96;
inline constexpr int dialogWidth = 320;
inline constexpr int dialogBadgeSize = 56;
inline constexpr double readOpacity = 0.5;
inline constexpr double dimmedReadAll = 0.5;
// Near the end: a further page is asked for at this fraction of the scroll range.
inline constexpr double loadMoreAt = 0.9;

} // namespace zara::notifications::style
