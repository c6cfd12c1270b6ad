#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the task list, its cards and the task filter, in reference units passed
// through the relative sizing unless noted. Status colours are tasks_style::statusColour.
namespace zara::tasks::task_list_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb brand = AppColors::brand;
inline constexpr QRgb ground = 0xFFF2F2F2;
inline constexpr QRgb handle = 0xFF424242;
inline constexpr QRgb shadow = 0x0A000000; // black at 4 %
inline constexpr QRgb trash = 0xFFE53935;
inline constexpr QRgb hint = 0xFF757575;

// Priority colours by priority id: 1 and 2 low (arrow), 3 and any other high (mark).
inline QRgb priorityColour(int id)
{
    switch (id) {
    case 1:
        return 0xFFEDA863;
    case 2:
        return 0xFFFC774B;
    case 3:
        return 0xFFC84425;
    default:
        return 0xFFA81E2C;
    }
}
inline bool isLowPriority(int id)
{
    return id == 1 || id == 2;
}

// The deadline's colour by the task's progress percent.
inline QRgb deadlineColour(int percent)
{
    if (percent == 0)
        return 0xFF9E9E9E;
    if (percent == 100)
        return black;
    if (percent > 100)
        return 0xFFFF4D4D;
    return 0xFF4CAF50;
}

// Material icon glyphs of the card.
inline constexpr char16_t glyphLow = 0xe5db;   // arrow_downward
inline constexpr char16_t glyphHigh = 0xe645;  // priority_high
inline constexpr char16_t glyphClock = 0xe8b5; // schedule
inline constexpr char16_t glyphTimer = 0xe425; // timer

// Card.
inline constexpr double cardRadius = 32;
inline constexpr double cardPadding = 16;
inline constexpr double cardGap = 10;
inline constexpr double cardShadowBlur = 8;
inline constexpr double cardShadowSpread = 2;
inline constexpr double chipRadius = 8;
inline constexpr double textSize = 14;
inline constexpr double smallTextSize = 13;
inline constexpr double badgeHeight = 32;
inline constexpr double badgeBorder = 2;
inline constexpr double badgeRadius = 16;
inline constexpr double iconSize = 16;

// List.
inline constexpr double itemTop = 12;
inline constexpr double listSide = 12;
// The height a task card (with its top margin) is taken to have until one is measured.
inline constexpr double cardEstimate = 161;
inline constexpr int nextPageDistance = 512; // logical pixels before the end
inline constexpr double handleWidth = 45;    // logical pixels
inline constexpr double handleHeight = 5;
inline constexpr double searchRowPadding = 12;
inline constexpr double contentRadius = 16;
inline constexpr double fabSize = 56;
inline constexpr double fabMargin = 16;
inline constexpr double fabBottomAway = 100; // scaled, plus keyboardSpace
inline constexpr double listBottomNear = 12;
inline constexpr double listBottomFar = 20; // scaled, plus keyboardSpace
inline constexpr int keyboardSpace = 75;    // logical pixels
inline constexpr int fabSlideMs = 320;
inline constexpr double refreshStroke = 2.5;

// Shimmer.
inline constexpr double shimmerBlock = 60;
inline constexpr double shimmerTitle = 0.5;
inline constexpr double shimmerFirst = 0.65;
inline constexpr double shimmerSecond = 0.6;

// Filter.
inline constexpr double filterSide = 16;
inline constexpr double filterGap = 12;
inline constexpr double filterHeader = 44;
inline constexpr QRgb filterDivider = 0xFFE0E0E0;
inline constexpr QRgb filterNoChoice = 0xFF757575; // no customer or ticket chosen
inline constexpr int filterTickSize = 18;          // logical pixels, the hour check boxes
inline constexpr int filterTickRadius = 3;         // logical pixels
inline constexpr double filterIcon = 20;
inline constexpr double filterActionIcon = 22; // add or clear a customer or ticket
inline constexpr double filterTitleSize = 16;
inline constexpr double actionBarHeight = 64;
inline constexpr double actionSlide = 80;
inline constexpr double sectionRadius = 12;
inline constexpr double bottomBarHeight = 64;

} // namespace zara::tasks::task_list_style
