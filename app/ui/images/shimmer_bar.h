#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara {

class FrameTicker;

// The stand-in of a line of text that is still loading: a rounded bar one text line high and a
// given fraction of the available width, in the kit's shimmer (the sheen of ShimmerImageCard).
class ShimmerBar final : public QWidget
{
    Q_OBJECT
public:
    ShimmerBar(RelativeUnit sy, double widthFactor, QWidget *parent = nullptr);

    double widthFactor() const { return m_widthFactor; }
    // The bar as drawn, inside the widget.
    QRectF barRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelativeUnit m_sy;
    double m_widthFactor;
    FrameTicker *m_ticker;
};

} // namespace zara
