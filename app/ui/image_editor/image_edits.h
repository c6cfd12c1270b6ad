#pragma once

#include "ui/image_editor/crop_ratio.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>

namespace zara {

// The picture operations of the image editor, on whole pixels: crops of an exact ratio, quarter
// turns and mirror images that lose nothing, brush strokes and text drawn onto the picture.
class ImageEdits final
{
public:
    // The largest rectangle of the ratio, in whole multiples of its parts so that the ratio is
    // exact, centred in a picture of the given size; the whole picture for free. Empty when the
    // picture is smaller than the ratio's parts.
    static QRect presetRect(QSize image, CropRatio ratio);
    // The rectangle moved by offset and kept inside the picture (its size unchanged).
    static QRect movedInside(QRect rect, QPoint offset, QSize image);

    // The part of the picture inside rect (clipped to the picture); the picture itself when the
    // clipped rectangle is empty.
    static QImage crop(const QImage &image, QRect rect);
    // A quarter turn, clockwise or back; every pixel lands on its place.
    static QImage rotated(const QImage &image, bool clockwise);
    // The mirror image across the vertical axis (horizontal) or the horizontal one (vertical).
    static QImage flipped(const QImage &image, Qt::Orientation orientation);

    // A round-capped line through points in colour, width pixels wide.
    static void drawStroke(QImage &image, const QList<QPointF> &points, const QColor &colour,
                           double width);
    // One line of text with its top-left corner at topLeft, in colour, pixelSize pixels high.
    static void drawText(QImage &image, QPointF topLeft, const QString &text, const QColor &colour,
                         int pixelSize);
    // Where drawText draws (every pixel it may change lies inside).
    static QRect textBounds(QPointF topLeft, const QString &text, int pixelSize);
};

} // namespace zara
