#pragma once

namespace zara {

// Sizes of the shadowed panel that hosts a page's lower part, in logical pixels.
struct SizingStyle final
{
    static constexpr double panelCorner = 100.0; // the top right corner, at most the panel's size
    static constexpr double panelShadowOpacity = 0.25; // black
    static constexpr double panelShadowOffsetY = -8;
    static constexpr double panelShadowBlur = 12;
    static constexpr int panelTop = 8;     // inside the panel, above the child
    static constexpr int panelBottom = 24; // inside the panel, below the child
};

} // namespace zara
