#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes of the kit's buttons, in their caller's relative units ("horizontal" ones in the
// horizontal unit) unless noted.
struct ButtonsStyle final
{
    static constexpr double fadeOpacity = 0.2; // a fading button while pressed

    // Labelled box button
    static constexpr double boxHeight = 40;
    static constexpr double boxCorner = 20;
    static constexpr double boxFeedbackCorner = 10; // the pressed shade's corners
    static constexpr double boxSide = 16;           // horizontal, each side of the content
    static constexpr double boxLabelSize = 16;
    static constexpr int boxLabelWeight = 600;
    static constexpr double boxIcon = 24;
    static constexpr double boxDots = 20; // the busy dots
    static constexpr double boxBorder = 1;
    static constexpr double boxBorderOpacity = 0.4;
    static constexpr double boxBorderDisabledOpacity = 0.2;
    static constexpr double boxDisabledOpacity = 0.6; // of the content, on its own alpha

    // Icon and label row
    static constexpr double rowSide = 20;   // horizontal, before the icon and after the label
    static constexpr double rowIcon = 32;   // the icon's side, a picture's height
    static constexpr double rowIconGap = 8; // horizontal
    static constexpr double rowPaddingY = 12;
    static constexpr double rowLabelSize = 16;
    static constexpr int rowLabelWeight = 500;
    static constexpr QRgb rowContent = AppColors::black;

    // Icon (or picture) button
    static constexpr double iconGlyph = 28;     // an icon's side
    static constexpr double iconPicture = 40;   // a picture's height
    static constexpr double iconPadding = 4;    // around an icon
    static constexpr double picturePadding = 8; // around a picture
    static constexpr double iconBottomGap = 4;  // below a decorated button
    static constexpr double iconDots = 20;      // the busy dots
    static constexpr double pictureCorner = 12;
    static constexpr double shadowBlur = 8;
    static constexpr double shadowSpread = 2;

    // Round buttons
    static constexpr double circle = 72;         // the circle buttons' diameter
    static constexpr double circleFeedback = 80; // corner of the picture circle's pressed shade
    static constexpr double circlePicture = 32;
    static constexpr double circleShade = 0.2;  // black, the default fill
    static constexpr double circleBorder = 1.0; // the white border
    static constexpr QRgb circleBorderColor = AppColors::white;
    static constexpr double sameGlyph = 32;   // same-colour buttons, times their scale
    static constexpr double samePadding = 8;  // around the glyph, times the scale
    static constexpr double sameCaption = 10; // times the scale
    static constexpr int sameCaptionWeight = 400;
    static constexpr double sameCircleOpacity = 0.2;
    static constexpr double sameCircleDisabledOpacity = 0.08;
    static constexpr double sameDisabledOpacity = 0.6;
    static constexpr QRgb sameSecondFill = AppColors::white;

    // Solid button (pixels)
    static constexpr double solidLabelSize = 16;
    static constexpr int solidLabelWeight = 500;
    static constexpr double solidDots = 20.0;
    static constexpr double solidPaddingX = 48;
    static constexpr double solidPaddingY = 12;
    static constexpr double solidRadius = 24;
};

} // namespace zara
