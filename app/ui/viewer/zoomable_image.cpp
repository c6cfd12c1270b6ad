/*
 * Shows one picture and handles its zooming and panning. setImage() and setEncoded() fill m_image,
 * the pixels decoded so far, and m_natural, the picture's own size. Placement is computed from
 * m_natural, m_scale and m_offset, so a sharper m_image can replace a preview without moving
 * anything on screen. Zooming and resizing start m_sharpen when the pixels are too few, and
 * sharpen() then decodes m_encoded again. Painting follows m_state: the picture, the failure icon
 * or the spinner.
 */
#include "ui/viewer/zoomable_image.h"

#include "ui/assets/kit_assets.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/images/images_icons.h"
#include "ui/images/images_style.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zara {

namespace {

// Decodes bytes fitted inside bound (in the picture's shown orientation), never above the
// picture's own size; an empty bound decodes the full size. natural receives the shown size.
QImage zoomableDecode(const QByteArray &bytes, QSize bound, QSize *natural)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    // When the reader cannot tell the size beforehand, the picture is decoded whole and its
    // decoded size becomes the natural one.
    if (stored.isValid() && !bound.isEmpty() &&
        (shown.width() > bound.width() || shown.height() > bound.height())) {
        // A photo stored 4000x3000 and turned is shown as 3000x4000; a bound of 1000x1000 gives
        // 750x1000, handed to the reader as 1000x750. expandedTo keeps a very thin picture from
        // losing a side: 10000x2 would otherwise become 1000x0.
        const QSize target = shown.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // The reader scales the stored picture, before turning it.
        reader.setScaledSize(turned ? target.transposed() : target);
    }
    QImage image = reader.read();
    if (natural)
        *natural = stored.isValid() ? shown : image.size();
    return image;
}

} // namespace

ZoomableImage::ZoomableImage(double failIconSize, QWidget *parent)
    : QWidget(parent)
    , m_failIcon(failIconSize)
{
    ImagesIcons::init();
    m_spinner = new CircularSpinner(ImagesStyle::viewerSpinnerStroke,
                                    AppColors::of(AppColors::brand), this);
    m_spinner->setAutoFillBackground(false);
    // Fires once, when control is back in the event loop. Starting it again before then only
    // restarts it, so several zoom steps handled together cost one decode.
    m_sharpen.setSingleShot(true);
    m_sharpen.setInterval(0);
    connect(&m_sharpen, &QTimer::timeout, this, [this] { sharpen(); });
}

void ZoomableImage::setImage(const QImage &image)
{
    if (image.isNull()) {
        setFailed();
        return;
    }
    m_image = image;
    m_natural = image.size();
    // The picture is already whole, so bytes left from an earlier one must not be decoded over it.
    m_encoded.clear();
    m_state = State::loaded;
    m_spinner->hide();
    resetZoom();
}

void ZoomableImage::setEncoded(const QByteArray &bytes)
{
    QSize natural;
    const QImage preview = zoomableDecode(bytes, previewBound(), &natural);
    if (preview.isNull() || natural.isEmpty()) {
        setFailed();
        return;
    }
    m_image = preview;
    m_natural = natural;
    // isFullResolution() compares m_image with m_natural, so both must be set before this line. A
    // picture that was not reduced needs no bytes for later.
    m_encoded = isFullResolution() ? QByteArray() : bytes;
    m_state = State::loaded;
    m_spinner->hide();
    resetZoom();
}

QSize ZoomableImage::previewBound() const
{
    // The view's size once it was given one, else the screen's (a viewer fills the window).
    QSize bound = size();
    if (!testAttribute(Qt::WA_Resized) || bound.isEmpty()) {
        const QScreen *shownOn = screen();
        bound = shownOn
                    ? shownOn->size()
                    : QSize(ImagesStyle::fallbackScreenWidth, ImagesStyle::fallbackScreenHeight);
    }
    // Counted in device pixels: a view of 800x600 at a ratio of 2 asks for 1600x1200.
    return bound * devicePixelRatioF();
}

bool ZoomableImage::needsSharper() const
{
    if (m_state != State::loaded || m_encoded.isEmpty() || isFullResolution())
        return false;
    const double s = m_scale > 0 ? m_scale : fitScale();
    const double shownWidth = m_natural.width() * s * devicePixelRatioF();
    // More pixels than the picture has are never asked for, and one pixel of slack absorbs
    // rounding. A 4000 pixel wide picture decoded at 1000 and shown at scale 0.5 with a device
    // ratio of 1 needs 2000, which is above 1001, so it is decoded again.
    return m_image.width() + 1 < std::min<double>(shownWidth, m_natural.width());
}

void ZoomableImage::sharpen()
{
    // The picture, zoom or state may have changed since the timer was started.
    if (!needsSharper())
        return;
    // Zoomed past fitting: the full picture; else the view grew: a preview at its new size.
    const QImage better = zoomableDecode(m_encoded, isZoomed() ? QSize() : previewBound(), nullptr);
    if (better.isNull() || better.width() <= m_image.width())
        return;
    m_image = better;
    if (isFullResolution())
        m_encoded.clear();
    update();
}

void ZoomableImage::setFailed()
{
    m_state = State::failed;
    m_spinner->hide();
    update();
}

