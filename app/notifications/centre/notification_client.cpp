/*
 * Turns the notification centre's server calls into typed coroutines: each sends a request, awaits
 * the JSON answer and reads it into a model. The list, statistics and action calls go through
 * m_calls, while read-all uses m_http directly, so the class keeps its own client and base URL
 * beside that helper.
 */
#include "notifications/centre/notification_client.h"

#include "platform/http/http_client.h"

#include <stdexcept>

namespace zara::notifications {

// Members are initialised in declaration order: m_http and m_baseUrl copy the arguments before
// m_calls, declared last, moves from them. Declaring m_calls earlier would leave the other two
// copying moved-from values.
NotificationClient::NotificationClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(http)
    , m_baseUrl(baseUrl)
    , m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Notification>> NotificationClient::getNotifications(QueryParams query)
{
    auto request = m_calls.get(QStringLiteral("/user/notification/index"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Notification>::fromJson(answer);
    co_return page;
}

QCoro::Task<NotificationCategoryModel>
NotificationClient::getNotificationCategory(QueryParams query)
{
    auto request = m_calls.get(QStringLiteral("/account/statistic-notify"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto model = zara::fromJson<NotificationCategoryModel>(answer);
    co_return model;
}

QCoro::Task<ReadAllNotification> NotificationClient::readAllNotification()
{
    // No body at all: JsonCalls::post would send a JSON null.
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = m_baseUrl.current();
    request.path = QStringLiteral("/user/notification/set-read-all");
    auto sending = m_http->send(std::move(request));
    const HttpResponse response = co_await sending;
    // Refers into response, which stays alive in the coroutine frame until the return.
    const nlohmann::json &answer = response.data;
    // This call bypasses m_calls, so the object check is made here, before any field is read.
    if (!answer.is_object())
        throw std::runtime_error(
            "The answer of /user/notification/set-read-all is not a JSON object");
    auto result = zara::fromJson<ReadAllNotification>(answer);
    co_return result;
}

QCoro::Task<BaseResponse<Notification>>
NotificationClient::notificationAction(nlohmann::ordered_json body)
{
    auto request = m_calls.post(QStringLiteral("/user/notification/action"), std::move(body));
    const nlohmann::json answer = co_await request;
    auto response = BaseResponse<Notification>::fromJson(answer);
    co_return response;
}

} // namespace zara::notifications
