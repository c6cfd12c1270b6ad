#include "notifications/static_notification_repository.h"

#include "auth/auth_injection.h"
#include "auth/local/session_server_address.h"
#include "auth/remote/auth_repository.h"
#include "notifications/notification_callback_reporter.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"

namespace zara::notifications {

namespace {

// The reporter over the process's sign-in services, registering them first when none are (a
// process where start-up has not run).
QCoro::Task<std::shared_ptr<NotificationCallbackReporter>> processCallbackReporter()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthRepository>())
        co_await AuthInjection::instance().inject();
    auto reporter = std::make_shared<NotificationCallbackReporter>(
        locator.get<AuthRepository>(), locator.get<HttpClient>(),
        locator.get<SessionServerAddress>()->source());
    co_return reporter;
}

} // namespace

QCoro::Task<bool> StaticNotificationRepository::notificationCallback(NotificationCallAction action,
                                                                     QString idNotification)
{
    try {
        const std::shared_ptr<NotificationCallbackReporter> reporter =
            co_await processCallbackReporter();
        if (action == NotificationCallAction::notified && clearCallRejectedFromNotification)
            clearCallRejectedFromNotification();
        co_return co_await reporter->report(action, std::move(idNotification));
    } catch (...) {
        co_return false;
    }
}

} // namespace zara::notifications
