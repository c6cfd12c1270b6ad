#include "ui/scaffold/my_animated_switcher.h"

#include "ui/motion/clock_animation.h"

#include <QPainter>
#include <QPixmap>

namespace zara {

namespace {
const char *const kAside = "zaraSwitcherAside"; // drawn by the switcher, kept out of sight
} // namespace

MyAnimatedSwitcher::MyAnimatedSwitcher(QWidget *child, TransitionPainter painter, QWidget *parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
    , m_animation(new ClockAnimation(this))
{
    connect(m_animation, &ClockAnimation::valueChanged, this, [this] {
        updateGeometry();
        update();
    });
    connect(m_animation, &ClockAnimation::finished, this, &MyAnimatedSwitcher::finish);
    if (child) {
        child->setParent(this);
        m_child = child;
        child->show();
    }
}

bool MyAnimatedSwitcher::isSwitching() const
{
    return m_animation->isRunning();
}

void MyAnimatedSwitcher::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    if (isSwitching())
        m_animation->complete();
    m_outgoing = m_child;
    m_child = child;
    if (child) {
        child->setParent(this);
        child->show();
    }
    // Both stay visible (so that they can be drawn) but out of sight while the switch runs.
    for (QWidget *w : {m_outgoing.data(), m_child.data()}) {
        if (w)
            w->setProperty(kAside, true);
    }
    placeAside();
    m_animation->setValue(0.0);
    m_animation->animateTo(1.0, kDurationMs);
}

void MyAnimatedSwitcher::finish()
{
    if (m_outgoing) {
        m_outgoing->hide();
        m_outgoing->deleteLater();
        m_outgoing = nullptr;
    }
    if (m_child) {
        m_child->setProperty(kAside, false);
        m_child->setGeometry(rect());
    }
    updateGeometry();
    update();
}

QSize MyAnimatedSwitcher::sizeHint() const
{
    const QSize in = m_child ? m_child->sizeHint() : QSize(0, 0);
    if (!isSwitching())
        return in;
    // The height moves from the outgoing child's to the incoming one's.
    const QSize out = m_outgoing ? m_outgoing->sizeHint() : QSize(0, 0);
    const double t = m_animation->value();
    return {std::max(in.width(), out.width()),
            int(out.height() + (in.height() - out.height()) * t)};
}

QSize MyAnimatedSwitcher::minimumSizeHint() const
{
    return isSwitching() ? sizeHint() : (m_child ? m_child->minimumSizeHint() : QSize(0, 0));
}

// The children drawn by a running switch take the switcher's width, also when it changes (a
// switch can start before the first layout gives the switcher its size).
void MyAnimatedSwitcher::placeAside()
{
    for (QWidget *w : {m_outgoing.data(), m_child.data()}) {
        if (!w || !w->property(kAside).toBool())
            continue;
        const QSize s = w->sizeHint().expandedTo(QSize(width(), 0));
        w->setGeometry(QRect(QPoint(width() * 2 + 100, 0), QSize(width(), s.height())));
    }
}

void MyAnimatedSwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child && !m_child->property(kAside).toBool())
        m_child->setGeometry(rect());
    placeAside();
}

void MyAnimatedSwitcher::paintChild(QPainter &p, QWidget *child, double t)
{
    if (!child)
        return;
    const QPixmap pixmap = child->grab();
    const QRectF area = rect();
    if (m_painter) {
        m_painter(p, pixmap, area, t);
        return;
    }
    // Fade inside a vertical size transition, centred.
    const double h = pixmap.height() / pixmap.devicePixelRatio();
    const double w = pixmap.width() / pixmap.devicePixelRatio();
    const QPointF origin(area.left() + (area.width() - w) / 2,
                         area.top() + (area.height() - h) / 2);
    p.save();
    p.setOpacity(t);
    const double band = h * t;
    p.setClipRect(QRectF(origin.x(), origin.y() + (h - band) / 2, w, band));
    p.drawPixmap(origin, pixmap);
    p.restore();
}

void MyAnimatedSwitcher::paintEvent(QPaintEvent *)
{
    if (!isSwitching())
        return;
    QPainter p(this);
    const double t = m_animation->value();
    paintChild(p, m_outgoing, 1.0 - t);
    paintChild(p, m_child, t);
}

} // namespace zara
