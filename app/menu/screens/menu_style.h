#pragma once

#include <QRgb>

namespace zara::menu::menu_style {

// The brand colour of the menu tab (its buttons, the outlines of its fields).
inline constexpr QRgb brand = 0xFFFF8A4B;
inline constexpr QRgb placeholderGrey = 0xFFE0E0E0;
inline constexpr QRgb fieldError = 0xFFF06157;
inline constexpr QRgb checkGreen = 0xFF2E9E5B;
inline constexpr QRgb failureRed = 0xFFE53935;
inline constexpr QRgb dividerInk = 0x0A000000;   // black at 4 %
inline constexpr QRgb sheetBarrier = 0x33000000; // black at 20 %

// Sizes in relative units unless named pixels.
inline constexpr double avatarSize = 120;
inline constexpr double nameText = 18;
inline constexpr double usernameText = 14;
inline constexpr double rowText = 16;
inline constexpr double editIcon = 20;
inline constexpr int settingsGapPx = 15;
inline constexpr int fontButtonPx = 20;
inline constexpr int fontIconPx = 18;
inline constexpr double disabledOpacity = 0.3;
inline constexpr int fadeMs = 200;
inline constexpr int bottomSpacePx = 75;
inline constexpr double minFontSize = 15;
inline constexpr double maxFontSize = 20;
inline constexpr int fieldWidthPx = 370;
inline constexpr int fieldHeightPx = 45;
inline constexpr int messageTextPx = 13;
inline constexpr double cardCorner = 20;

} // namespace zara::menu::menu_style
