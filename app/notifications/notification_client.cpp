/*
 * Posts one callback for a notification as JSON and hands the response's data back unread, so the
 * caller decides what counts as success.
 */
#include "notifications/notification_client.h"

#include "platform/http/http_client.h"

namespace zara::notifications {

NotificationClient::NotificationClient(HttpClient &client, QString baseUrl)
    : m_client(client)
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<nlohmann::json> NotificationClient::notificationCallback(QString idNotification,
                                                                     QString action)
{
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl;
    request.path = QStringLiteral("/user/notification/callback");
    // The JSON library does not know QString, so both values are turned into UTF-8 std::string
    // first.
    request.body = nlohmann::json{{"id_notification", idNotification.toStdString()},
                                  {"action", action.toStdString()}};
    const HttpResponse response = co_await m_client.send(std::move(request));
    co_return response.data;
}

} // namespace zara::notifications
