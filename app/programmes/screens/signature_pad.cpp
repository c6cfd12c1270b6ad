/*
 * Mouse events collect strokes as lists of points, and one shared routine draws them both on the
 * widget and into the exported PNG, so the two look alike. A left press opens a stroke, moves
 * extend the last one while m_drawing is set, and the release ends it. changed() follows a clear,
 * an added stroke or a release, not each move.
 */
#include "programmes/screens/signature_pad.h"

#include "programmes/programmes_log.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zara::programmes {

namespace {

QPen signaturePen()
{
    QPen pen(Qt::black, SignaturePad::kPenWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawStrokes(QPainter &painter, const QList<QPolygonF> &strokes)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(signaturePen());
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF &stroke : strokes) {
        // A polyline needs two points to show, so a click without a move is drawn as a point.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.first());
        else
            painter.drawPolyline(stroke);
    }
}

} // namespace

SignaturePad::SignaturePad(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent() has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCursor(Qt::CrossCursor);
}

void SignaturePad::clear()
{
    m_strokes.clear();
    // Ends a drag in progress, so its remaining moves add no points.
    m_drawing = false;
    update();
    Q_EMIT changed();
}

void SignaturePad::addStroke(const QPolygonF &stroke)
{
    if (stroke.isEmpty())
        return;
    m_strokes.append(stroke);
    update();
    Q_EMIT changed();
}

std::optional<QByteArray> SignaturePad::toPng() const
{
    if (m_strokes.isEmpty())
        return std::nullopt;
    QRectF bounds;
    for (const QPolygonF &stroke : m_strokes)
        bounds = bounds.isNull() ? stroke.boundingRect() : bounds.united(stroke.boundingRect());
    // A stroke from (10,10) to (50,30) gives an area from (7,7) to (53,33), hence a 46 x 26 image.
    const QRectF area = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QSize size(int(std::ceil(area.width())), int(std::ceil(area.height())));
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull()) {
        qCDebug(programmesLog) << "Error exporting signature: no image of size" << size;
        return std::nullopt;
    }
    image.fill(Qt::white);
    {
        // The inner scope ends the painting before the image is saved.
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        drawStrokes(painter, m_strokes);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        qCDebug(programmesLog) << "Error exporting signature: the PNG writer failed";
        return std::nullopt;
    }
    return png;
}

void SignaturePad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawStrokes(painter, m_strokes);
}

void SignaturePad::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_drawing = true;
    m_strokes.append(QPolygonF{event->position()});
    update();
}

void SignaturePad::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing || m_strokes.isEmpty())
        return;
    m_strokes.last().append(event->position());
    update();
}

void SignaturePad::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drawing || event->button() != Qt::LeftButton)
        return;
    m_drawing = false;
    Q_EMIT changed();
}

} // namespace zara::programmes
