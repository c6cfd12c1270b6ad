#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>
#include <array>

namespace zara {

// Looks of the image editor page ("units" are relative units, the rest logical pixels).
struct ImageEditorStyle final
{
    static constexpr QRgb background = AppColors::black;
    static constexpr QRgb barText = AppColors::white;
    static constexpr QRgb toolText = AppColors::white;
    static constexpr QRgb toolChecked = AppColors::brand;
    static constexpr QRgb cropShade = 0x99000000; // outside the crop rectangle
    static constexpr QRgb cropFrame = AppColors::white;
    static constexpr QRgb swatchRing = AppColors::white;
    static constexpr QRgb textFieldFill = AppColors::white;

    // The brush and text colours, in the order the swatches show them.
    static constexpr std::array<QRgb, 8> paints = {0xFF000000, 0xFFFFFFFF, 0xFFF44336, 0xFFFF9800,
                                                   0xFFFFEB3B, 0xFF4CAF50, 0xFF2196F3, 0xFF9C27B0};

    static constexpr double barHeight = 48; // units
    static constexpr double barFont = 16;   // units
    static constexpr double toolFont = 14;  // units
    static constexpr double toolGap = 8;    // horizontal units
    static constexpr double rowGap = 8;     // units
    static constexpr double side = 12;      // horizontal units
    static constexpr double swatch = 24;    // units
    static constexpr int cropFrameWidth = 2;
    static constexpr int swatchRingWidth = 3;
    static constexpr int toolPadding = 4;     // pixels, also inside the text field
    static constexpr int textFieldRadius = 4; // pixels
    static constexpr double brushWidth = 6;   // in the picture's pixels at scale 1
    static constexpr int textPixelSize = 32;  // in the picture's pixels at scale 1
};

} // namespace zara
