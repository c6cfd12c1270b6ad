/*
 * Loads one picture through the shared image cache and paints it scaled into a rounded box. The
 * constructor starts the load, which either settles at once (empty address or cached picture) or
 * continues in a coroutine that may finish after the widget is destroyed. Later results and
 * setImage go through setState, which repaints and emits stateChanged. Immediate results emit
 * nothing, so an owner must read state() after construction as well as connect to the signal.
 */
#include "ui/images/network_picture.h"

#include "platform/guarded_zone.h"
#include "platform/widgets/images/image_cache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

NetworkPicture::NetworkPicture(QString url, Fit fit, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_fit(fit)
{
    // Layouts ask for heightForWidth only when the size policy says so.
    if (m_fit == Fit::fitWidth) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    start();
}

// The flag is shared with the running load, so it outlives the widget and tells the coroutine that
// this is gone.
NetworkPicture::~NetworkPicture()
{
    *m_alive = false;
}

void NetworkPicture::start()
{
    if (m_url.isEmpty()) {
        m_state = State::failed;
        return;
    }
    ImageCache *cache = ImageCache::global();
    if (auto hit = cache->cached(m_url)) {
        m_image = *hit;
        m_state = State::loaded;
        return;
    }
    auto alive = m_alive;
    const QString url = m_url;
    spawn(
        [this, alive, cache, url]() -> QCoro::Task<> {
            QImage image;
            // An exception becomes a null image, so every kind of failure takes the same path
            // below.
            try {
                auto loading = cache->image(url);
                image = co_await loading;
            } catch (...) {
                image = QImage();
            }
            // The widget may have been destroyed during the wait, so this check must come before
            // any member is touched.
            if (!*alive)
                co_return;
            if (image.isNull()) {
                setState(State::failed);
                co_return;
            }
            // The image is stored before the state changes, so that listeners of stateChanged
            // already find it. The layout is told as well, because the preferred height depends on
            // the picture.
            m_image = image;
            updateGeometry();
            setState(State::loaded);
        },
        QStringLiteral("NetworkPicture"));
}

void NetworkPicture::setImage(const QImage &image)
{
    m_image = image;
    updateGeometry();
    // A null image counts as a failure here too.
    setState(image.isNull() ? State::failed : State::loaded);
}

void NetworkPicture::setState(State state)
{
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

void NetworkPicture::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void NetworkPicture::setFill(QColor fill)
{
    m_fill = std::move(fill);
    update();
}

bool NetworkPicture::hasHeightForWidth() const
{
    return m_fit == Fit::fitWidth;
}

int NetworkPicture::heightForWidth(int width) const
{
    if (m_image.isNull() || m_image.width() == 0)
        return 0;
    // Adding 0.5 rounds to the nearest pixel: a 400 by 300 picture at width 333 gives 249.75,
    // hence 250.
    return int(double(width) * m_image.height() / m_image.width() + 0.5);
}

QSize NetworkPicture::sizeHint() const
{
    // Before the widget has a width, the picture's own width is used.
    if (m_fit == Fit::fitWidth && !m_image.isNull())
        return {width() > 0 ? width() : m_image.width(),
                heightForWidth(width() > 0 ? width() : m_image.width())};
    return QWidget::sizeHint();
}

void NetworkPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // The clip is set before the fill, so background and picture get the same round corners.
    painter.setClipPath(clip);
    painter.fillRect(rect(), m_fill);
    if (m_image.isNull())
        return;
    const QSizeF box = size();
    QSizeF target = m_image.size();
    // A 200 by 100 picture in a 50 by 50 box becomes 100 by 50 with cover, starting at x = -25 so
    // both sides are cut equally. The other fits give 50 by 25, starting at y = 12.5.
    target.scale(box, m_fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF area((box.width() - target.width()) / 2, (box.height() - target.height()) / 2,
                      target.width(), target.height());
    painter.drawImage(area, m_image);
}

void NetworkPicture::mousePressEvent(QMouseEvent *event)
{
    // Without a tap handler the event goes on to the parent.
    if (m_onTap)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void NetworkPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && rect().contains(event->position().toPoint()))
        m_onTap();
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace zara
