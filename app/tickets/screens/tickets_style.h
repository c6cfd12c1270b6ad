#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the ticket screens; sizes are relative units unless noted as pixels.
namespace zara::tickets::tickets_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb brand = AppColors::brand;
inline constexpr QRgb ticketRed = 0xFFA81E2C;
inline constexpr QRgb chipText = 0xFFF2F2F2;
inline constexpr QRgb selectedTab = 0xFFF6F6F6;
inline constexpr QRgb shimmerBar = 0xFFF2F2F2;
inline constexpr QRgb pageBackground = 0xFFF5F5F5;
inline constexpr double unselectedTabOpacity = 0.6;
inline constexpr double dividerOpacity = 0.08;
inline constexpr double trackOpacity = 0.2;
inline constexpr double shadowOpacity = 0.04;

// Status colours by status id, priority colours by priority id.
inline constexpr QRgb statusNew = 0xFFF0AD4E;
inline constexpr QRgb statusTwo = 0xFFA81E2C;
inline constexpr QRgb statusThree = 0xFFD9534F;
inline constexpr QRgb green = 0xFF4CAF50;
inline constexpr QRgb statusFive = 0xFF284E13;
inline constexpr QRgb statusSix = 0xFF138D75;
inline constexpr QRgb statusOther = 0xFF777777;
inline constexpr QRgb priorityLow = 0xFFEDA863;
inline constexpr QRgb priorityMedium = 0xFFFC774B;
inline constexpr QRgb priorityHigh = 0xFFC84425;
inline constexpr QRgb overdue = 0xFFFF4D4D;
inline constexpr QRgb finishZero = 0xFF9E9E9E;

inline QRgb statusColor(int id)
{
    switch (id) {
    case 1:
        return statusNew;
    case 2:
        return statusTwo;
    case 3:
        return statusThree;
    case 4:
        return green;
    case 5:
        return statusFive;
    case 6:
        return statusSix;
    default:
        return statusOther;
    }
}

inline QRgb priorityColor(int id)
{
    switch (id) {
    case 1:
        return priorityLow;
    case 2:
        return priorityMedium;
    case 3:
        return priorityHigh;
    default:
        return ticketRed;
    }
}

// The progress fill by percent and status id; -1 (no progress) counts as below 30.
inline QRgb progressFill(int percent, int statusId)
{
    if (percent < 30 || statusId == 5)
        return green;
    if (percent < 50)
        return priorityLow;
    if (percent < 80)
        return priorityMedium;
    if (percent < 100)
        return priorityHigh;
    return overdue;
}

// The finish block's colour by percent.
inline QRgb finishColor(int percent)
{
    if (percent == 0)
        return finishZero;
    if (percent == 100)
        return black;
    if (percent > 100)
        return overdue;
    return green;
}

// Sizes.
inline constexpr double cardRadius = 12;
inline constexpr double cardPadding = 12;
inline constexpr double cardGap = 8;
// The height a ticket card is taken to have until it is made and measured.
inline constexpr double cardEstimate = 212;
inline constexpr double chipRadius = 6;
inline constexpr double chipPadding = 6;
inline constexpr double progressHeight = 16;
inline constexpr double titleSize = 16;
inline constexpr double textSize = 13;
inline constexpr double smallText = 12;
inline constexpr double tabHeight = 36;
inline constexpr double tabRadius = 10;           // pixels
inline constexpr int tabPaddingX = 12;            // pixels
inline constexpr int tabPaddingY = 6;             // pixels
inline constexpr int statusChipPaddingX = 10;     // pixels
inline constexpr int statusChipPaddingY = 2;      // pixels
inline constexpr int progressLabelMinSize = 6;    // pixels
inline constexpr double progressLabelShare = 0.7; // of the bar's height
inline constexpr double dotSize = 6;
inline constexpr double panelRadius = 16;
inline constexpr double detailHeader = 72;
inline constexpr double fabMargin = 16;
inline constexpr double fabBottom = 20;
inline constexpr int fabClearance = 75; // pixels
inline constexpr double fabAway = 100;
inline constexpr double historyCircle = 32;
inline constexpr double historyBar = 4;
inline constexpr double historyGap = 12;
inline constexpr double historyTopLeft = 8;
inline constexpr double historyCorner = 32;
inline constexpr int historyDateLines = 5;
inline constexpr double historyListLeft = 20;
inline constexpr int historyChipPaddingX = 8; // pixels
inline constexpr int historyChipPaddingY = 2; // pixels
inline constexpr int loadMoreDistance = 1024; // pixels before the end
inline constexpr int scrollToTopMs = 320;
inline constexpr int shimmerBarHeight = 12; // pixels
inline constexpr int contentLines = 2;

// The forms and the filter.
inline constexpr QRgb formGrey = 0xFFF2F2F2;
inline constexpr QRgb invalidRed = 0xFFFF0000;
inline constexpr double hintOpacity = 0.6;
inline constexpr QRgb hintText = 0x99000000; // black at hintOpacity
inline constexpr double ruleOpacity = 0.08;
inline constexpr int formScrollMs = 320;
inline constexpr int keyboardInsetPx = 75;
inline constexpr int buttonBottomPx = 75;
inline constexpr double formHeaderHeight = 56;
inline constexpr double formTitleSize = 17;
inline constexpr double formTextSize = 15;
inline constexpr double formSectionRadius = 20;
inline constexpr double formFieldGap = 12;
inline constexpr double filterDateGap = 8; // between a date range's two ends
inline constexpr double formSide = 16;
inline constexpr double formBottom = 20;
inline constexpr double formBottomKeyboard = 16;
inline constexpr double requiredScrollTop = 76;
inline constexpr double bandHeight = 96;
inline constexpr double bandSlide = 80;
inline constexpr double bandIcon = 28;
inline constexpr double headerIcon = 24;
inline constexpr double backdropPicture = 220;
inline constexpr double pictureOpacity = 0.15; // the chat picture over the brand colour

} // namespace zara::tickets::tickets_style
