#pragma once

#include "core/logging/log_collector_settings.h"
#include "core/logging/log_post.h"
#include "platform/http/app_bound_network.h"

#include <QByteArray>
#include <QSslConfiguration>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// Posts log records to the remote log collector over its own plain HTTPS client (no session
// credentials, no interceptors). A post never fails towards its caller and is never retried:
// its outcome is only printed, never logged again, so a failing collector cannot start a loop.
class ApiService final
{
public:
    explicit ApiService(LogCollectorSettings settings);

    // The TLS configuration of the posts (the system's by default).
    void setTlsConfiguration(const QSslConfiguration &configuration);
    // The collector's address: the base URL followed by "/apiv2/log/send".
    QUrl address() const;

    // Answers whether the collector took the post (status 200).
    QCoro::Task<bool> sendLog(LogPost post);

    // The ten-key JSON body of a post, keys in the collector's order.
    static QByteArray body(const LogPost &post);

private:
    LogCollectorSettings m_settings;
    std::optional<QSslConfiguration> m_tls;
    AppBoundNetwork m_network;
};

} // namespace zara
