#pragma once

#include "ui/motion/ui_clock.h"

#include <QPointer>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace zara::test {

// A UI clock that only moves when the test advances it: timers due within the advanced span
// run in time order, each seeing the clock at its own due time. Installed for the lifetime of the
// object.
class ManualUiClock final : public UiClock
{
public:
    ManualUiClock() { UiClock::setGlobal(this); }
    ~ManualUiClock() override { UiClock::setGlobal(nullptr); }

    qint64 nowMs() const override { return m_now; }

    quint64 schedule(int delayMs, QObject *context, std::function<void()> fn) override
    {
        const quint64 id = ++m_nextId;
        m_timers.emplace(std::make_pair(m_now + std::max(0, delayMs), id),
                         Timer{QPointer<QObject>(context), context != nullptr, std::move(fn)});
        return id;
    }

    void cancel(quint64 id) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->first.second == id) {
                m_timers.erase(it);
                return;
            }
        }
    }

    // Moves the clock forward by ms, running every timer that falls due on the way.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (!m_timers.empty() && m_timers.begin()->first.first <= target) {
            auto node = m_timers.extract(m_timers.begin());
            m_now = node.key().first;
            Timer &timer = node.mapped();
            if (timer.hadContext && !timer.context)
                continue;
            timer.fn();
        }
        m_now = target;
    }

private:
    struct Timer
    {
        QPointer<QObject> context;
        bool hadContext = false;
        std::function<void()> fn;
    };

    qint64 m_now = 1000000;
    quint64 m_nextId = 0;
    std::map<std::pair<qint64, quint64>, Timer> m_timers;
};

} // namespace zara::test
