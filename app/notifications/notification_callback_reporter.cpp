/*
 * Writes a call notification's outcome to the session cache first and then posts it to the server,
 * so the cache changes even when no address is known or the request throws. A client is built for
 * each report from the address read at that moment.
 */
#include "notifications/notification_callback_reporter.h"

#include "auth/remote/auth_repository.h"
#include "data/envelopes/base_response.h"
#include "notifications/call_notification_client.h"
#include "platform/http/http_client.h"

namespace zara::notifications {

NotificationCallbackReporter::NotificationCallbackReporter(
    std::shared_ptr<AuthRepository> repository, std::shared_ptr<HttpClient> client,
    ApiBaseUrl::ServerAddressSource serverAddress)
    : m_repository(std::move(repository))
    , m_client(std::move(client))
    , m_serverAddress(std::move(serverAddress))
{
}

QCoro::Task<bool> NotificationCallbackReporter::report(NotificationCallAction action,
                                                       QString idNotification) const
{
    // The two ratings leave the cache untouched.
    if (action == NotificationCallAction::notified)
        co_await m_repository->saveCallState(std::nullopt);
    else if (action == NotificationCallAction::answered)
        co_await m_repository->saveCurrentIdNotification(idNotification);

    // An empty source function counts as no address, just like a source that finds none.
    const std::optional<QString> server = m_serverAddress ? m_serverAddress() : std::nullopt;
    if (!server || server->trimmed().isEmpty())
        co_return false; // no server to report to
    CallNotificationClient client(*m_client, ApiBaseUrl::forServer(*server));
    const nlohmann::json answer =
        co_await client.notificationCallback(idNotification, toWireText(action));
    const auto response = BaseResponse<nlohmann::json>::fromJson(
        answer, [](const nlohmann::json &value) { return value; });
    // An answer without a success value counts as false.
    co_return response.success.value_or(false);
}

} // namespace zara::notifications
