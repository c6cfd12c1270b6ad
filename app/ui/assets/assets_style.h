#pragma once

namespace zara {

// Looks of the lettered placeholder drawn for an icon that has no glyph: shares of the square
// it fills.
struct AssetsStyle final
{
    static constexpr int placeholderCornerDivisor = 5; // corner radius: a fifth of the side
    static constexpr double placeholderLetterShare = 0.5;
};

} // namespace zara
