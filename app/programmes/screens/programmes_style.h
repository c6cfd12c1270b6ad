#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QString>
#include <QtGlobal>

namespace zara::programmes {

// Looks of the gift campaign screens (logical pixels).
struct ProgrammesStyle final
{
    static constexpr int side = 16;
    static constexpr int cardRadius = 14;
    static constexpr int cardPadding = 12;
    static constexpr int titleFont = 16;
    static constexpr int textFont = 14;
    static constexpr int smallFont = 12;
    static constexpr int markerDot = 14;
    static constexpr int productRowHeight = 25;  // an open store's products, unscaled
    static constexpr int productScrollAbove = 3; // the products scroll inside beyond this many
    static constexpr int expandMs = 300;
    static constexpr int detailFadeMs = 500;
    static constexpr int addButton = 32;
    static constexpr int signatureHeight = 200;
    static constexpr int stepperButton = 28;
    static constexpr int fieldHeight = 40;
    static constexpr QRgb orange = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb red = 0xFFFF0000;
    static constexpr QRgb green = AppColors::green;
    static constexpr QRgb yellow = 0xFFFFC64B;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb lightGrey = 0xFFEEEEEE;
    static constexpr QRgb highlight = 0xFFFFF3E0; // the open recipient row
    static constexpr QRgb white = AppColors::white;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb background = 0xFFFFF3EC;
    // The kit carries no home-bc.png; the screens use the CRM screens' warm picture.
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";

    // Texts cut to two lines keep a little room below the second.
    static constexpr int clampLines = 2;
    static constexpr int clampSlack = 4;

    // Fields, pickers and the small boxes and buttons: one corner.
    static constexpr int boxRadius = 8;
    static constexpr QRgb fieldBorder = AppColors::greyBorder;
    static constexpr int fieldPadding = 6;
    static constexpr QRgb fieldDisabledFill = lightGrey;
    static constexpr QRgb fieldDisabledText = 0xFF757575;
    static constexpr int pickerPaddingY = 4;
    static constexpr int pickerPaddingX = 8;
    // The yes/no check boxes.
    static constexpr int checkIndicator = 16;
    static constexpr int checkBorder = 2;
    static constexpr int checkRadius = 3;
    static constexpr int checkOptionGap = 12;

    // The gift campaign card.
    static constexpr int cardGap = 8;
    static constexpr int badgeRadius = 8;
    static constexpr int badgePaddingX = 8;
    static constexpr int markerBleed = 2; // beside the timeline's dots
    static constexpr int timelineSpacing = 30;
    static constexpr int productIdRadius = 3;
    static constexpr int productIdPadding = 3;
    static constexpr int addButtonRadius = 6;
    static constexpr int addButtonGlyph = 20;
    static constexpr int storeRowGap = 8;
    static constexpr int storeBlockGap = 4;
    static constexpr int storeLinePaddingY = 2;
    // The campaign list's body and its empty and error panels.
    static constexpr int bodyGap = 12;
    static constexpr int panelPadding = 24;
    static constexpr int reloadPaddingY = 8;
    static constexpr int reloadPaddingX = 20;

    // The handover form.
    static constexpr int signatureBorder = 2;
    static constexpr int signatureRadius = 6;
    static constexpr int signatureInset = 2;
    static constexpr int clearSignature = 24;
    static constexpr int consultationHeight = 90;
    static constexpr int submitHeight = 44;
    static constexpr int submitRadius = 10;
    static constexpr int submitFont = 16;
    static constexpr int submitBusy = 20;
    static constexpr int giftNoticePaddingX = 12;
    static constexpr int giftNoticePaddingY = 24;

    // The recipient list.
    static constexpr int contactCellPadding = 8;
    static constexpr int glyphIcon = 18; // the search lens, the clear cross
    static constexpr int glyphFont = 14;
    static constexpr int contactPanelPadding = 12;
    static constexpr int contactPanelGap = 10;
    static constexpr int detailSide = 16;
    static constexpr int detailBottom = 8;
};

// Looks of the attendance and contract lists and their cards (the kit's relative units unless
// told otherwise).
struct ProgrammeListStyle final
{
    static constexpr double pictureOpacity = 0.15; // the chat picture over the brand colour
    static constexpr QRgb panel = 0xFFF5F5F5;
    static constexpr double panelRadius = 20;
    static constexpr double listPadding = 16;
    static constexpr double searchMargin = 12;
    static constexpr int nextPageZonePx = 2048;
    static constexpr int scrollToTopMs = 320;
    static constexpr double cardGap = 8; // above and below each card
    // The check-in card.
    static constexpr double photo = 120;
    static constexpr double photoRadius = 32;
    static constexpr double checkInGap = 12;
    static constexpr double checkInEstimate = 136;
    // The contract card.
    static constexpr double contractRadius = 32;
    static constexpr double contractPadding = 16;
    static constexpr double contractEstimate = 360;
    static constexpr double fileRowPadding = 8;
    static constexpr double clockIcon = 16;
    static constexpr double shadowBlur = 16;
    static constexpr QRgb shadow = 0x1F000000;
    static constexpr QRgb divider = 0xFFE0E0E0;
    static constexpr QRgb fileFrame = 0xFFE0E0E0;
    static constexpr QRgb faded = 0x66000000; // black at 40 %
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb brand = AppColors::brand;
    static constexpr QRgb signedGreen = AppColors::green;
    static constexpr QRgb shimmerSquare = 0xFFE0E0E0;
    static constexpr double titleFont = 16;
    static constexpr double textFont = 14;
    static constexpr double checkInLineGap = 4;
    static constexpr double contractGap = 8;
    static constexpr double dateGap = 6; // between a date's clock and its caption
    static constexpr int fileRowRadiusPx = 6;
};

} // namespace zara::programmes
