#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

namespace zara::tasks {

// Colours and sizes of the task feature's screens, in reference units passed through the
// relative sizing unless noted.
struct TasksStyle
{

    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
    static constexpr QRgb accent = AppColors::brand;
    static constexpr QRgb rowDivider = 0x1E000000;
    static constexpr QRgb detailFill = 0xFFF5F5F5;
    static constexpr QRgb mutedText = 0xFF616161;

    // Task status colours by status id; any other id takes otherStatus.
    static constexpr QRgb statusPending = 0xFFF0AD4E;    // 1
    static constexpr QRgb statusRejected = 0xFFD9534F;   // 3
    static constexpr QRgb statusCompleted = 0xFF4CAF50;  // 5
    static constexpr QRgb statusProcessing = 0xFF138D75; // 7
    static constexpr QRgb statusClosed = 0xFF284E13;     // 9
    static constexpr QRgb otherStatus = 0xFF777777;

    static QRgb statusColour(int id)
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
    static constexpr double todoRadius = 12;
    static constexpr double todoTitleSize = 16;
    static constexpr double todoTitlePadding = 10;
    static constexpr double todoTextSize = 13;
    static constexpr double todoHeaderPadding = 8;
    static constexpr double todoRowPadding = 8;
    static constexpr double todoPillRadius = 8;
    static constexpr double todoPillPadding = 6;
    static constexpr double todoPillTextSize = 12;
    static constexpr int todoPillPaddingY = 2; // logical pixels
    static constexpr double todoEmptyHeight = 300;
    static constexpr double todoListShare = 0.3;  // of the window height, in the column card
    static constexpr double todoNextPageAt = 0.9; // share of the scroll extent
    static constexpr int todoPageRows = 10;
    static constexpr double todoReloadWidth = 140;
    static constexpr double todoErrorPadding = 16;
    static constexpr int todoOpenMs = 400;
    static constexpr int busyBarWidth = 120;        // logical pixels
    static constexpr int busyBarHeight = 6;         // logical pixels
    static constexpr int todoBusyHeightDivisor = 3; // the busy list: a third of the empty one

    // Task forms and task details.
    static constexpr double formHeadingSize = 15;
    static constexpr double formHeadingBottom = 4;
    static constexpr double formHeadingButtonSize = 20;
    static constexpr double updateTitleSize = 17;  // also a task's name in its details
    static constexpr double updateNameWidth = 330; // the name under the title, cut to two lines
    static constexpr double formSectionRadius = 20;
    static constexpr double overtimeSwitchHeight = 24;
    static constexpr double editPencilSize = 20;
    static constexpr double statusChipPaddingX = 12;
    static constexpr double statusChipPaddingY = 4;
    static constexpr double statusChipMaxWidth = 200;
    static constexpr double statusChipTextWidth = 176; // the status name is cut to this
    static constexpr double overtimeBadgeIcon = 28;
    static constexpr int overtimeBadgeRoom = 4;   // logical pixels around the icon
    static constexpr int overtimeBadgeBorder = 2; // logical pixels
    static constexpr QRgb avatarFill = AppColors::greyBorder;
    static constexpr double avatarInitialsShare = 0.38; // of the circle's height
    static constexpr QRgb switchOff = AppColors::greyBorder;
    static constexpr double progressLabelShare = 0.8; // of the bar's height

    // Task chart.
    static constexpr QRgb chartPlaceholder = 0xFF84ACA3;
    static constexpr QRgb chartBorder = 0xFFF2F2F2;
    static constexpr QRgb chartTitleShadow = 0x1F000000; // black at 12 %
    static constexpr double chartPlaceholderTouched = 0.6;
    static constexpr double chartPlaceholderIdle = 0.4;
    static constexpr int chartIdleTextAlpha = 102;
    static constexpr double chartRadius = 100;
    static constexpr double chartTouchedRadius = 112;
    static constexpr double chartHoleMargin = 16;
    static constexpr double chartBaseHeight = 224;
    static constexpr double chartTotalSize = 18;
    static constexpr double chartTitleSize = 14;
    static constexpr double chartTouchedTitleSize = 16;
    static constexpr double chartBorderWidth = 1;
    static constexpr double chartTouchedBorderWidth = 4;
    static constexpr double chartLegendGap = 8;
    static constexpr double chartLegendSpacing = 12;
    static constexpr double chartDot = 16;
    static constexpr double chartTouchedDot = 18;
    static constexpr double chartDotGap = 4;
    static constexpr double chartLegendTextSize = 14;
};

// Colours and sizes of the task list, its cards and the task filter, in reference units passed
// through the relative sizing unless noted. Status colours are TasksStyle::statusColour.
struct TaskListStyle
{

    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
    static constexpr QRgb brand = AppColors::brand;
    static constexpr QRgb ground = 0xFFF2F2F2;
    static constexpr QRgb handle = 0xFF424242;
    static constexpr QRgb shadow = 0x0A000000; // black at 4 %
    static constexpr QRgb trash = 0xFFE53935;
    static constexpr QRgb hint = 0xFF757575;

