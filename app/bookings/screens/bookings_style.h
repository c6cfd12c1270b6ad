#pragma once

#include <QRgb>

// The booking screens' looks, in design units (scaled by sx/sy) and colours.
namespace zara::bookings::bookings_style {

inline constexpr QRgb accent = 0xFFFF8A4B;      // codes, spinners, focused fields
inline constexpr QRgb priceOrange = 0xFFFC774B; // chosen table chips
inline constexpr QRgb statusGreen = 0xFF2E9E5B;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb ground = 0xFFF2F2F2;     // the list panel and the form
inline constexpr QRgb separator = 0x14000000;  // 8 % black
inline constexpr QRgb shadow = 0x0A000000;     // 4 % black
inline constexpr QRgb hint = 0x99000000;       // 60 % black
inline constexpr QRgb chipBorder = 0x66000000; // 40 % black
inline constexpr QRgb required = 0xFFE53935;
inline constexpr QRgb shimmerBase = 0xFFE6E6E6;
inline constexpr QRgb shimmerLight = 0xFFF7F7F7;

// The card.
inline constexpr double cardRadius = 32;
inline constexpr double cardPadding = 16;
inline constexpr double cardGap = 4;
inline constexpr double cardSectionGap = 16;
inline constexpr double cardTop = 12; // the list's top margin of each card
inline constexpr double cardSide = 16;
inline constexpr double textSize = 14;
inline constexpr double iconSize = 24;
inline constexpr double shadowSpread = 2;
inline constexpr double shadowBlur = 8;
inline constexpr double badgePadding = 10;

// The placeholder card.
inline constexpr double shimmerBar = 16;
inline constexpr double shimmerBlock = 80;
inline constexpr double shimmerClosing = 40;

// The list.
inline constexpr double panelRadius = 24;
inline constexpr double bottomBand = 20; // plus 75 pixels
inline constexpr double bottomNear = 16; // while the keyboard covers more than 75 pixels
inline constexpr int keyboardSpace = 75; // pixels
inline constexpr double fabHidden = 100; // plus 75 pixels, out of view
inline constexpr double fabMargin = 16;
inline constexpr int loadAhead = 2048; // pixels before the end
inline constexpr int scrollMs = 320;

// The form.
inline constexpr double sectionBar = 60;
inline constexpr double formPadding = 16;
inline constexpr double fieldGap = 12;
inline constexpr double dateSize = 24;
inline constexpr double chipText = 16;
inline constexpr double chipGap = 8;
inline constexpr double chipPaddingX = 12;
inline constexpr double chipPaddingY = 6;
inline constexpr double scrollAnchor = 76;
inline constexpr double pickerHeadline = 32;

} // namespace zara::bookings::bookings_style
