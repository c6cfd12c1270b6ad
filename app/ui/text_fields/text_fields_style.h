#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>

namespace zara {

// Sizes and colours of the kit's text fields. The labelled field (TextFieldWidget) is laid out in
// logical pixels; the search and inline-edit fields in their caller's relative units.
struct TextFieldsStyle final
{
    // Labelled field (pixels)
    static constexpr int corner = 24;
    static constexpr int minHeight = 44; // as tall as a trailing button, so that it never jumps
    static constexpr int inset = 16;     // before the label, the text and the error
    static constexpr int labelSize = 16;
    static constexpr int labelWeight = 500;
    static constexpr int labelGap = 6; // between the label and the box
    static constexpr int textSize = 16;
    static constexpr int textWeight = 500;
    static constexpr QRgb text = AppColors::black;
    static constexpr int errorSize = 14;
    static constexpr int errorWeight = 400;
    static constexpr int errorTop = 4;
    static constexpr int dividerWidth = 2;
    static constexpr int dividerHeight = 24;
    static constexpr int dividerAfter = 4; // after a divider
    static constexpr int markSize = 20;    // the validity mark
    static constexpr int markGap = 10;
    static constexpr int toggleGlyph = 24; // the password toggle
    static constexpr int toggleGap = 10;
    static constexpr QRgb toggle = AppColors::black;
    static constexpr int clearGlyph = 20;
    static constexpr int clearGap = 6;
    static constexpr int buttonPadding = 10; // around the glyph of a trailing button

    // Search field (units)
    static constexpr double searchHeight = 44;
    static constexpr double searchWidthHint = 240; // horizontal units
    static constexpr double searchCorner = 10;
    static constexpr double searchStart = 20; // horizontal units before the text
    static constexpr double searchEnd = 8;    // horizontal units after the clear button
    static constexpr double searchTextSize = 16;
    static constexpr double searchClearGlyph = 20;
    static constexpr double searchClearWidth = 28;
    static constexpr double searchClearHeight = 32;
    static constexpr double searchClearEnd = 4; // horizontal units right of the glyph
    static constexpr double searchButton = 28;  // the search button's side
    static constexpr double glyphOpacity = 0.4; // black glyphs of the clear and search buttons

    // Inline-edit field (units unless noted)
    static constexpr double inlineTextSize = 16;
    static constexpr double inlineGlyph = 20;       // the pencil and done marks
    static constexpr int inlineEnd = 10;            // pixels after the marks
    static constexpr double inlineEditPadding = 12; // each side of the text while editing
    static constexpr int inlineHintGap = 8;         // pixels the size hint adds before the marks
    static constexpr int inlineHintExtraHeight = 6; // pixels the size hint adds to the text
    static constexpr int inlineUnderline = 1;       // pixels of the line under the text edited
    static constexpr QRgb inlineUnderlineColor = AppColors::white;
};

} // namespace zara
