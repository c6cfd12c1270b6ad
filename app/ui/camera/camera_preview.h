#pragma once

#include <QCameraDevice>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace zara {

// The live picture of one camera, drawn to fill the widget (cropped), and a hook that sees
// every frame as a picture (the QR scanner reads codes from it). Starts the camera on start(),
// stops it on stop() and when destroyed.
class CameraPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit CameraPreview(const QCameraDevice &device, QWidget *parent = nullptr);
    ~CameraPreview() override;

    void start();
    void stop();
    bool isActive() const;
    void setFrameHandler(std::function<void(const QImage &)> handler);

Q_SIGNALS:
    void activeChanged(bool active);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void frameArrived(const QVideoFrame &frame);

    QCamera *m_camera;
    QMediaCaptureSession *m_session;
    QVideoSink *m_sink;
    QImage m_frame;
    std::function<void(const QImage &)> m_handler;
};

} // namespace zara
