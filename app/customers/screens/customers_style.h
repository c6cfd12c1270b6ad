#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the customer screens. Sizes are design units passed through the page's
// scale functions (sy vertical, sx horizontal) unless marked px.
namespace zara::customers::customers_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb brand = AppColors::brand;
inline constexpr QRgb panelGrey = 0xFFF2F2F2;
inline constexpr QRgb listPanel = 0xFFF5F5F5;
inline constexpr QRgb cardBorder = 0x14000000;
inline constexpr double ruleOpacity = 0.08;
inline constexpr double missingOpacity = 0.4;
inline constexpr double pictureOpacity = 0.15; // the chat picture over the brand colour

// Scrolling and paging.
inline constexpr int nextPageZonePx = 2048;
inline constexpr int scrollMs = 320;
inline constexpr int fadeMs = 200;

// The floating button: its room at the bottom while the keyboard is closed, and its move out of
// the way at the end of a list.
inline constexpr double buttonRight = 16;
inline constexpr double buttonBottom = 20;
inline constexpr double buttonBottomKeyboard = 16;
inline constexpr int buttonBottomPx = 75;
inline constexpr double buttonAway = 100;
inline constexpr int buttonAwayPx = 75;
inline constexpr int keyboardInsetPx = 75;

// List.
inline constexpr double listPadding = 16;
inline constexpr double listRadius = 20;
inline constexpr double searchMargin = 12;

// Card.
inline constexpr double cardMargin = 8;
// The height a customer card (with its margins) is taken to have until one is measured.
inline constexpr double cardEstimate = 96;
inline constexpr double cardPadding = 12;
inline constexpr double cardRadius = 12;
inline constexpr double cardGap = 8;
inline constexpr double nameSize = 16;
inline constexpr int nameWeight = 600;
inline constexpr double textSize = 16;
inline constexpr double moreSize = 14;
inline constexpr double iconSize = 22;
inline constexpr double ruleHeight = 1;

// Detail page.
inline constexpr double tabBandHeight = 72;
inline constexpr double tabTextSize = 15;
inline constexpr double tabIndicator = 3;
inline constexpr double headingSize = 20;
inline constexpr double panelRadius = 40;
inline constexpr double labelSize = 14;
inline constexpr int labelWeight = 600;
inline constexpr double valueSize = 16;
inline constexpr double panelPadding = 20;
inline constexpr double entryGap = 14;
inline constexpr int entryLabelGapDivisor = 3; // label to value: a third of entryGap
inline constexpr double socialSize = 48;
inline constexpr double listBottomExtra = 4;

// Notes and history.
inline constexpr double entriesSide = 16;
inline constexpr double entriesTop = 24;
inline constexpr double entriesBottom = 20;
inline constexpr double entriesGap = 12;
inline constexpr double placeholderTop = 20;

// Form.
inline constexpr double sectionHeaderHeight = 60;
inline constexpr double sectionRadius = 20;
inline constexpr double sectionTitleSize = 18;
inline constexpr double fieldGap = 12;
inline constexpr double formSide = 16;
inline constexpr double requiredScrollTop = 76;
inline constexpr double formBottom = 20;
inline constexpr double formBottomKeyboard = 16;

// Social channel colours.
inline constexpr QRgb zalo = 0xFF0068FF;
inline constexpr QRgb facebook = 0xFF3F66A9;
inline constexpr QRgb telegram = 0xFF26A5E4;
inline constexpr QRgb viber = 0xFF7D3DAF;
inline constexpr QRgb whatsapp = 0xFF29A71A;

} // namespace zara::customers::customers_style
