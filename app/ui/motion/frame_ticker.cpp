/*
 * Repaints a widget about once a frame while it is both active and visible. tick() asks for a
 * repaint and schedules itself again, until hiding the widget or setActive(false) cancels the
 * pending tick.
 */
#include "ui/motion/frame_ticker.h"

#include "ui/motion/clock_animation.h"
#include "ui/motion/ui_clock.h"

#include <QEvent>
#include <QWidget>

namespace zara {

FrameTicker::FrameTicker(QWidget *widget, bool active)
    : QObject(widget)
    , m_widget(widget)
    , m_active(active)
{
    widget->installEventFilter(this);
    if (m_active && widget->isVisible())
        tick();
}

FrameTicker::~FrameTicker()
{
    stop();
}

void FrameTicker::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (m_active && m_widget->isVisible())
        tick();
    else if (!m_active)
        stop();
}

bool FrameTicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        // The m_timer test keeps a second chain of ticks from starting beside a running one.
        if (event->type() == QEvent::Show && m_active && m_timer == 0)
            tick();
        else if (event->type() == QEvent::Hide)
            stop();
    }
    // Events are only watched, so the widget still gets them.
    return false;
}

void FrameTicker::tick()
{
    m_widget->update();
    m_timer = UiClock::global().schedule(ClockAnimation::kFrameMs, this, [this] { tick(); });
}

void FrameTicker::stop()
{
    if (m_timer != 0) {
        UiClock::global().cancel(m_timer);
        m_timer = 0;
    }
}

} // namespace zara
