#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the screens that features share (filter button, app bars, badge, dropdown,
// feature sheets, placeholders), in logical pixels unless relative.
namespace zara::shared_screens_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb badgeRed = 0xFFF44336;
inline constexpr QRgb orange = AppColors::brand;
inline constexpr QRgb grey = 0xFF9E9E9E;
inline constexpr QRgb sipBadgeFill = 0xFFE8F5E9;
inline constexpr QRgb sipBadgeText = 0xFF2E7D32;
inline constexpr QRgb placeholderFill = 0xCCFFFFFF;
inline constexpr double appBarRadius = 20;
inline constexpr int appBarHeight = 56;
inline constexpr int appBarGap = 10;
inline constexpr int bellSize = 30;
inline constexpr double bellOpacity = 0.4;
inline constexpr int bellPadding = 2;
inline constexpr int badgeSize = 18;
inline constexpr double badgeFontSize = 8;
inline constexpr int badgeFontWeight = 600;
inline constexpr double badgeTextRoom = 4; // pixels kept free across the badge
inline constexpr int customBarHeight = 54;
inline constexpr int backButtonSize = 38;
inline constexpr double backButtonRadius = 8;
inline constexpr double customTitleSize = 18;
inline constexpr int sipBadgeHeight = 24;
inline constexpr int appBarSide = 16;   // left and right padding of both app bars
inline constexpr int customBarGap = 16; // between the back square and the title
inline constexpr double bellFootRadius = 2;
inline constexpr double sipBadgeFontSize = 12;
inline constexpr int sipBadgeWeight = 600;
inline constexpr int sipBadgePadding = 10; // left and right of the alias
inline constexpr double backChevronWidth = 3;
inline constexpr double backChevronHalfWidth = 4;
inline constexpr double backChevronHalfHeight = 8;
inline constexpr double cardRadius = 12;
inline constexpr int sectionPlaceholderHeight = 120;
inline constexpr double placeholderTextSize = 13;
inline constexpr int placeholderTextWeight = 500;
inline constexpr int filterPictureHeight = 28;
inline constexpr int filterBubbleSize = 16;
inline constexpr double filterRingWidth = 1.8;
inline constexpr double filterPictureRoom = 2; // relative, added to the picture's height
inline constexpr int filterExtraWidth = 2;     // pixels, added to the button's width
inline constexpr double filterBubbleLift = 4;  // relative, the bubble above the bottom edge
inline constexpr double filterBubbleInset = 1; // pixels between the bubble and its ring
inline constexpr double filterCountSize = 10;  // relative, the largest count text
inline constexpr int filterCountWeight = 700;
inline constexpr double filterCountRoom = 4; // relative, kept free across the bubble
inline constexpr int dropdownHeight = 45;
inline constexpr double dropdownRadius = 10;
inline constexpr double dropdownHintSize = 14;
inline constexpr int dropdownListMax = 200;
inline constexpr int dropdownListGap = 5;
inline constexpr double dropdownListRadius = 8;
inline constexpr int dropdownRowHeight = 36;
inline constexpr int dropdownRowPadding = 12; // left and right of a row's text
inline constexpr double dropdownRowTextSize = 14;
inline constexpr double dropdownShadowBlur = 8;
inline constexpr double dropdownShadowOffsetY = 2;
inline constexpr int dropdownFieldPadding = 12;  // left and right of the search text
inline constexpr QRgb sheetBarrier = 0x33000000; // black at 20 %
inline constexpr QRgb sheetFill = 0xFFFFFFFF;
inline constexpr QRgb taskInformationFill = 0xFFF2F2F2;
inline constexpr double sheetCorner = 40;
inline constexpr double sheetSmallCorner = 20;
inline constexpr double panelCorner = 10;    // the fixed panel's top corners
inline constexpr int panelPaddingY = 8;      // pixels above and below the fixed panel's screen
inline constexpr double sheetMaxShare = 0.6; // of the window
inline constexpr int sheetTopRoom = 96;      // pixels the sheet leaves above it at most

} // namespace zara::shared_screens_style
