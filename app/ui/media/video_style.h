#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Looks of the video page's controls (sizes in relative units).
struct VideoStyle final
{
    static constexpr double barPadding = 12;
    static constexpr double shadeRise = 36; // room above the seek bar where the shade fades in
    static constexpr double barSpacing = 8;
    static constexpr double buttonIcon = 28;
    static constexpr double trackHeight = 4;
    static constexpr double knob = 14;
    static constexpr double seekHeight = 20;
    static constexpr double volumeWidth = 96;
    static constexpr double timeText = 14;
    static constexpr double failureTextSize = 16; // a video that could not be played
    static constexpr QRgb trackRest = 0x59FFFFFF; // white at 35 %
    static constexpr QRgb knobFill = 0xFFFFFFFF;
    static constexpr QRgb glyph = AppColors::white; // the bar's buttons and the page's play mark

    // The page's close and download buttons (logical pixels)
    static constexpr int pageButtonTop = 24;
    static constexpr int pageDownloadLeft = 40;
    static constexpr int pageIcon = 30;
    static constexpr int pageIconRoom = 8; // around the icon

    // Audio player row (vertical units unless noted)
    static constexpr double audioTrack = 4;
    static constexpr double audioTrackAlpha = 0.2;
    static constexpr double audioText = 16;
    static constexpr double audioTextAlpha = 0.4;
    static constexpr double audioIcon = 32;
    static constexpr double audioRowEnds = 48;      // horizontal units
    static constexpr QRgb shadeBottom = 0xB3000000; // black at 70 %, fading upwards
};

} // namespace zara
