#pragma once

#include <QSize>

namespace zara {

// The crop shapes the image editor offers: free, or a fixed width to height ratio.
enum class CropRatio { free, square, fourThree, fiveFour, sevenFive, sixteenNine };

// Width and height of a ratio in lowest terms ({0, 0} for free).
constexpr QSize cropRatioParts(CropRatio ratio)
{
    switch (ratio) {
    case CropRatio::square:
        return {1, 1};
    case CropRatio::fourThree:
        return {4, 3};
    case CropRatio::fiveFour:
        return {5, 4};
    case CropRatio::sevenFive:
        return {7, 5};
    case CropRatio::sixteenNine:
        return {16, 9};
    case CropRatio::free:
        break;
    }
    return {0, 0};
}

} // namespace zara
