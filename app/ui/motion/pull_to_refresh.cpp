/*
 * Reduces mouse events, seen through an application-wide event filter, to one number, the pull
 * distance, and paints a circle with an arc from it. A press arms the gesture, moves turn it into
 * a pull, and the mouse release hands over to release(), which starts one of two clock animations:
 * m_turn while the owner is awaited, or m_retreat to bring the pull back to 0. m_refreshing is
 * raised there and lowered when the retreat finishes, so no new drag can begin in between.
 */
#include "ui/motion/pull_to_refresh.h"

#include "ui/motion/clock_animation.h"
#include "ui/motion/drag_release.h"
#include "ui/motion/motion_style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace zara {

PullToRefresh::PullToRefresh(QAbstractScrollArea *scroll, std::function<void()> onRefresh,
                             QWidget *parent)
    : QWidget(parent)
    , m_scroll(scroll)
    , m_onRefresh(std::move(onRefresh))
    , m_retreat(new ClockAnimation(this))
    , m_turn(new ClockAnimation(this))
{
    setObjectName(QStringLiteral("HomeRefresh"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The body's widgets are rebuilt with every configuration: watch them all from the
    // application and pick the body's own events.
    qApp->installEventFilter(this);
    followScroll();
    // t runs from 0 to 1: the pull shrinks to nothing while the arc makes one more full turn from
    // where it stood. A pull let go at 40 is at 20, half a turn further, when t is 0.5.
    connect(m_retreat, &ClockAnimation::valueChanged, this, [this](double t) {
        m_spin = m_spinFrom + t;
        setPull(m_retreatFrom * (1.0 - t));
    });
    connect(m_retreat, &ClockAnimation::finished, this, [this] { m_refreshing = false; });
    // While the owner's refresh runs, one turn after another.
    connect(m_turn, &ClockAnimation::valueChanged, this, [this](double t) {
        m_spin = t;
        update();
    });
    // A turn that ends after finishRefresh() has cleared m_waiting starts no other.
    connect(m_turn, &ClockAnimation::finished, this, [this] {
        if (!m_waiting)
            return;
        m_turn->setValue(0);
        m_turn->animateTo(1, MotionStyle::refreshTurnMs);
    });
}

PullToRefresh::~PullToRefresh()
{
    qApp->removeEventFilter(this);
}

// Made a child of the scroll area or of one of its ancestors, the overlay covers the scroll
// area and stays above it.
void PullToRefresh::followScroll()
{
    QWidget *host = parentWidget();
    if (!m_scroll || !host)
        return;
    // The geometry has to be in the parent's coordinates, hence the two cases; with an unrelated
    // parent the overlay is left where it is.
    if (host == m_scroll)
        setGeometry(m_scroll->rect());
    else if (host->isAncestorOf(m_scroll))
        setGeometry(QRect(m_scroll->mapTo(host, QPoint(0, 0)), m_scroll->size()));
    else
        return;
    raise();
}

// The application filter also sees objects that are not widgets, so the type is checked before the
// cast. The area's scroll bars lie outside the viewport and do not count as body.
bool PullToRefresh::isOnBody(QObject *watched) const
{
    if (!m_scroll || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    return m_scroll->viewport() == widget || m_scroll->viewport()->isAncestorOf(widget);
}

bool PullToRefresh::atTop() const
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    return !bar || bar->value() <= bar->minimum();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) &&
        watched == m_scroll) {
        followScroll();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!isOnBody(watched))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // A gesture that starts on a list scrolled away from its top, or while a refresh runs,
        // is the list's to the end.
        m_pressed = mouse->button() == Qt::LeftButton && !m_refreshing && atTop();
        m_pulling = false;
        // Global coordinates keep the distance right when the moves arrive at another widget than
        // the press did.
        m_pressAt = mouse->globalPosition();
        return false;
    case QEvent::MouseMove: {
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_pulling) {
            // With a start distance of 10, a move of (3, 12) begins the pull, (12, 5) gives the
            // gesture up, and (4, 6) leaves it undecided until a later move.
            if (moved.y() < QApplication::startDragDistance() ||
                std::abs(moved.y()) <= std::abs(moved.x()) || !atTop()) {
                // Sideways, upwards or scrolled down: this gesture is not a pull.
                if (!atTop() || std::abs(moved.x()) >= QApplication::startDragDistance() ||
                    moved.y() <= -QApplication::startDragDistance())
                    m_pressed = false;
                return false;
            }
            m_pulling = true;
            releaseButtonUnderDrag(watched);
        }
        // The pull ranges from 0 to 120, 1.5 times the trigger of 80. Dragging back above the
        // press point gives 0 but keeps the gesture a pull, so it can grow again.
        setPull(std::clamp(moved.y(), 0.0, 1.5 * MotionStyle::refreshTriggerDistance));
        return true;
    }
    default: // release
        m_pressed = false;
        if (!m_pulling)
            return false;
        m_pulling = false;
        release();
        return true;
    }
}

