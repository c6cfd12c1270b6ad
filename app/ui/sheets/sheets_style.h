#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>

namespace zara {

// Sizes and colours of the bottom sheets, their kit contents and the draggable sheet. "Units"
// are the caller's relative units; the rest are logical pixels.
struct SheetsStyle final
{
    // Modal sheets
    static constexpr QRgb standardBarrier = AppColors::barrier; // black at 54 %
    static constexpr double kitBarrierOpacity = 0.2; // the kit frame's barrier: black at 20 %
    static constexpr int enterMs = 250;
    static constexpr int exitMs = 200;
    static constexpr double appSheetMaxFraction = 5.0 / 6.0; // showAppBottomSheet's content
    static constexpr double dragCloseFraction = 0.5; // a sheet dragged past this share closes

    // Kit frame (units unless noted)
    static constexpr double frameCorner = 10;    // top corners
    static constexpr double frameSide = 20;      // left and right (horizontal units)
    static constexpr double frameTop = 8;        // top padding
    static constexpr double frameTopSpeech = 20; // top padding of the speech input
    static constexpr int frameBottomExtra = 75;  // added to the bottom padding, in pixels
    static constexpr double confirmationBottom = 8;
    static constexpr double alertBottom = 20;
    static constexpr double speechBottom = 20;
    static constexpr double memberReactBottom = 20;
    static constexpr double memberReactMaxFraction = 0.4;
    static constexpr double cameraCorner = 10;   // top corners of the camera's card
    static constexpr double selectorCorner = 10; // top corners of the selector's card

    // Drag handle (pixels)
    static constexpr int handleWidth = 45;
    static constexpr int handleHeight = 5;
    static constexpr int handleRadius = 5;
    static constexpr double handleOpacity = 0.45;
    static constexpr double handleGap = 16; // units below the handle

    // Confirmation and notification (units)
    static constexpr double titleSize = 24;
    static constexpr double titleGap = 8;
    static constexpr double messageSize = 16;
    static constexpr double messageOpacity = 0.6;
    static constexpr double acceptGap = 20;
    static constexpr double rejectGap = 12;
    static constexpr double notifyPadding = 20;
    static constexpr double notifyPicture = 100;
    static constexpr double notifyCircleOpacity = 0.2;
    static constexpr double notifyGap = 12;
    static constexpr QRgb notifyColor = 0xFF39444C;

    // Second confirmation (pixels)
    static constexpr int v2Corner = 24;
    static constexpr int v2Padding = 24;
    static constexpr int v2BottomPadding = 16;
    static constexpr int v2TitleSize = 24;
    static constexpr int v2Gap = 8;
    static constexpr int v2MessageSize = 16;
    static constexpr QRgb v2MessageColor = 0xFF898686;
    static constexpr int v2ButtonGap = 16;
    static constexpr int v2ButtonRadius = 24;
    static constexpr int v2RejectSize = 16;
    static constexpr int v2RejectWeight = 500;
    static constexpr int v2RejectPaddingX = 24; // added to the text's width
    static constexpr int v2RejectPaddingY = 20; // added to the text's height
    static constexpr int v2TitleWeight = 600;
    static constexpr int v2MessageWeight = 500;

    // Bottom sheet body (pixels)
    static constexpr int bodyCorner = 30;
    static constexpr int bodySide = 16;
    static constexpr int bodyTop = 12;
    static constexpr int bodyCloseNudge = 4;
    static constexpr int bodyClosePadding = 4;
    static constexpr int bodyCloseIcon = 24;
    static constexpr int bodyTitleSize = 18;
    static constexpr int bodyGap = 16;

    // Draggable sheet
    static constexpr double largeMaxFraction = 0.8; // of the main window's height
    static constexpr double closeExtent = 0.1;      // at or below it the sheet closes
    static constexpr int snapMs = 240;
    static constexpr int keyboardAllowance = 75; // pixels

    static QColor kitBarrier()
    {
        return AppColors::withOpacity(AppColors::black, kitBarrierOpacity);
    }
};

} // namespace zara
