#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace zara::chatting {

class VideoThumbLoader;

// The still picture of a video in a bubble: a spinner until a picture comes, then the picture
// scaled to cover the box under a dark veil with a play mark. Both pictures (quick and large)
// are asked for once, when the view is first shown; the one that comes last stays. It takes no
// gesture, so taps reach the tile around it.
class VideoThumb final : public QWidget
{
    Q_OBJECT
public:
    VideoThumb(std::shared_ptr<VideoThumbLoader> loader, QString address, bool local,
               int width = 200, QWidget *parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }
    // Width over height of the picture; 0 without one.
    double aspectRatio() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void take(const std::optional<QByteArray> &bytes);

    std::shared_ptr<VideoThumbLoader> m_loader;
    QString m_address;
    bool m_local;
    int m_width;
    bool m_started = false;
    QImage m_picture;
    int m_spin = 0;
};

} // namespace zara::chatting
