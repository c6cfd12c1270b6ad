#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

namespace zara {

// A soft shadow cast by a shape: colour, offset, blur radius and spread in logical pixels, with
// the blur radius read as a Gaussian of sigma = blur * 0.57735 + 0.5.
struct BoxShadow
{
    QColor color;
    QPointF offset;
    double blurRadius = 0.0;
    double spread = 0.0;

    // How far the shadow reaches beyond the shape on each side (for widgets that must keep room
    // for it inside their own rectangle).
    double extent() const;

    // Paints the shadow of shape (in the painter's coordinates).
    void paint(class QPainter &painter, const QPainterPath &shape) const;

    // The shadow of shape as an image whose origin is at origin (shape coordinates).
    QImage render(const QPainterPath &shape, qreal devicePixelRatio, QPointF *origin) const;
};

} // namespace zara
