#include "notifications/call_notification_client.h"

#include "platform/http/http_client.h"

namespace zara::notifications {

CallNotificationClient::CallNotificationClient(HttpClient &client, QString baseUrl)
    : m_client(client)
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<nlohmann::json> CallNotificationClient::notificationCallback(QString idNotification,
                                                                         QString action)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl;
    request.path = QStringLiteral("/user/notification/callback");
    request.body = nlohmann::json{{"id_notification", idNotification.toStdString()},
                                  {"action", action.toStdString()}};
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.data;
}

} // namespace zara::notifications