// The state is settled before the callback runs, so that a finishRefresh() called from inside it
// finds m_waiting set. A short pull, say 50 of 80, skips the callback and retreats from 50.
void PullToRefresh::release()
{
    const bool triggered = m_pull >= MotionStyle::refreshTriggerDistance;
    m_refreshing = true;
    if (triggered && m_waitsForFinish) {
        m_waiting = true;
        setPull(MotionStyle::refreshTriggerDistance);
        m_turn->setValue(0);
        m_turn->animateTo(1, MotionStyle::refreshTurnMs);
    } else {
        retreat();
    }
    if (triggered && m_onRefresh)
        m_onRefresh();
}

// The starting values are stored before the animation is touched, because its valueChanged handler
// computes from them.
void PullToRefresh::retreat()
{
    m_spinFrom = m_spin;
    m_retreatFrom = m_pull;
    m_retreat->setValue(0);
    m_retreat->animateTo(1, MotionStyle::refreshRetreatMs);
}

void PullToRefresh::finishRefresh()
{
    if (!m_waiting)
        return;
    // Cleared before the stop, so that the finished handler of m_turn cannot begin another turn.
    m_waiting = false;
    m_turn->stop();
    retreat();
}

void PullToRefresh::refresh()
{
    // Exactly the trigger distance is enough, since release() compares with >=.
    setPull(MotionStyle::refreshTriggerDistance);
    release();
}

void PullToRefresh::setPull(double pull)
{
    m_pull = pull;
    update();
}

void PullToRefresh::paintEvent(QPaintEvent *)
{
    if (m_pull <= 0)
        return;
    const double size = MotionStyle::refreshIndicatorSize;
    const double progress = std::min(1.0, m_pull / MotionStyle::refreshTriggerDistance);
    // The circle slides in from above the edge: at a pull of 20 its top is at -20 and half of it
    // shows, at 80 its top is at 40, and a longer pull moves it no further.
    const QRectF circle((width() - size) / 2.0,
                        std::min(m_pull, double(MotionStyle::refreshTriggerDistance)) - size, size,
                        size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(MotionStyle::refreshBorder), 1));
    painter.setBrush(QColor::fromRgba(MotionStyle::refreshFill));
    painter.drawEllipse(circle);
    QPen arc(QColor::fromRgba(MotionStyle::refreshColor), MotionStyle::refreshStrokeWidth);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    const int inset = MotionStyle::refreshArcInset;
    const QRectF inner = circle.adjusted(inset, inset, -inset, -inset);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. So 90
    // is the top, and a growing spin turns the start clockwise: 0.25 puts it at three o'clock.
    const int start = int((90 - 360 * m_spin) * 16);
    // The negative span runs clockwise, up to 300 degrees; a pull of 40 gives 150.
    painter.drawArc(inner, start, -int(progress * 300 * 16));
}

} // namespace zara
