/*
 * Awaits the checker in a coroutine that holds its own shared_ptr, so the checker outlives the
 * suspension.
 */
#include "platform/connectivity/connectivity_checker.h"

namespace zara {

QCoro::Task<bool> isOnline(std::shared_ptr<ConnectivityChecker> checker)
{
    if (!checker)
        co_return false;
    try {
        co_return co_await checker->hasConnection();
    } catch (...) {
        co_return false;
    }
}

} // namespace zara
