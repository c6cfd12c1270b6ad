#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zara {
class HttpClient;
} // namespace zara

namespace zara::notifications {

// The REST client of the call-notification callback, made for one callback on the base address
// of the moment. Goes through the shared HTTP client.
class CallNotificationClient
{
public:
    CallNotificationClient(HttpClient &client, QString baseUrl);

    // POST /user/notification/callback with {"id_notification": .., "action": ..}; the decoded
    // answer.
    QCoro::Task<nlohmann::json> notificationCallback(QString idNotification, QString action);

private:
    HttpClient &m_client;
    QString m_baseUrl;
};

} // namespace zara::notifications
