/*
 * Shows the latest frame of one camera feed and passes frames on to an optional handler. The
 * constructor opens the feed through the multimedia engine; without an engine m_feed stays null,
 * start() and stop() do nothing and isActive() reports false.
 */
#include "ui/camera/camera_preview.h"

#include "ui/media/multimedia_plugin.h"

#include <QPainter>

namespace zara {

CameraPreview::CameraPreview(const CameraInfo &camera, QWidget *parent)
    : QWidget(parent)
{
    const MultimediaEngine *engine = MultimediaPlugin::engine();
    if (!engine)
        return;
    CameraFeed::Callbacks callbacks;
    callbacks.active = [this](bool active) { Q_EMIT activeChanged(active); };
    callbacks.frame = [this](const QImage &frame) { frameArrived(frame); };
    m_feed = engine->openCamera(camera.id, std::move(callbacks));
}

CameraPreview::~CameraPreview()
{
    if (m_feed)
        m_feed->stop();
}

QList<CameraInfo> CameraPreview::cameras()
{
    const MultimediaEngine *engine = MultimediaPlugin::engine();
    return engine ? engine->cameras() : QList<CameraInfo>();
}

void CameraPreview::start()
{
    if (m_feed)
        m_feed->start();
}

void CameraPreview::stop()
{
    if (m_feed)
        m_feed->stop();
}

bool CameraPreview::isActive() const
{
    return m_feed && m_feed->isActive();
}

void CameraPreview::setFrameHandler(std::function<void(const QImage &)> handler)
{
    m_handler = std::move(handler);
}

void CameraPreview::frameArrived(const QImage &frame)
{
    m_frame = frame;
    update();
    // An empty frame clears the picture but is not handed on.
    if (m_handler && !m_frame.isNull())
        m_handler(m_frame);
}

void CameraPreview::paintEvent(QPaintEvent *)
{
    if (m_frame.isNull())
        return;
    QPainter p(this);
    // Cropped to fill.
    const QSizeF scaled = QSizeF(m_frame.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // The overflow is split evenly: a 1600x900 frame in a 360x450 widget scales to 800x450 and
    // starts at x = -220.
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, m_frame);
}

} // namespace zara
