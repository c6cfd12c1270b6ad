#pragma once

#include "ui/theme/app_colors.h"

namespace zara {

// Sizes and colours of the files-and-pictures picker, in its caller's relative units ("horizontal"
// ones in the horizontal unit) unless noted.
struct PickersStyle final
{
    static constexpr double gap = 12;           // between the actions, the sections and the entries
    static constexpr double singleHeight = 300; // one picture's preview
    static constexpr double square = 240;       // up to three pictures
    static constexpr double smallSquare = 200;  // four and more
    static constexpr double imageCorner = 16;
    static constexpr double rowCorner = 8; // file rows, the halves of the picture box
    static constexpr double boxHeight = 42;
    static constexpr QRgb pickFill = 0xFFC84425;
    static constexpr QRgb cameraFill = 0xFFEDA863;
    static constexpr QRgb pickGlyph = AppColors::white;
    static constexpr double cameraGlyphShade = 0.6; // black
    static constexpr double shadowOpacity = 0.25;   // black
    static constexpr double shadowBlur = 4;         // pixels
    static constexpr double actionGlyph = 24;
    static constexpr double previewShade = 0.1; // black under a picture still loading

    // Section titles
    static constexpr double titleLine = 1; // at least one pixel
    static constexpr double titleLineShade = 0.2;
    static constexpr double titleSize = 16;
    static constexpr int titleWeight = 500;
    static constexpr double titleShade = 0.6;

    // Remove buttons and file rows
    static constexpr double removeGlyph = 24;     // on a picture
    static constexpr double removeFileGlyph = 16; // on a file row
    static constexpr double removeRoom = 1.5;     // the button's side, times its glyph
    static constexpr double removeShade = 0.4;    // black behind the white cross
    static constexpr QRgb removeGlyphColor = AppColors::white;
    static constexpr double removeRight = 12; // from a picture's right edge
    static constexpr double removeBottom = 8; // from a picture's lower edge
    static constexpr double rowPadding = 8;   // around a file row's name (horizontal left-right)
    static constexpr double fileNameSize = 16;
    static constexpr QRgb rowFill = AppColors::white;

    // Date wheel sheet
    static constexpr double wheelSheetShare = 0.4; // of the navigator's height
    static constexpr double wheelCorner = 40;      // top corners
    static constexpr double wheelRow = 36;         // per wheel row
    static constexpr double wheelFont = 18;
    static constexpr double wheelSide = 16; // horizontal, left and right
    static constexpr double wheelTop = 24;
    static constexpr double wheelBottom = 8;
};

} // namespace zara
