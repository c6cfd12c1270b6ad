#pragma once

#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QRgb>

namespace zara {

// Sizes and colours of the sign-in screens. Sizes are in relative units: `sx` for widths and
// side paddings, `sy` for heights, gaps, radii, icons and fonts, taken at the default text size.
struct SignInStyle final
{
    static double sx(double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; }
    static double sy(double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; }

    // Login page.
    static constexpr double pickerRightInset = 16; // sx
    static constexpr double pickerTopInset = 12;   // sy
    static constexpr double flagSize = 48;         // sx
    static constexpr double pickerOpacity = 0.5;   // the pill's fill
    static constexpr double ribbonLeft = 16;       // sx
    static constexpr double ribbonWidth = 150;     // logical pixels
    static constexpr double ribbonRadius = 24;     // lower corners
    static constexpr double ribbonBelowCard = 40;  // sy, below the card's top edge
    static constexpr double logoSize = 120;        // logical pixels
    static constexpr QRgb ribbon = 0xFFCD1313;
    static constexpr QRgb ribbonShadow = 0x40000000;
    static constexpr QMarginsF pickerPadding{8, 4, 8, 4}; // logical pixels, inside the pill

    // Login card.
    static constexpr double cardTopGap = 40;      // sy
    static constexpr double titleFont = 24;       // sy
    static constexpr double labelFont = 15;       // sy
    static constexpr double cardSidePadding = 24; // sx
    static constexpr double fieldGap = 8;         // sy
    static constexpr double bodyGap = 16;         // sy
    static constexpr double rowGap = 10;          // sy
    static constexpr double rowHeight = 50;       // sy
    static constexpr double iconSize = 24;        // sy
    static constexpr double textButtonFont = 14;  // sy
    static constexpr int textButtonPaddingV = 6;  // logical pixels
    static constexpr double buttonRowGap = 10;    // sx
    static constexpr QRgb title = 0xFF1D1D1F;
    static constexpr QRgb label = 0xFF39444C;
    static constexpr QRgb textButton = 0xFF8E8E93;
    static constexpr QRgb iconPill = 0xFFF2F2F2;
    static constexpr QRgb iconDivider = 0x40677079;

    // Saved-account cards.
    static constexpr double accountCardWidth = 180;  // sx
    static constexpr double accountCardHeight = 110; // sy
    static constexpr double accountCardGap = 16;     // sx
    static constexpr double accountCardRadius = 12;  // sy
    static constexpr double accountCardPadding = 12; // sy
    static constexpr double accountCardInnerGap = 8; // sy
    static constexpr double avatarSize = 48;         // sy
    static constexpr double closeIconSize = 20;      // sy
    static constexpr double accountNameFont = 15;    // sy
    static constexpr QRgb accountCardFill = 0xFFFDECEC;
    static constexpr QRgb accountName = 0xFFCD1313;
    static constexpr QRgb closeIcon = 0xFFCD1313;

    // Provision-code sheet and success dialog.
    static constexpr double sheetButtonGap = 24; // sy
    static constexpr double sheetBottomGap = 16; // sy
    static constexpr double dialogFont = 17;     // sy
    static constexpr double dialogGap = 10;      // sy
    static constexpr QRgb dialogText = 0xFF1D1D1F;

    // Splash.
    static constexpr QRgb splashBackground = 0xFFFFFFFF;
};

} // namespace zara
