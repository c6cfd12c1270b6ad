#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QRgb>
#include <QString>

namespace zara::menu {

struct MenuStyle final
{
    // The brand colour of the menu tab (its buttons, the outlines of its fields).
    static constexpr QRgb brand = AppColors::brand;
    static constexpr QRgb placeholderGrey = 0xFFE0E0E0;
    static constexpr QRgb fieldError = 0xFFF06157;
    static constexpr QRgb checkGreen = 0xFF2E9E5B;
    static constexpr QRgb failureRed = 0xFFE53935;
    static constexpr QRgb dividerInk = 0x0A000000;   // black at 4 %
    static constexpr QRgb sheetBarrier = 0x33000000; // black at 20 %

    // Sizes in relative units unless named pixels.
    static constexpr double avatarSize = 120;
    static constexpr double nameText = 18;
    static constexpr double usernameText = 14;
    static constexpr double rowText = 16;
    static constexpr double editIcon = 20;
    static constexpr int settingsGapPx = 15;
    static constexpr int fontButtonPx = 20;
    static constexpr int fontIconPx = 18;
    static constexpr double disabledOpacity = 0.3;
    static constexpr int fadeMs = 200;
    static constexpr int bottomSpacePx = 75;
    static constexpr double minFontSize = 15;
    static constexpr double maxFontSize = 20;
    static constexpr int fieldWidthPx = 370;
    static constexpr int fieldHeightPx = 45;
    static constexpr int messageTextPx = 13;
    static constexpr double cardCorner = 20;

    // Shared by the account pages and the menu: the corner of fields, buttons and small cards,
    // the faded black of secondary texts and the white of the username over the picture.
    static constexpr int cornerPx = 8;
    static constexpr QRgb fadedInk = 0x66000000;    // black at 40 %
    static constexpr QRgb usernameInk = 0x99FFFFFF; // white at 60 %
    static constexpr int labelTextPx = 14;          // the label above a field

    // The account field: its text clears the suffix (check mark, eye) at its right end.
    static constexpr int fieldTextStartPx = 10;
    static constexpr int fieldTextEndPx = 52;
    static constexpr int fieldMessageGapPx = 4;
    static constexpr int suffixEndPx = 8;
    static constexpr int suffixGapPx = 2;
    static constexpr int checkMarkPx = 18;
    static constexpr int messageIconPx = 14;
    static constexpr int messageIconGapPx = 5;

    // The account pages' frame: title bar, the column under it and the white card.
    static constexpr int titleBarSidePx = 12;
    static constexpr int titleBarTopPx = 10;
    static constexpr int backGlyphPx = 22;
    static constexpr int pageTitlePx = 18;
    static constexpr int pageSidePx = 16;
    static constexpr int pageTopPx = 8;
    static constexpr int pageBottomPx = 60;
    static constexpr int pageGapPx = 6;
    static constexpr int pageCardPaddingPx = 20;
    static constexpr int pageCardBottomPx = 24;
    static constexpr int pageCardGapPx = 10; // between the card's rows, and above the card
    static constexpr int actionHeightPx = 40;
    static constexpr int actionPaddingPx = 16;
    static constexpr QRgb actionDisabled = 0xFFFFC4A5;
    static constexpr int actionGapPx = 10; // above the update button
    static constexpr int avatarPreviewPx = 150;

    // The success and failure dialog of the account pages.
    static constexpr int dialogWidthPx = 320;
    static constexpr int dialogRadiusPx = 16;
    static constexpr int dialogSidePx = 12;
    static constexpr int dialogTopPx = 8;
    static constexpr int dialogGapPx = 8;
    static constexpr int dialogCornerPx = 37;
    static constexpr int dialogCornerRadiusPx = 18;
    static constexpr int dialogCornerGlyphPx = 18;
    static constexpr int dialogPicturePx = 44;
    static constexpr int dialogPanelRadiusPx = 12;
    static constexpr int dialogPanelPaddingPx = 16;
    static constexpr int dialogPanelGapPx = 14;
    static constexpr int dialogMessagePx = 15;
    static constexpr int dialogCloseHeightPx = 44;
    static constexpr int dialogCloseRadiusPx = 22;
    static constexpr int dialogCloseTextPx = 20;

    // The base64 sheet.
    static constexpr int sheetRadiusPx = 10;
    static constexpr int sheetPaddingPx = 16;
    static constexpr int sheetBottomPx = 20; // above the bottom space
    static constexpr int sheetGapPx = 10;
    static constexpr int sheetGlyphPx = 20;
    static constexpr int sheetGlyphPaddingPx = 4;
    static constexpr QRgb sheetGlyphDisabled = 0x1E000000; // black at 12 %
    static constexpr int attachHeightPx = 40;
    static constexpr int attachGlyphPx = 18;
    static constexpr QRgb fileCardBorder = 0x19000000; // black at 10 %
    static constexpr int fileCardStartPx = 12;
    static constexpr int fileCardPaddingPx = 6;
    static constexpr int fileNamePx = 16;
    static constexpr QRgb hintInk = 0x99000000; // black at 60 %
    static constexpr int hintPx = 14;
    static constexpr int pictureGapPx = 16;
    static constexpr int errorEntryHeightPx = 48;
    static constexpr QRgb errorEntryFill = 0xFFF2F2F2;
    static constexpr int errorGlyphPx = 24;

    // The menu page.
    static constexpr int menuSidePx = 20;
    static constexpr int menuTopPx = 16;
    static constexpr int menuGapPx = 12;
    static constexpr int nameShadowBlurPx = 4;
    static constexpr QRgb nameShadow = 0xD2000000; // black at 82 %
    static constexpr int menuCardPaddingPx = 20;
    static constexpr int menuCardGapPx = 16;
    static constexpr int fontValueWidthPx = 44;
    static constexpr int utilitiesGapPx = 4;
    static constexpr int flagWidthPx = 24;
    static constexpr int flagHeightPx = 16;
};

} // namespace zara::menu
