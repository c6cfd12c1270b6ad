#include "ui/motion/curves.h"

#include <algorithm>
#include <cmath>

namespace zara {

namespace {

double bezier(double a, double b, double m)
{
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}

} // namespace

double Curve::transform(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0.0 || t == 1.0)
        return t;
    // Find the curve parameter whose x is t by bisection, then answer its y.
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        const double x = bezier(m_x1, m_x2, mid);
        if (std::abs(t - x) < 1e-6)
            return bezier(m_y1, m_y2, mid);
        if (x < t)
            lo = mid;
        else
            hi = mid;
    }
    return bezier(m_y1, m_y2, (lo + hi) / 2);
}

} // namespace zara
