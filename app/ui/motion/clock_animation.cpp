/*
 * Moves a value in a straight line over time on the shared UI clock. animateTo() fixes start,
 * target and length; tick() works out the value from the elapsed time and schedules the next tick
 * until the target is reached. m_timer holds the pending tick, and 0 means idle.
 */
#include "ui/motion/clock_animation.h"

#include "ui/motion/ui_clock.h"

#include <cmath>

namespace zara {

ClockAnimation::ClockAnimation(QObject *parent)
    : QObject(parent)
{
}

ClockAnimation::~ClockAnimation()
{
    stop();
}

void ClockAnimation::setValue(double value)
{
    stop();
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged(m_value);
}

void ClockAnimation::animateTo(double target, int fullDurationMs)
{
    stop();
    m_from = m_value;
    m_target = target;
    // Going from 0.5 to 0.75 with a full duration of 200 ms takes 50 ms.
    m_durationMs = qint64(std::llround(std::abs(target - m_value) * fullDurationMs));
    if (m_durationMs <= 0) {
        m_value = target;
        Q_EMIT valueChanged(m_value);
        Q_EMIT finished();
        return;
    }
    m_startMs = UiClock::global().nowMs();
    m_timer = UiClock::global().schedule(kFrameMs, this, [this] { tick(); });
}

void ClockAnimation::stop()
{
    if (m_timer != 0) {
        UiClock::global().cancel(m_timer);
        m_timer = 0;
    }
}

void ClockAnimation::complete()
{
    if (!isRunning())
        return;
    stop();
    m_value = m_target;
    Q_EMIT valueChanged(m_value);
    Q_EMIT finished();
}

void ClockAnimation::tick()
{
    m_timer = 0;
    const qint64 elapsed = UiClock::global().nowMs() - m_startMs;
    const double progress = qBound(0.0, double(elapsed) / double(m_durationMs), 1.0);
    m_value = m_from + (m_target - m_from) * progress;
    if (progress >= 1.0) {
        m_value = m_target;
        Q_EMIT valueChanged(m_value);
        Q_EMIT finished();
        return;
    }
    // Scheduled before the signal, so a listener that calls stop() cancels this tick too.
    m_timer = UiClock::global().schedule(kFrameMs, this, [this] { tick(); });
    Q_EMIT valueChanged(m_value);
}

} // namespace zara
