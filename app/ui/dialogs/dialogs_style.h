#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes of the kit's dialogs, in logical pixels.
struct DialogsStyle final
{
    // Frame and placing
    static constexpr double corner = 16.0;
    static constexpr int inset = 16;     // dialogs keep this far from the window's edges
    static constexpr int minWidth = 280; // the titled body and the loading dialog

    // Titled body
    static constexpr int padding = 16;
    static constexpr int topPadding = 12;
    static constexpr int gapAbove = 16; // above the title
    static constexpr int raise = 8;     // the title sits this much higher than its place
    static constexpr int gapBelow = 8;  // below the title
    static constexpr int titleSize = 18;
    static constexpr int titleWeight = 600;

    // Error and loading dialogs
    static constexpr int messagePaddingX = 24;
    static constexpr int messagePaddingY = 32;
    static constexpr int errorPicture = 48;
    static constexpr int messageSize = 16;
    static constexpr int messageWeight = 500;
    static constexpr int messageGap = 16; // between the picture (or spinner) and the message
    static constexpr int errorBottomGap = 8;
    static constexpr double spinnerStroke = 4.0;

    // Loader box (relative units)
    static constexpr double loaderCorner = 8;
    static constexpr double loaderWidth = 60;
    static constexpr double loaderHeight = 44;
    static constexpr double loaderDots = 16;

    // Success dialog
    static constexpr int successCardTop = 32; // the card starts this far below the dialog's top
    static constexpr int successPicture = 64; // the check-circle picture, over the card's top edge
    static constexpr int successRaise = 32;   // the whole dialog sits this much above the centre
    static constexpr int successRoomBelow = 2 * successRaise; // transparent, below the card
    static constexpr int successCorner = 16;
    static constexpr int successCardPadding = 16; // above the content's padded box
    static constexpr int successContentSide = 24; // left, top and right of the content
    static constexpr int successContentBottom = 16;
    static constexpr int successDivider = 1;
    static constexpr int successButtonSize = 17;
    static constexpr int successButtonWeight = 600;
    static constexpr int successButtonPaddingX = 16; // added to a button's text width
    static constexpr int successButtonPaddingY = 40; // added to a button's text height
};

} // namespace zara