double ZoomableImage::fitScale() const
{
    if (m_natural.isEmpty() || width() <= 0 || height() <= 0)
        return 1;
    // The tighter side decides: a 1600x900 picture in an 800x600 view gives 0.5 and 0.67, so 0.5.
    // Pictures smaller than the view are enlarged, with a result above 1.
    return std::min(double(width()) / m_natural.width(), double(height()) / m_natural.height());
}

double ZoomableImage::maxScale() const
{
    // A tiny picture can need more than maxZoom just to fit. Taking the larger value keeps the
    // upper bound in zoomBy() from falling below the lower one, which std::clamp does not allow.
    return std::max(ImagesStyle::maxZoom, fitScale());
}

bool ZoomableImage::isZoomed() const
{
    // The small margin lets a scale that differs from the fit by rounding alone count as not
    // zoomed.
    return m_scale > 0 && m_scale > fitScale() * 1.001;
}

void ZoomableImage::resetZoom()
{
    m_scale = 0;
    m_offset = {};
    update();
}

void ZoomableImage::zoomBy(double factor, QPointF around)
{
    if (m_state != State::loaded)
        return;
    const double current = m_scale > 0 ? m_scale : fitScale();
    const double next = std::clamp(current * factor, fitScale(), maxScale());
    // Keep the point under the pointer where it is.
    const QPointF centre = QRectF(rect()).center() + m_offset;
    const QPointF fromCentre = around - centre;
    // With the centre at x 400, the pointer at x 500 and the scale going from 1 to 2, the offset
    // changes by 100 - 200 = -100. The centre moves to 300, and the point once 100 to its right is
    // now 200 to its right, still at 500.
    m_offset += fromCentre - fromCentre * (next / current);
    m_scale = next;
    if (!isZoomed())
        m_offset = {};
    // Must follow the new m_scale, which sets how far the picture may move. Near an edge this can
    // shift the point under the pointer.
    clampOffset();
    update();
    if (needsSharper())
        m_sharpen.start();
}

QRectF ZoomableImage::pictureRect() const
{
    const double s = m_scale > 0 ? m_scale : fitScale();
    const QSizeF size(m_natural.width() * s, m_natural.height() * s);
    const QPointF centre = QRectF(rect()).center() + m_offset;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

void ZoomableImage::clampOffset()
{
    const QRectF picture = pictureRect();
    // Half of what overhangs the view: a 1200 wide picture in an 800 wide view may move 200 either
    // way. One that does not overhang gets 0 and stays centred.
    const double spareX = std::max(0.0, (picture.width() - width()) / 2);
    const double spareY = std::max(0.0, (picture.height() - height()) / 2);
    m_offset.setX(std::clamp(m_offset.x(), -spareX, spareX));
    m_offset.setY(std::clamp(m_offset.y(), -spareY, spareY));
}

void ZoomableImage::resizeEvent(QResizeEvent *)
{
    const int side = 36;
    m_spinner->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    // A new view size changes the overhang, so an offset that was allowed before may now leave a
    // gap at an edge.
    clampOffset();
    if (needsSharper())
        m_sharpen.start();
}

void ZoomableImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_state == State::loaded) {
        // Only the part in view: a zoomed picture pans without scaling all of it every frame.
        const QRectF picture = pictureRect();
        const QRectF shown = picture.intersected(QRectF(rect()));
        if (!shown.isEmpty()) {
            // Converts view pixels to pixels of m_image, which may be a reduced preview. If 1000
            // pixels are drawn 2000 wide from x -500, the factor is 0.5 and the source starts at
            // 250.
            const double fx = m_image.width() / picture.width();
            const double fy = m_image.height() / picture.height();
            const QRectF source((shown.left() - picture.left()) * fx,
                                (shown.top() - picture.top()) * fy, shown.width() * fx,
                                shown.height() * fy);
            painter.drawImage(shown, m_image, source);
        }
    } else if (m_state == State::failed) {
        const QPointF c = QRectF(rect()).center();
        KitAssets::paint(
            painter,
            QRectF(c - QPointF(m_failIcon / 2, m_failIcon / 2), QSizeF(m_failIcon, m_failIcon)),
            QString::fromLatin1(ImagesIcons::imageNotSupported),
            AppColors::withOpacity(AppColors::white, ImagesStyle::viewerFailOpacity));
    } else if (m_spinner->isHidden()) {
        m_spinner->show();
    }
}

void ZoomableImage::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units. Two notches up give 1.25 squared, about 1.56, and one
    // notch down gives 0.8.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void ZoomableImage::mousePressEvent(QMouseEvent *event)
{
    if (isZoomed()) {
        m_dragging = true;
        m_dragFrom = event->position();
        event->accept();
        return;
    }
    event->ignore(); // the pager takes drags of a picture at rest
}

void ZoomableImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    // Moving the start point along with each event means that, after a drag has pushed against an
    // edge, turning back moves the picture at once.
    m_offset += event->position() - m_dragFrom;
    m_dragFrom = event->position();
    clampOffset();
    update();
}

void ZoomableImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
}

void ZoomableImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isZoomed())
        resetZoom();
    else
        zoomBy(2.5, event->position());
}

} // namespace zara
