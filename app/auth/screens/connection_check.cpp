#include "auth/screens/connection_check.h"

#include "platform/connectivity/connectivity_checker.h"

namespace zara {

QCoro::Task<std::optional<bool>> checkConnection(std::shared_ptr<ConnectivityChecker> connectivity)
{
    if (!connectivity)
        co_return std::nullopt;
    std::optional<bool> online;
    try {
        const bool connected = co_await connectivity->hasConnection();
        online = connected;
    } catch (...) {
        online.reset();
    }
    co_return online;
}

} // namespace zara
