#pragma once

#include <cmath>
#include <functional>

namespace zara {

// A relative unit: turns a number of units into logical pixels. Screens size paddings, gaps,
// radii, icons and fonts with two of them: `sx` (horizontal: widths, left and right paddings)
// and `sy` (vertical: heights, top and bottom paddings, radii, icons, fonts). Kit controls
// receive their caller's pair, vertical first.
using RelativeUnit = std::function<double(double)>;

// A size in logical pixels, rounded to the nearest whole pixel for widgets and layouts.
inline int px(double v)
{
    return int(std::lround(v));
}

} // namespace zara
