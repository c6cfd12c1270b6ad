#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::chatting {

// Looks of the chat screens' controls (sizes in vertical relative units unless noted).
struct ChattingStyle final
{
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
