#pragma once

namespace zara {

// Easing curves of the kit's animations: cubic Bézier curves through (0, 0) and (1, 1) with two
// control points, as CSS defines them.
class Curve final
{
public:
    constexpr Curve(double x1, double y1, double x2, double y2)
        : m_x1(x1)
        , m_y1(y1)
        , m_x2(x2)
        , m_y2(y2)
    {
    }

    // The eased value of t (clamped to 0..1).
    double transform(double t) const;

    static Curve linear() { return {0.0, 0.0, 1.0, 1.0}; }
    static Curve fastOutSlowIn() { return {0.4, 0.0, 0.2, 1.0}; }
    static Curve easeIn() { return {0.42, 0.0, 1.0, 1.0}; }
    static Curve easeOut() { return {0.25, 0.1, 0.25, 1.0}; }
    // The two halves of the slide-in page transition: forward and backward.
    static Curve linearToEaseOut() { return {0.35, 0.91, 0.33, 0.97}; }
    static Curve easeInToLinear() { return {0.67, 0.03, 0.65, 0.09}; }

private:
    double m_x1, m_y1, m_x2, m_y2;
};

} // namespace zara
