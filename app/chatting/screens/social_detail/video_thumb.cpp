/*
 * Draws a video's still picture, or a turning ring until one is there. The first show event starts
 * two independent coroutines, one for the quick and one for the large picture, and each hands its
 * bytes to take(). There the decoded image is stored in m_picture, which the spinner timer, the
 * size hint and the painting all consult.
 */
#include "chatting/screens/social_detail/video_thumb.h"

#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "platform/guarded_zone.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace zara::chatting {

VideoThumb::VideoThumb(std::shared_ptr<VideoThumbLoader> loader, QString address, bool local,
                       int width, QWidget *parent)
    : QWidget(parent)
    , m_loader(std::move(loader))
    , m_address(std::move(address))
    , m_local(local)
    , m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *spinner = new QTimer(this);
    // Each tick turns the ring by 30 degrees, so a full turn takes 12 ticks, or 960 ms. The timer
    // stops itself at the first tick that finds a picture, and goes on ticking as long as none has
    // come.
    connect(spinner, &QTimer::timeout, this, [this, spinner] {
        if (hasPicture()) {
            spinner->stop();
            return;
        }
        m_spin = (m_spin + 30) % 360;
        update();
    });
    spinner->start(80);
}

double VideoThumb::aspectRatio() const
{
    return m_picture.isNull() || m_picture.height() == 0
               ? 0
               : double(m_picture.width()) / m_picture.height();
}

QSize VideoThumb::sizeHint() const
{
    const double ratio = aspectRatio();
    // At width 200, a 400x200 picture (ratio 2) gives height 100; with no picture yet the height
    // is 112.
    return {m_width, ratio > 0 ? int(m_width / ratio) : int(m_width * 0.56)};
}

void VideoThumb::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started || !m_loader)
        return;
    m_started = true;
    // The widget may be gone when a coroutine resumes, so they work on copies of the members and
    // touch the widget only through the guarded pointer.
    QPointer<VideoThumb> self(this);
    auto loader = m_loader;
    const QString address = m_address;
    const bool local = m_local;
    const int width = m_width;
    spawn([self, loader, address, local, width]() -> QCoro::Task<> {
        auto quick = co_await loader->quickThumb(address, local, width);
        if (self)
            self->take(quick);
    });
    spawn([self, loader, address, local, width]() -> QCoro::Task<> {
        auto large = co_await loader->largeThumb(address, local, width);
        if (self)
            self->take(large);
    });
}

void VideoThumb::take(const std::optional<QByteArray> &bytes)
{
    // Missing or undecodable bytes leave the current picture in place, so one failed request does
    // not wipe what the other delivered.
    if (!bytes)
        return;
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return;
    m_picture = std::move(image);
    // The size hint follows the picture's ratio, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void VideoThumb::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_picture.isNull()) {
        const double r = 9;
        const QRectF ring(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r);
        p.setPen(QPen(AppColors::of(ChattingStyle::accentOrange), ChattingStyle::videoRingPen));
        // Qt counts arc angles in sixteenths of a degree; the arc spans three quarters of the
        // circle.
        p.drawArc(ring, m_spin * 16, 270 * 16);
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, ChattingStyle::videoThumbRadius, ChattingStyle::videoThumbRadius);
    p.setClipPath(clip);
    // Covers the box and centres the overhang, which the clip cuts off: a 400x200 picture in a
    // 200x112 box is drawn 224x112, losing 12 at each side.
    const QSizeF scaled =
        QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2,
                        box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    p.drawImage(target, m_picture);
    p.fillRect(box, AppColors::of(ChattingStyle::videoThumbDim));
    // The play mark: a white disc at 70 % with a triangle cut out.
    const double d = 48;
    const QRectF disc(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    QPainterPath mark;
    mark.addEllipse(disc);
    QPainterPath triangle;
    triangle.moveTo(disc.center() + QPointF(-7, -11));
    triangle.lineTo(disc.center() + QPointF(12, 0));
    triangle.lineTo(disc.center() + QPointF(-7, 11));
    triangle.closeSubpath();
    p.fillPath(mark.subtracted(triangle), AppColors::of(ChattingStyle::videoPlayMark));
}

} // namespace zara::chatting
