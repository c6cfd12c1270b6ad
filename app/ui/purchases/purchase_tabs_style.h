#pragma once

#include "ui/theme/app_colors.h"

#include <QColor>

namespace zara {

// The order panels: the latest order card and the five tabs under it.
struct PurchaseTabsStyle
{
    static constexpr double panelPadding = 12;
    static constexpr double panelRadius = 16;
    static constexpr double panelHeadingFont = 16;
    static constexpr double panelFont = 13;
    static constexpr double panelRowHeight = 36;
    static constexpr double panelArrow = 24;
    static constexpr double panelChipHeight = 44;
    static constexpr double panelChipRadius = 20;
    static constexpr double panelChipFont = 11;
    static constexpr double panelRowPaddingX = 6; // also the gap between a row's cells
    static constexpr double panelRowPaddingY = 4;
    static constexpr double panelExpandedPaddingX = 10;
    static constexpr double panelTableInset = 4;
    static constexpr double panelBodyInset = 6;
    static constexpr double panelSpacing = 8;
    static constexpr double panelEmptyHeight = 48;
    static constexpr double panelInnerRadius = 10; // the empty box, table card and summary
    static constexpr int panelCellRoom = 4;        // pixels below a wrapped cell's lines
    static constexpr int panelBarWidth = 3;        // pixels, beside the summary's last rows
    static constexpr int panelSkuRowLimit = 10;
    static constexpr int panelLatestLineLimit = 3;
    static constexpr QRgb panelBox = AppColors::brand;
    static constexpr QRgb panelCard = AppColors::white;
    static constexpr QRgb panelLightCard = 0xFFFFF8F3;
    static constexpr QRgb panelEmptyBox = 0xFFE0E0E0;
    static constexpr QRgb panelExpanded = 0xFFF2F2F2;
    static constexpr QRgb panelDarkRed = AppColors::fieldAccent;
    static constexpr QRgb panelStruck = 0xFF9E9E9E;
    static constexpr QRgb panelChipSelected = 0xFFFFC64B;
    static constexpr QRgb panelChip = AppColors::brand;
    static constexpr QRgb panelHeadingText = AppColors::white;
    static constexpr QRgb panelText = AppColors::black;
    static constexpr QRgb panelDivider = AppColors::cardDivider;
};

} // namespace zara