    // Priority colours by priority id: 1 and 2 low (arrow), 3 and any other high (mark).
    static QRgb priorityColour(int id)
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
    static bool isLowPriority(int id) { return id == 1 || id == 2; }

    // The deadline's colour by the task's progress percent.
    static QRgb deadlineColour(int percent)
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
    static constexpr char16_t glyphLow = 0xe5db;   // arrow_downward
    static constexpr char16_t glyphHigh = 0xe645;  // priority_high
    static constexpr char16_t glyphClock = 0xe8b5; // schedule
    static constexpr char16_t glyphTimer = 0xe425; // timer

    // Card.
    static constexpr double cardRadius = 32;
    static constexpr double cardPadding = 16;
    static constexpr double cardGap = 10;
    static constexpr double cardShadowBlur = 8;
    static constexpr double cardShadowSpread = 2;
    static constexpr double chipRadius = 8;
    static constexpr double textSize = 14;
    static constexpr double smallTextSize = 13;
    static constexpr double badgeHeight = 32;
    static constexpr double badgeBorder = 2;
    static constexpr double badgeRadius = 16;
    static constexpr double iconSize = 16;

    // List.
    static constexpr double itemTop = 12;
    static constexpr double listSide = 12;
    // The height a task card (with its top margin) is taken to have until one is measured.
    static constexpr double cardEstimate = 161;
    static constexpr int nextPageDistance = 512; // logical pixels before the end
    static constexpr double handleWidth = 45;    // logical pixels
    static constexpr double handleHeight = 5;
    static constexpr double searchRowPadding = 12;
    static constexpr double contentRadius = 16;
    static constexpr double fabSize = 56;
    static constexpr double fabMargin = 16;
    static constexpr double fabBottomAway = 100; // scaled, plus keyboardSpace
    static constexpr double listBottomNear = 12;
    static constexpr double listBottomFar = 20; // scaled, plus keyboardSpace
    static constexpr int keyboardSpace = 75;    // logical pixels
    static constexpr int fabSlideMs = 320;
    static constexpr double refreshStroke = 2.5;

    // Shimmer.
    static constexpr double shimmerBlock = 60;
    static constexpr double shimmerTitle = 0.5;
    static constexpr double shimmerFirst = 0.65;
    static constexpr double shimmerSecond = 0.6;

    // Filter.
    static constexpr double filterSide = 16;
    static constexpr double filterGap = 12;
    static constexpr double filterHeader = 44;
    static constexpr QRgb filterDivider = 0xFFE0E0E0;
    static constexpr QRgb filterNoChoice = 0xFF757575; // no customer or ticket chosen
    static constexpr int filterTickSize = 18;          // logical pixels, the hour check boxes
    static constexpr int filterTickRadius = 3;         // logical pixels
    static constexpr double filterIcon = 20;
    static constexpr double filterActionIcon = 22; // add or clear a customer or ticket
    static constexpr double filterTitleSize = 16;
    static constexpr double actionBarHeight = 64;
    static constexpr double actionSlide = 80;
    static constexpr double sectionRadius = 12;
    static constexpr double bottomBarHeight = 64;
};

// Colours and sizes of the task calendar and its slot sheet, in reference units passed through
// the relative sizing unless noted. Status colours come from tasks_style.h.
struct TaskCalendarStyle
{

    static constexpr QRgb brand = AppColors::brand;
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb dimmedText = 0xFF757575;
    static constexpr QRgb headerText = 0xFF212121;

    static constexpr double headerHeight = 56;
    static constexpr double slotHeight = 40;
    static constexpr double barPadding = 10;
    static constexpr double barGap = 8;
    static constexpr double statusWidth = 44;
    static constexpr double busyDot = 8;
    static constexpr double cardRadius = 4;
    static constexpr double cardPadding = 4; // logical pixels
    static constexpr double cardTitle = 12;  // logical pixels, inside the calendar
    static constexpr double cardLine = 11;   // logical pixels, inside the calendar
    static constexpr double timeOpacity = 0.6;

    static constexpr double slotHeaderDate = 18;
    static constexpr double slotHeaderSummary = 14;
    static constexpr double slotPadding = 16;
    static constexpr double slotCardGap = 8;
    static constexpr double slotCardRadius = 8;
    static constexpr double slotCardPadding = 12;
    static constexpr double slotCardTitle = 15;
    static constexpr double slotCardLine = 13;
    static constexpr int slotCardHintWidth = 200; // logical pixels
    static constexpr int slotBottomSpace = 75;    // logical pixels, dropped over the keyboard
    static constexpr int keyboardInsetLimit = 75;
};

} // namespace zara::tasks
