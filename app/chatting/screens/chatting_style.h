#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::chatting {

// Looks of the chat screens and the shared chat controls. Sizes are design units passed through
// the caller's vertical scale unless noted; "logical pixels" are not scaled.
struct ChattingStyle final
{
    // Message bodies.
    static constexpr double bodyFont = 14;
    static constexpr double bodyLineHeight = 1.6;
    static constexpr double labelTopGap = 4;
    static constexpr double labelOpacity = 0.6;
    static constexpr int htmlCollapsedHeight = 230; // logical pixels, never scaled
    static constexpr double textMaxWidthShare = 0.72;
    static constexpr double emptyMarkdownFont = 12;
    static constexpr double markdownTimeFont = 13; // the chip's size is horizontal
    static constexpr int markdownTimeWeight = 300;
    static constexpr double markdownMaxWidthShare = 0.6;
    static constexpr double markdownRadius = 8;
    static constexpr double markdownCopyIcon = 20;
    static constexpr double copiedToastIcon = 24;
    static constexpr double markdownPadding = 8;
    static constexpr double markdownLetterSpacing = -0.2; // logical pixels
    static constexpr QRgb accentOrange = AppColors::brand;
    static constexpr QRgb warningRed = 0xFF9B1C1C;
    static constexpr QRgb markdownFrame = 0x99FF8A4B; // the accent orange at 60 %
    static constexpr int markdownBorder = 1;          // logical pixels
    static constexpr QRgb markdownText = 0xFF4B4B4B;
    static constexpr QRgb codeBackground = 0xFFEEEEEE; // light grey
    static constexpr QRgb panel = AppColors::white;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb mutedText = 0x99000000; // black at 60 %

    // Message bubbles of both conversations.
    static constexpr QRgb bubbleOwnFill = 0xFFE5F1FF;
    static constexpr QRgb bubbleOtherFill = AppColors::white;
    static constexpr QRgb bubbleOwnHighlight = 0xFFFFDAB6;
    static constexpr QRgb bubbleOtherHighlight = 0xFFF2F2F2;
    static constexpr QRgb bubbleOwnHighlightBorder = 0xFFEDA863;
    static constexpr QRgb bubbleOtherHighlightBorder = 0xFFE0E0E0;
    static constexpr QRgb socialBubbleFailedBorder = 0xFFFF0000;
    static constexpr QRgb bubbleProgress = AppColors::brand;
    static constexpr QRgb internalBubbleRed = 0xFFE53935; // failure texts and the failed border
    static constexpr QRgb internalBubbleLink = 0xFF1E88E5;

    // Conversation rows.
    static constexpr double rowPadding = 8;
    static constexpr double rowGap = 8;
    static constexpr double avatar = 60;
    static constexpr double nameFont = 18;
    static constexpr double secondaryFont = 14;
    static constexpr double customerFont = 12;
    static constexpr double badge = 16;
    static constexpr double badgeFont = 10;
    static constexpr double thumb = 20;
    static constexpr QRgb oaName = 0xFF64B5F6; // a lighter blue
    static constexpr QRgb customerName = 0xFF2E7D32;
    static constexpr QRgb customerLabel = 0xFFEEEEEE;
    static constexpr QRgb greyText = 0xFF757575;
    static constexpr QRgb socialBadge = AppColors::red;
    static constexpr QRgb internalBadge = 0xFFFF4D4D;
    static constexpr QRgb badgeText = AppColors::white;
    static constexpr QRgb rowHover = AppColors::hoverShade;

    // The message menu (logical pixels).
    static constexpr int menuEntryHeight = 48;
    static constexpr int menuWidth = 200;
    static constexpr int menuRightMargin = 8;
    static constexpr int menuBottomMargin = 100;
    static constexpr int menuIcon = 20;
    static constexpr int menuIconGap = 8;
    static constexpr QRgb menuFill = AppColors::white;
    static constexpr QRgb menuText = AppColors::black;
    static constexpr QRgb menuHover = 0x14000000;
    static constexpr int menuPadding = 12;

    // The popup action (logical pixels).
    static constexpr int popupRadius = 20;
    static constexpr int popupIcon = 28;
    static constexpr int popupLabelFont = 14;
    static constexpr QRgb popupDanger = AppColors::red;

