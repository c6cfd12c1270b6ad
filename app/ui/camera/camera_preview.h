#pragma once

#include "ui/media/multimedia_engine.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace zara {

// The live picture of one camera, drawn to fill the widget (cropped), and a hook that sees
// every frame as a picture (the QR scanner reads codes from it). Starts the camera on start(),
// stops it on stop() and when destroyed. The camera comes from the multimedia plug-in; without
// it the preview stays empty and never becomes active.
class CameraPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit CameraPreview(const CameraInfo &camera, QWidget *parent = nullptr);
    ~CameraPreview() override;

    // The system's cameras (none without the multimedia plug-in).
    static QList<CameraInfo> cameras();

    void start();
    void stop();
    bool isActive() const;
    void setFrameHandler(std::function<void(const QImage &)> handler);

Q_SIGNALS:
    void activeChanged(bool active);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void frameArrived(const QImage &frame);

    std::unique_ptr<CameraFeed> m_feed;
    QImage m_frame;
    std::function<void(const QImage &)> m_handler;
};

} // namespace zara
