#pragma once

#include "platform/connectivity/connectivity_checker.h"

#include <QString>
#include <chrono>
#include <functional>

namespace zara {

// Answers by opening a TCP connection to a known host and closing it again, so it needs neither
// public DNS nor a network manager. The host is a deployment setting ("host:port", environment
// ZARA_CONNECTIVITY_HOST or `host` in the settings group "connectivity"); when it is not set, the
// fallback target is asked (the shell hands in the company server of the session). A target
// without a port is tried on 443. No target, a refused or unreachable host and a time-out all
// answer false.
class NetworkConnectivityChecker final : public ConnectivityChecker
{
public:
    using TargetProvider = std::function<QString()>;

    explicit NetworkConnectivityChecker(
        TargetProvider fallbackTarget = {},
        std::chrono::milliseconds timeout = std::chrono::seconds(5));

    QCoro::Task<bool> hasConnection() override;

    // The "host:port" that the next check will try, empty when there is none.
    QString target() const;

    // Splits "host", "host:port" and "[v6]:port"; false when the text is not such a target.
    static bool parseTarget(const QString &target, QString &host, quint16 &port);

private:
    TargetProvider m_fallbackTarget;
    std::chrono::milliseconds m_timeout;
};

} // namespace zara
