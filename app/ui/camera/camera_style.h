#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes (units) and colours of the camera sheet and the QR scanner page.
struct CameraStyle final
{
    static constexpr double aspectRatio = 9.0 / 16.0; // width / height of the camera area
    static constexpr QRgb busyDots = AppColors::iconButtonFill;
    static constexpr double busyDotsSize = 20;
    static constexpr double settingWidth = 256; // horizontal units
    static constexpr double settingGap = 12;

    // QR scanner page (pixels)
    static constexpr int qrSide = 16;
    static constexpr int qrFrame = 280; // the scan frame picture's side
    static constexpr int qrTopGap = 24;
    static constexpr int qrInstructionSize = 20;
    static constexpr QRgb qrText = 0xFFD9D9D9;
    static constexpr int qrPickGap = 10;
    static constexpr int qrPickSize = 16;
    static constexpr int qrPickPadding = 8; // around the pick group's picture and text
    static constexpr int qrPickPicture = 40;
    static constexpr int qrCloseIcon = 24;
    static constexpr double qrCloseOpacity = 0.25;
    static constexpr int qrFailurePicture = 64;
    static constexpr QRgb qrFailureTint = AppColors::danger;
    static constexpr int qrFailureMessageSize = 14;
    static constexpr int qrFailureGap = 16;   // between the picture and the message
    static constexpr int qrFailureBottom = 8; // below the message
    static constexpr QRgb qrFailureMessage = 0xFF898686;
    static constexpr int qrScanIntervalMs = 250;
    static constexpr QRgb qrBackground = 0xFF000000;
};

} // namespace zara
