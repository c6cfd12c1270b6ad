#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the task feature's screens, in reference units passed through the
// relative sizing unless noted.
namespace zara::tasks::tasks_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb accent = AppColors::brand;
inline constexpr QRgb rowDivider = 0x1E000000;
inline constexpr QRgb detailFill = 0xFFF5F5F5;
inline constexpr QRgb mutedText = 0xFF616161;

// Task status colours by status id; any other id takes otherStatus.
inline constexpr QRgb statusPending = 0xFFF0AD4E;    // 1
inline constexpr QRgb statusRejected = 0xFFD9534F;   // 3
inline constexpr QRgb statusCompleted = 0xFF4CAF50;  // 5
inline constexpr QRgb statusProcessing = 0xFF138D75; // 7
inline constexpr QRgb statusClosed = 0xFF284E13;     // 9
inline constexpr QRgb otherStatus = 0xFF777777;

inline QRgb statusColour(int id)
{
    switch (id) {
    case 1:
        return statusPending;
    case 3:
        return statusRejected;
    case 5:
        return statusCompleted;
    case 7:
        return statusProcessing;
    case 9:
        return statusClosed;
    default:
        return otherStatus;
    }
}

// To-do card.
inline constexpr double todoRadius = 12;
inline constexpr double todoTitleSize = 16;
inline constexpr double todoTitlePadding = 10;
inline constexpr double todoTextSize = 13;
inline constexpr double todoHeaderPadding = 8;
inline constexpr double todoRowPadding = 8;
inline constexpr double todoPillRadius = 8;
inline constexpr double todoPillPadding = 6;
inline constexpr double todoPillTextSize = 12;
inline constexpr int todoPillPaddingY = 2; // logical pixels
inline constexpr double todoEmptyHeight = 300;
inline constexpr double todoListShare = 0.3;  // of the window height, in the column card
inline constexpr double todoNextPageAt = 0.9; // share of the scroll extent
inline constexpr int todoPageRows = 10;
inline constexpr double todoReloadWidth = 140;
inline constexpr double todoErrorPadding = 16;
inline constexpr int todoOpenMs = 400;
inline constexpr int busyBarWidth = 120;        // logical pixels
inline constexpr int busyBarHeight = 6;         // logical pixels
inline constexpr int todoBusyHeightDivisor = 3; // the busy list: a third of the empty one

// Task forms and task details.
inline constexpr double formHeadingSize = 15;
inline constexpr double formHeadingBottom = 4;
inline constexpr double formHeadingButtonSize = 20;
inline constexpr double updateTitleSize = 17;  // also a task's name in its details
inline constexpr double updateNameWidth = 330; // the name under the title, cut to two lines
inline constexpr double formSectionRadius = 20;
inline constexpr double overtimeSwitchHeight = 24;
inline constexpr double editPencilSize = 20;
inline constexpr double statusChipPaddingX = 12;
inline constexpr double statusChipPaddingY = 4;
inline constexpr double statusChipMaxWidth = 200;
inline constexpr double statusChipTextWidth = 176; // the status name is cut to this
inline constexpr double overtimeBadgeIcon = 28;
inline constexpr int overtimeBadgeRoom = 4;   // logical pixels around the icon
inline constexpr int overtimeBadgeBorder = 2; // logical pixels
inline constexpr QRgb avatarFill = AppColors::greyBorder;
inline constexpr double avatarInitialsShare = 0.38; // of the circle's height
inline constexpr QRgb switchOff = AppColors::greyBorder;
inline constexpr double progressLabelShare = 0.8; // of the bar's height

// Task chart.
inline constexpr QRgb chartPlaceholder = 0xFF84ACA3;
inline constexpr QRgb chartBorder = 0xFFF2F2F2;
inline constexpr QRgb chartTitleShadow = 0x1F000000; // black at 12 %
inline constexpr double chartPlaceholderTouched = 0.6;
inline constexpr double chartPlaceholderIdle = 0.4;
inline constexpr int chartIdleTextAlpha = 102;
inline constexpr double chartRadius = 100;
inline constexpr double chartTouchedRadius = 112;
inline constexpr double chartHoleMargin = 16;
inline constexpr double chartBaseHeight = 224;
inline constexpr double chartTotalSize = 18;
inline constexpr double chartTitleSize = 14;
inline constexpr double chartTouchedTitleSize = 16;
inline constexpr double chartBorderWidth = 1;
inline constexpr double chartTouchedBorderWidth = 4;
inline constexpr double chartLegendGap = 8;
inline constexpr double chartLegendSpacing = 12;
inline constexpr double chartDot = 16;
inline constexpr double chartTouchedDot = 18;
inline constexpr double chartDotGap = 4;
inline constexpr double chartLegendTextSize = 14;

} // namespace zara::tasks::tasks_style
