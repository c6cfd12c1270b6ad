/*
 * Keeps a route's result from the first completion and resumes the coroutines that wait for it.
 */
#include "ui/navigation/route_completion.h"

#include <QCoreApplication>
#include <QTimer>

namespace zara {

void RouteCompletion::complete(QVariant result)
{
    if (m_done)
        return;
    m_done = true;
    m_result = std::move(result);
    // The local list holds the handles while they are scheduled, leaving no waiter behind here.
    auto waiters = std::move(m_waiters);
    m_waiters.clear();
    for (auto handle : waiters)
        QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
}

} // namespace zara
