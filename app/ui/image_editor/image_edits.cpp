/*
 * Computes crop rectangles and text bounds, and edits pictures for the editor. Cropping, turning
 * and mirroring return a picture and leave their argument alone, while strokes and text are
 * painted straight into the image passed in, whose format may change on the way. Measuring and
 * drawing text go through the same font helper, so both agree on the size of the letters. No state
 * is kept between calls.
 */
#include "ui/image_editor/image_edits.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zara {

namespace {

// Operations work on 32-bit pixels; the result keeps the format they were done in.
QImage asArgb(const QImage &image)
{
    // An image already in this format is returned as a shared copy without converting pixels. The
    // turning and mirroring loops depend on this format, since they read each pixel as one QRgb.
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

// Pictures are drawn on in 32-bit colour, whatever format they came in.
void makePaintable(QImage &image)
{
    // QPainter cannot paint on every format (indexed pictures, for example), so all but these two
    // are converted.
    if (image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);
}

QFont editorFont(int pixelSize)
{
    QFont font;
    // QFont refuses a pixel size of zero or less, so 1 is the smallest passed on.
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(true);
    return font;
}

} // namespace

QRect ImageEdits::presetRect(QSize image, CropRatio ratio)
{
    if (image.isEmpty())
        return {};
    // Empty parts stand for a free crop, which starts as the whole picture.
    const QSize parts = cropRatioParts(ratio);
    if (parts.isEmpty())
        return QRect(QPoint(0, 0), image);
    // Integer division rounds down, so k is the largest multiple that fits both ways. With parts 4
    // by 3, a 1000 by 700 picture gives min(250, 233) = 233, hence a 932 by 699 rectangle at (34,
    // 0).
    const int k = qMin(image.width() / parts.width(), image.height() / parts.height());
    if (k <= 0)
        return {};
    const QSize size(k * parts.width(), k * parts.height());
    return QRect(QPoint((image.width() - size.width()) / 2, (image.height() - size.height()) / 2),
                 size);
}

QRect ImageEdits::movedInside(QRect rect, QPoint offset, QSize image)
{
    rect.translate(offset);
    // A rectangle 40 wide in a picture 100 wide may have its left edge from 0 to 60, so 75 becomes
    // 60. qMax keeps the upper bound from going negative when the rectangle is larger than the
    // picture; it then starts at 0.
    rect.moveLeft(qBound(0, rect.left(), qMax(0, image.width() - rect.width())));
    rect.moveTop(qBound(0, rect.top(), qMax(0, image.height() - rect.height())));
    return rect;
}

QImage ImageEdits::crop(const QImage &image, QRect rect)
{
    // A rectangle dragged up or to the left has a negative size; normalized swaps its edges before
    // the intersection is taken.
    const QRect clipped = rect.normalized() & image.rect();
    if (clipped.isEmpty())
        return image;
    return image.copy(clipped);
}

QImage ImageEdits::rotated(const QImage &image, bool clockwise)
{
    const QImage in = asArgb(image);
    const int w = in.width();
    const int h = in.height();
    // Width and height change places. For a null picture both are 0, the loops do not run and the
    // result is null too.
    QImage out(h, w, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Clockwise: the left column becomes the top row; back: the top row the left column.
            const int nx = clockwise ? h - 1 - y : y;
            const int ny = clockwise ? x : w - 1 - x;
            // Neighbouring pixels of one source row land in different rows of the result, so the
            // target row is looked up for each pixel. In a 3 by 2 picture, (2, 0) goes to (1, 2)
            // clockwise and to (0, 0) back.
            reinterpret_cast<QRgb *>(out.scanLine(ny))[nx] = row[x];
        }
    }
    return out;
}

QImage ImageEdits::flipped(const QImage &image, Qt::Orientation orientation)
{
    const QImage in = asArgb(image);
    const int w = in.width();
    const int h = in.height();
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        // A vertical flip takes whole rows from the other end; a horizontal one keeps the row and
        // reads its pixels from the right.
        const int sy = orientation == Qt::Vertical ? h - 1 - y : y;
        const auto *src = reinterpret_cast<const QRgb *>(in.constScanLine(sy));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = src[orientation == Qt::Horizontal ? w - 1 - x : x];
    }
    return out;
}

void ImageEdits::drawStroke(QImage &image, const QList<QPointF> &points, const QColor &colour,
                            double width)
{
    if (points.isEmpty() || image.isNull())
        return;
    // The conversion may replace the image, so it must come before a painter is opened on it.
    makePaintable(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A path without a line would paint nothing, so a single point is drawn on its own; the round
    // cap makes it a dot as wide as the stroke.
    if (points.size() == 1) {
        painter.drawPoint(points.front());
        return;
    }
    QPainterPath path(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    // Drawing the whole line as one path keeps a translucent colour from darkening where segments
    // meet.
    painter.drawPath(path);
}

QRect ImageEdits::textBounds(QPointF topLeft, const QString &text, int pixelSize)
{
    // Font metrics measure ink from the baseline, where the top is negative; adding the ascent
    // makes it relative to the top of the line, like the advance box it is joined with.
    const QFontMetrics metrics(editorFont(pixelSize));
    // The ink may reach a little past the advance (italics, overhangs): one pixel of room.
    const QRect ink = metrics.boundingRect(text).translated(0, metrics.ascent());
    const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    return (ink | box).adjusted(-1, -1, 1, 1).translated(topLeft.toPoint());
}

void ImageEdits::drawText(QImage &image, QPointF topLeft, const QString &text, const QColor &colour,
                          int pixelSize)
{
    if (text.isEmpty() || image.isNull())
        return;
    makePaintable(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(editorFont(pixelSize));
    painter.setPen(colour);
    // The clip is what holds drawing to the rectangle textBounds reports, so both calls must get
    // the same position, text and size.
    painter.setClipRect(textBounds(topLeft, text, pixelSize));
    const QFontMetrics metrics(painter.font());
    // QPainter places text by its baseline, so the ascent is added to the top edge.
    painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
}

} // namespace zara
