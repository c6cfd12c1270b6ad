/*
 * Turns mouse presses, moves and releases on a child widget into a bounded sideways offset. They
 * arrive through one event filter and run panStart, panUpdate and panEnd in that order. m_offset
 * holds the logical position, m_animFrom the point a slide starts from, and the animation's value
 * blends the two in offset(). placeChild turns that blend into geometry, so code that changes the
 * position has to lead there.
 */
#include "ui/swipe/swipable.h"

#include "ui/motion/clock_animation.h"

#include <QEvent>
#include <QMouseEvent>

namespace zara {

Swipable::Swipable(QWidget *child, Params params, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_params(std::move(params))
    , m_slide(new ClockAnimation(this))
{
    m_child->setParent(this);
    // Filtering both the child and this widget lets a drag start on the child or on the free space
    // beside it.
    m_child->installEventFilter(this);
    installEventFilter(this);
    m_offset = rest();
    m_animFrom = m_offset;
    // At 1.0 offset() equals m_offset; setting it before the connection keeps placeChild from
    // running early.
    m_slide->setValue(1.0);
    connect(m_slide, &ClockAnimation::valueChanged, this, [this] { placeChild(); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    placeChild();
}

Swipable::~Swipable() = default;

double Swipable::rest() const
{
    return m_params.alignCenterHorizontal && m_params.maxOffset ? *m_params.maxOffset / 2.0 : 0.0;
}

double Swipable::offset() const
{
    const double t = m_slide->value();
    // Linear blend: in a slide from 70 to 0, the value 0.5 gives 35.
    return m_animFrom + (m_offset - m_animFrom) * t;
}

QSize Swipable::sizeHint() const
{
    const QSize child = m_child->sizeHint();
    return {child.width() + int(m_params.maxOffset.value_or(0.0)), child.height()};
}

void Swipable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void Swipable::placeChild()
{
    const QSize size = m_child->sizeHint();
    setFixedHeight(size.height());
    // Measured from the right edge, offset 20 in a widget 300 wide puts a child 100 wide at x 180.
    const int x = m_params.horizontalDirection == SwipableDirection::start
                      ? int(std::lround(offset()))
                      : width() - int(std::lround(offset())) - size.width();
    m_child->setGeometry(x, 0, size.width(), size.height());
}

bool Swipable::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_params.enable || (watched != m_child && watched != this))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        // Global coordinates, because the child moves under the pointer and local ones would shift
        // with it.
        m_lastX = mouse->globalPosition().x();
        panStart();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            break;
        const double x = static_cast<QMouseEvent *>(event)->globalPosition().x();
        panUpdate(x - m_lastX);
        m_lastX = x;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            break;
        m_dragging = false;
        panEnd();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Swipable::panStart()
{
    // The child follows the finger without animation, from the logical offset (a slide back
    // still running jumps to its end).
    m_durationMs = 0;
    m_animFrom = m_offset;
    m_slide->setValue(1.0);
    placeChild();
}

void Swipable::panUpdate(double dx)
{
    const double candidate =
        m_params.horizontalDirection == SwipableDirection::start ? m_offset + dx : m_offset - dx;
    // A step past a bound is dropped, not clamped: with a maximum of 80, 75 plus 10 stays at 75,
    // which panEnd's threshold still counts as the far end.
    if (candidate >= 0 && m_params.maxOffset && candidate < *m_params.maxOffset) {
        m_offset = candidate;
        m_animFrom = candidate;
    }
    placeChild();
    if (!m_params.maxOffset)
        return;
    const double half = *m_params.maxOffset / 2.0;
    if (m_offset < rest()) {
        if (m_params.onSwipeLeftChanged)
            m_params.onSwipeLeftChanged((half - m_offset) / half);
    } else if (m_offset > rest()) {
        if (m_params.onSwipeChanged)
            m_params.onSwipeChanged(m_offset / *m_params.maxOffset);
    }
}

void Swipable::panEnd()
{
    const double current = m_offset;
    const double restAt = rest();
    const auto &max = m_params.maxOffset;
    // With a maximum of 80 the release must be beyond 64, or when centred below 16 for the other
    // side. These callbacks receive the resting place; the offset reached goes to onSwipeEnd.
    if (current > restAt) {
        if ((!max || current > *max - kThreshold) && m_params.onSwiped)
            m_params.onSwiped(QPointF(restAt, 0));
    } else if (current < restAt && m_params.onSwipeLeft && (!max || current < kThreshold)) {
        m_params.onSwipeLeft(QPointF(restAt, 0));
    }
    if (max) {
        if (m_params.onSwipeLeftChanged)
            m_params.onSwipeLeftChanged(0.0);
        if (m_params.onSwipeChanged)
            m_params.onSwipeChanged(0.0);
    }
    if (m_params.onSwipeEnd)
        m_params.onSwipeEnd(QPointF(current, 0));
    // Slide back to rest.
    m_durationMs = kSlideBackMs;
    m_animFrom = current;
    m_offset = restAt;
    // Value 0 draws the child at the release point, so the slide starts without a jump; both end
    // points must be set before it.
    m_slide->setValue(0.0);
    m_slide->animateTo(1.0, kSlideBackMs);
    placeChild();
}

} // namespace zara
