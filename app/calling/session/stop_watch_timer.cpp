/*
 * Measures running time as the difference between two clock readings, so a late tick adds no
 * error; the one-second QTimer only decides when the value is published.
 */
#include "calling/session/stop_watch_timer.h"

#include <chrono>

namespace zara::calling {

StopWatchTimer::StopWatchTimer(StopWatchClock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        m_clock = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &StopWatchTimer::tick);
}

void StopWatchTimer::start()
{
    if (m_running || m_disposed)
        return;
    m_running = true;
    m_startedAt = m_clock();
    m_ticker.start();
    // Publishes at once, so listeners need not wait a second for the first value.
    tick();
}

void StopWatchTimer::dispose()
{
    if (m_disposed)
        return;
    // Must come before m_running is cleared: a watch started at 5000 and disposed at 12500 keeps
    // 7500, one never started keeps 0.
    if (m_running)
        m_stoppedAt = m_clock();
    m_running = false;
    m_disposed = true;
    m_ticker.stop();
}

qint64 StopWatchTimer::elapsedMs() const
{
    if (m_running)
        return std::max<qint64>(0, m_clock() - m_startedAt);
    return std::max<qint64>(0, m_stoppedAt - m_startedAt);
}

void StopWatchTimer::tick()
{
    if (m_running)
        Q_EMIT elapsedChanged(elapsedMs());
}

} // namespace zara::calling
