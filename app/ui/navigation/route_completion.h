#pragma once

#include <QVariant>
#include <coroutine>
#include <memory>
#include <vector>

namespace zara {

// The result of a pushed route, shared by the route and whoever waits for it. It completes once,
// when the route leaves its navigator (with the popped value, or an empty value when the route
// was removed or replaced or its navigator destroyed). Waiters resume from the event loop, never
// inside the navigator operation that completed them.
class RouteCompletion final
{
public:
    bool isDone() const { return m_done; }
    const QVariant &result() const { return m_result; }

    // Completes with result; later calls are ignored.
    void complete(QVariant result);

    struct Awaiter
    {
        std::shared_ptr<RouteCompletion> completion;
        bool await_ready() const noexcept { return completion->m_done; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            completion->m_waiters.push_back(handle);
        }
        QVariant await_resume() const { return completion->m_result; }
    };

private:
    bool m_done = false;
    QVariant m_result;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace zara
