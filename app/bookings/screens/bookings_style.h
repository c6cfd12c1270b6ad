#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// The booking screens' looks, in design units (scaled by sx/sy) and colours.
namespace zara::bookings {

struct BookingsStyle final
{
    static constexpr QRgb accent = AppColors::brand; // codes, spinners, focused fields
    static constexpr QRgb priceOrange = 0xFFFC774B;  // chosen table chips
    static constexpr QRgb statusGreen = 0xFF2E9E5B;
    static constexpr QRgb black = 0xFF000000;
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb ground = 0xFFF2F2F2;     // the list panel and the form
    static constexpr QRgb separator = 0x14000000;  // 8 % black
    static constexpr QRgb shadow = 0x0A000000;     // 4 % black
    static constexpr QRgb hint = 0x99000000;       // 60 % black
    static constexpr QRgb chipBorder = 0x66000000; // 40 % black
    static constexpr QRgb required = 0xFFE53935;
    static constexpr QRgb shimmerBase = 0xFFE6E6E6;
    static constexpr QRgb shimmerLight = 0xFFF7F7F7;

    // The card.
    static constexpr double cardRadius = 32;
    static constexpr double cardPadding = 16;
    static constexpr double cardGap = 4;
    static constexpr double cardSectionGap = 16;
    static constexpr double cardTop = 12; // the list's top margin of each card
    static constexpr double cardSide = 16;
    static constexpr double textSize = 14;
    static constexpr double iconSize = 24;
    static constexpr double shadowSpread = 2;
    static constexpr double shadowBlur = 8;
    static constexpr double badgePadding = 10;
    static constexpr int badgePaddingYDivisor = 3; // above and below: a third of the side padding
    static constexpr double cardLineGap = cardGap * 2;

    // The placeholder card.
    static constexpr double shimmerBar = 16;
    static constexpr double shimmerBlock = 80;
    static constexpr double shimmerClosing = 40;
    static constexpr int shimmerBarRadius = 4;   // logical pixels
    static constexpr int shimmerBlockRadius = 8; // logical pixels

    // The list.
    static constexpr double panelRadius = 24;
    static constexpr double bottomBand = 20; // plus 75 pixels
    static constexpr double bottomNear = 16; // while the keyboard covers more than 75 pixels
    static constexpr int keyboardSpace = 75; // pixels
    static constexpr double fabHidden = 100; // plus 75 pixels, out of view
    static constexpr double fabMargin = 16;
    static constexpr int loadAhead = 2048; // pixels before the end
    static constexpr int scrollMs = 320;

    // The form.
    static constexpr double sectionBar = 60;
    static constexpr double formPadding = 16;
    static constexpr double fieldGap = 12;
    static constexpr double dateSize = 24;
    static constexpr double chipText = 16;
    static constexpr double chipGap = 8;
    static constexpr double stripPaddingY = 8; // the customer buttons' strip
    static constexpr double dateFieldGap = 12; // between the start and finish fields
    static constexpr double formTitleSize = 18;
    static constexpr double formTextSize = 15;
    static constexpr double formSmallTextSize = 14;
    static constexpr double formSectionRadius = 20;
    static constexpr int tableCornerDivisor = 4; // a table chip's corner: a quarter of its height
    static constexpr double chipPaddingX = 12;
    static constexpr double chipPaddingY = 6;
    static constexpr double scrollAnchor = 76;
    static constexpr double pickerHeadline = 32;
};

} // namespace zara::bookings
