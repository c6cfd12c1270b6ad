/*
 * Runs delayed callbacks on single-shot Qt timers parented to the caller's context, with a map
 * from id to timer for cancelling. An entry leaves the map when its timer fires, is cancelled or
 * is destroyed along with the context.
 */
#include "ui/motion/ui_clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <unordered_map>

namespace zara {

namespace {

class SystemUiClock final : public UiClock
{
public:
    SystemUiClock() { m_elapsed.start(); }

    qint64 nowMs() const override { return m_elapsed.elapsed(); }

    quint64 schedule(int delayMs, QObject *context, std::function<void()> fn) override
    {
        const quint64 id = ++m_nextId;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
            m_timers.erase(id);
            // This handler runs inside the timer's own signal, and the connection holds fn, so the
            // deletion has to wait for the event loop.
            timer->deleteLater();
            fn();
        });
        QObject::connect(timer, &QObject::destroyed, [this, id] { m_timers.erase(id); });
        m_timers[id] = timer;
        timer->start(qMax(0, delayMs));
        return id;
    }

    void cancel(quint64 id) override
    {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            return;
        // Copied out first, because erase() destroys the map's entry.
        QPointer<QTimer> timer = it->second;
        m_timers.erase(it);
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    QElapsedTimer m_elapsed;
    quint64 m_nextId = 0;
    std::unordered_map<quint64, QPointer<QTimer>> m_timers;
};

UiClock *g_installed = nullptr;

} // namespace

UiClock &UiClock::global()
{
    // Built on the first call and kept until the program ends.
    static SystemUiClock system;
    return g_installed ? *g_installed : system;
}

void UiClock::setGlobal(UiClock *clock)
{
    g_installed = clock;
}

} // namespace zara