    // The drop zone.
    static constexpr QRgb dropOverlay = 0xF2FFFFFF; // pale, nearly opaque
    static constexpr QRgb dropTitle = 0xFF1976D2;
    static constexpr double dropTitleFont = 28;
    static constexpr double dropHintFont = 16;
    static constexpr int dropBarMs = 3000;
    static constexpr QRgb dropBarFill = AppColors::red;
    static constexpr QRgb dropBarText = AppColors::white;
    static constexpr double dropBarFont = 14;
    static constexpr int dropBarPadding = 12; // logical pixels
    static constexpr int dropBarGap = 1;

    // The reaction chip (emoji and gaps horizontal, fonts and radius vertical).
    static constexpr QRgb reactionFill = 0xE6FFFFFF; // translucent white
    static constexpr QRgb reactionShadow = 0x33000000;
    static constexpr double reactionRadius = 12;
    static constexpr double reactionSide = 4;
    static constexpr double reactionEmojiFont = 15;
    static constexpr double reactionEmojiSide = 2;
    static constexpr double reactionTotalFont = 12;
    static constexpr QRgb reactionTotal = 0xFF424242; // dark grey
    static constexpr const char *emojiFamily = "Noto Color Emoji";

    // The loading rows (units of the list's first scale).
    static constexpr double shimmerRight = 16;
    static constexpr double shimmerBar = 16;
    static constexpr int shimmerPeriodMs = 1500;
    static constexpr QRgb shimmerBase = 0xFFF2F2F2;
    static constexpr QRgb shimmerBand = AppColors::white;

    // The message composer.
    static constexpr double composerIcon = 28;        // media, arrow, action and delete buttons
    static constexpr double composerActionSmall = 24; // the action button's size before it grows
    static constexpr double composerActionGap = 16;   // horizontal units beside the action icon
    static constexpr double composerBoxRadius = 10;
    static constexpr double composerFieldMin = 20;
    static constexpr double composerFieldMax = 120;
    static constexpr double composerFont = 16;
    static constexpr double composerPasteIcon = 24;
    static constexpr double composerPasteGap = 4; // horizontal units
    static constexpr double composerRowGap = 8;   // horizontal units between the row's items
    static constexpr double composerPadding = 8;
    static constexpr double previewTile = 100; // horizontal units wide, vertical units high
    static constexpr double previewGap = 8;    // horizontal across, vertical between lines
    static constexpr double previewRemove = 20;
    static constexpr double previewEdit = 16;
    static constexpr double previewRadius = 8;
    static constexpr QRgb composerBoxFill = AppColors::fieldFill;
    static constexpr QRgb composerBackground = AppColors::white;
    static constexpr QRgb composerText = AppColors::black;
    static constexpr QRgb composerHint = AppColors::fieldHint;
    static constexpr QRgb composerIconColour = AppColors::slate;
    static constexpr QRgb previewRemoveGlyph = AppColors::red;
    static constexpr QRgb previewRemoveFill = AppColors::white;
    static constexpr QRgb previewEditGlyph = AppColors::white;
    static constexpr QRgb previewEditFill = 0xCC39444C; // the slate at 80 %
    static constexpr const char *attachIcon = "assets/icons/composer_attach.svg";
    static constexpr const char *videoIcon = "assets/icons/composer_video.svg";
    static constexpr const char *imageIcon = "assets/icons/composer_image.svg";
    static constexpr const char *rightIcon = "assets/icons/composer_right.svg";
    static constexpr const char *sendIcon = "assets/icons/composer_send.svg";
    static constexpr const char *microphoneIcon = "assets/icons/composer_microphone.svg";
    static constexpr const char *trashIcon = "assets/icons/composer_trash.svg";
    static constexpr const char *clipboardIcon = "assets/icons/composer_clipboard.svg";
    static constexpr const char *photoClipboardIcon = "assets/icons/composer_photo_clipboard.svg";

    // The pasted picture address sheet.
    static constexpr double urlSheetCorner = 10;
    static constexpr double urlPreviewSide = 24; // horizontal units
    static constexpr double urlPreviewGap = 16;
    static constexpr double urlPreviewRadius = 24;
    static constexpr double urlPreviewMin = 200;
    static constexpr double urlPreviewMax = 300;
    static constexpr double urlPanelCorner = 40;
    static constexpr double urlPanelSide = 24; // horizontal units
    static constexpr double urlPanelTop = 24;
    static constexpr double urlPanelBottom = 20;
    static constexpr int urlPanelBottomExtra = 75; // logical pixels
    static constexpr double urlEditGap = 12;
    static constexpr QRgb urlSheetFill = AppColors::white;
    static constexpr QRgb urlEditBorder = AppColors::black;
};

} // namespace zara::chatting
