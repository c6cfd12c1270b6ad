#pragma once

#include <QRgb>
#include <QSizeF>

class QPainter;

namespace zara::dashboard {

// The connector of one step of a statistics timeline: a straight line along the left edge
// from 20 down to the step's bottom for the last step (index 2), or 20 further for the others so
// that it reaches the next step's dot.
class DashedLinePainter final
{
public:
    static constexpr QRgb colour = 0xFF088DD5;
    static constexpr double strokeWidth = 1;

    explicit DashedLinePainter(int index)
        : m_index(index)
    {
    }

    void paint(QPainter &painter, const QSizeF &size) const;
    static QSizeF preferredSize() { return {1, 60}; }

private:
    int m_index;
};

} // namespace zara::dashboard
