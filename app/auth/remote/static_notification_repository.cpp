#include "auth/remote/static_notification_repository.h"

#include "auth/auth_injection.h"
#include "auth/remote/auth_repository.h"
#include "auth/remote/notification_client.h"
#include "data/common/api_base_url.h"
#include "data/envelopes/base_response.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"

namespace zara {

namespace {

QCoro::Task<bool> report(NotificationCallAction action, QString idNotification)
{
    ServiceLocator &locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthRepository>())
        co_await AuthInjection::instance().inject();
    auto repository = locator.get<AuthRepository>();

    if (action == NotificationCallAction::notified) {
        if (StaticNotificationRepository::clearCallRejectedFromNotification)
            StaticNotificationRepository::clearCallRejectedFromNotification();
        co_await repository->saveCallState(std::nullopt);
    } else if (action == NotificationCallAction::answered) {
        co_await repository->saveCurrentIdNotification(idNotification);
    }

    const std::optional<QString> server = repository->cacheUrl();
    if (!server || server->trimmed().isEmpty())
        co_return false; // no server to report to
    NotificationClient client(*locator.get<HttpClient>(), ApiBaseUrl::forServer(*server));
    const nlohmann::json answer =
        co_await client.notificationCallback(idNotification, toWireText(action));
    const auto response = BaseResponse<nlohmann::json>::fromJson(
        answer, [](const nlohmann::json &value) { return value; });
    co_return response.success.value_or(false);
}

} // namespace

QCoro::Task<bool> StaticNotificationRepository::notificationCallback(NotificationCallAction action,
                                                                     QString idNotification)
{
    try {
        co_return co_await report(action, std::move(idNotification));
    } catch (...) {
        co_return false;
    }
}

} // namespace zara
