#include "ui/camera/camera_preview.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace zara {

CameraPreview::CameraPreview(const QCameraDevice &device, QWidget *parent)
    : QWidget(parent)
    , m_camera(new QCamera(device, this))
    , m_session(new QMediaCaptureSession(this))
    , m_sink(new QVideoSink(this))
{
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraPreview::frameArrived);
    connect(m_camera, &QCamera::activeChanged, this, &CameraPreview::activeChanged);
}

CameraPreview::~CameraPreview()
{
    m_camera->stop();
}

void CameraPreview::start()
{
    m_camera->start();
}

void CameraPreview::stop()
{
    m_camera->stop();
}

bool CameraPreview::isActive() const
{
    return m_camera->isActive();
}

void CameraPreview::setFrameHandler(std::function<void(const QImage &)> handler)
{
    m_handler = std::move(handler);
}

void CameraPreview::frameArrived(const QVideoFrame &frame)
{
    m_frame = frame.toImage();
    update();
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
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                        scaled.width(), scaled.height());
    p.drawImage(target, m_frame);
}

} // namespace zara
