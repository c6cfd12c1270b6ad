#pragma once

#include <QObject>
#include <functional>

namespace zara {

// The time source of the kit's timers and animations (toast queue, page transitions, busy dots,
// ripples). The system clock runs on Qt timers; a test installs a clock that it advances by hand
// so that seconds of toast time pass without waiting.
class UiClock
{
public:
    virtual ~UiClock() = default;

    // Milliseconds since an arbitrary start; only differences are meaningful.
    virtual qint64 nowMs() const = 0;

    // Calls fn once, delayMs from now, on the UI thread, unless context is destroyed or the
    // returned id is cancelled first. Ids are never 0.
    virtual quint64 schedule(int delayMs, QObject *context, std::function<void()> fn) = 0;
    virtual void cancel(quint64 id) = 0;

    // The clock in use: the system clock unless a test installed another.
    static UiClock &global();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setGlobal(UiClock *clock);
};

} // namespace zara
