#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace zara::calling {

// A monotonic clock in milliseconds; tests give one they move by hand.
using StopWatchClock = std::function<qint64()>;

// A stop-watch that counts up from its start and publishes the elapsed time on every tick
// (once a second) until it is disposed. The clock is injectable.
class StopWatchTimer final : public QObject
{
    Q_OBJECT

public:
    // `clock` defaults to the steady clock.
    explicit StopWatchTimer(StopWatchClock clock = {}, QObject *parent = nullptr);

    void start();
    // Stops counting for good; the elapsed time stays where it was.
    void dispose();
    bool isRunning() const { return m_running; }
    bool isDisposed() const { return m_disposed; }
    qint64 elapsedMs() const;
    // Publishes the current elapsed time now (what a tick does).
    void tick();

Q_SIGNALS:
    void elapsedChanged(qint64 elapsedMs);

private:
    StopWatchClock m_clock;
    QTimer m_ticker;
    qint64 m_startedAt = 0;
    qint64 m_stoppedAt = 0;
    bool m_running = false;
    bool m_disposed = false;
};

} // namespace zara::calling
