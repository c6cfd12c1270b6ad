/*
 * Draws soft shadows in software: a shape is filled opaque, its coverage is blurred with repeated
 * box filters, and the result is tinted with the shadow's colour. The paint method moves the shape
 * to the origin and calls render when the pixmap cache has no match. Both take their margin from
 * shadowMarginOf and must agree on it, or the cached image lands in the wrong place.
 */
#include "ui/theme/box_shadow.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zara {

namespace {

// Zero or negative blur gives 0, which gaussianBlur takes as no blur at all; a radius of 10 gives
// about 6.27.
double sigmaOf(double blurRadius)
{
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

// One horizontal pass of a box blur of the alpha channel (radius r) from src into dst.
void boxBlurRows(const std::vector<float> &src, std::vector<float> &dst, int w, int h, int r)
{
    const float scale = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const float *in = &src[size_t(y) * size_t(w)];
        float *out = &dst[size_t(y) * size_t(w)];
        // The running sum covers the 2r + 1 samples around x, so the cost per pixel does not grow
        // with r. Samples beyond a row repeat its end pixel. The two buffers must differ, because
        // samples behind x are still subtracted later.
        float acc = 0;
        for (int x = -r; x <= r; ++x)
            acc += in[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            out[x] = acc * scale;
            acc += in[std::min(x + r + 1, w - 1)] - in[std::max(x - r, 0)];
        }
    }
}

void transpose(const std::vector<float> &src, std::vector<float> &dst, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dst[size_t(x) * size_t(h) + size_t(y)] = src[size_t(y) * size_t(w) + size_t(x)];
}

// Three box blurs approximate a Gaussian of the given sigma.
void gaussianBlur(std::vector<float> &alpha, int w, int h, double sigma)
{
    if (sigma <= 0)
        return;
    // The radius is chosen so that three passes add up to about the wanted variance: sigma 6.27
    // gives sqrt(158.4) / 2 = 6.29, so r = 6 and the box is 13 wide.
    const int r = std::max(1, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0)));
    std::vector<float> tmp(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(alpha, tmp, w, h, r);
        alpha.swap(tmp);
    }
    // Columns are blurred as rows of the transposed image, hence h and w trade places; tmp still
    // fits because the pixel count is the same.
    std::vector<float> t(alpha.size());
    transpose(alpha, t, w, h);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(t, tmp, h, w, r);
        t.swap(tmp);
    }
    transpose(t, alpha, h, w);
}

// How far render's image reaches beyond the shape's bounds on each side.
double shadowMarginOf(double blurRadius, double spread)
{
    return std::ceil(3.0 * sigmaOf(blurRadius) + std::max(0.0, spread) + 1);
}

} // namespace

double BoxShadow::extent() const
{
    // The larger offset component is added for all sides alike, and a negative spread does not
    // reduce the result.
    return std::ceil(3.0 * sigmaOf(blurRadius) + std::max(0.0, spread) +
                     std::max(std::abs(offset.x()), std::abs(offset.y())));
}

QImage BoxShadow::render(const QPainterPath &shape, qreal dpr, QPointF *origin) const
{
    const double margin = shadowMarginOf(blurRadius, spread);
    const QRectF bounds = shape.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QSize pixels = (bounds.size() * dpr).toSize().expandedTo({1, 1});
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-bounds.topLeft());
        if (spread != 0) {
            QPainterPathStroker stroker;
            // A stroke of twice the spread reaches that spread to either side of the outline:
            // adding it grows the shape, subtracting it shrinks the shape.
            stroker.setWidth(2 * std::abs(spread));
            stroker.setJoinStyle(Qt::RoundJoin);
            const QPainterPath outline = stroker.createStroke(shape);
            p.fillPath(spread > 0 ? shape.united(outline) : shape.subtracted(outline), Qt::black);
        } else {
            p.fillPath(shape, Qt::black);
        }
    }
    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = float(qAlpha(line[x]));
    }
    gaussianBlur(alpha, w, h, sigmaOf(blurRadius) * dpr);
    const QColor c = color;
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double a = alpha[size_t(y) * size_t(w) + size_t(x)] / 255.0 * c.alphaF();
            const int ai = std::clamp(int(std::lround(a * 255)), 0, 255);
            // The image format is premultiplied, so each channel is scaled by the final alpha: red
            // 200 at alpha 64 is stored as 50.
            line[x] = qRgba(c.red() * ai / 255, c.green() * ai / 255, c.blue() * ai / 255, ai);
        }
    }
    image.setDevicePixelRatio(dpr);
    if (origin)
        *origin = bounds.topLeft() + offset;
    return image;
}

void BoxShadow::paint(QPainter &painter, const QPainterPath &shape) const
{
    if (color.alpha() == 0)
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The blur is the costly part and the same shadow of the same shape comes back on every
    // paint: each is rendered once per shape and size and kept in the process's pixmap cache,
    // wherever the shape stands.
    const QPointF at = shape.boundingRect().topLeft();
    // Position is left out of the key, so a shape that merely moves finds its cached shadow again.
    const QPainterPath local = shape.translated(-at);
    QByteArray parameters;
    {
        QDataStream out(&parameters, QIODevice::WriteOnly);
        out << color << offset << blurRadius << spread << dpr << local;
    }
    const QString key =
        QStringLiteral("zara.shadow.") +
        QString::fromLatin1(QCryptographicHash::hash(parameters, QCryptographicHash::Sha1).toHex());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(render(local, dpr, nullptr));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    // Where render places its image, moved to where the shape stands.
    const double margin = shadowMarginOf(blurRadius, spread);
    // With the shape at (30, 40), a margin of 20 and an offset of (0, 4), the image is drawn at
    // (10, 24).
    painter.drawPixmap(at - QPointF(margin, margin) + offset, pixmap);
}

} // namespace zara
