/*
 * Reports what happened to a call notification through the sign-in services, turning every
 * exception into false so that callers need no handler.
 */
#include "auth/remote/static_notification_repository.h"

#include "auth/auth_injection.h"
#include "auth/remote/notification_callback_reporter.h"

namespace zara {

QCoro::Task<bool> StaticNotificationRepository::notificationCallback(NotificationCallAction action,
                                                                     QString idNotification)
{
    try {
        // The sign-in services of this process, registered first when start-up has not run.
        const std::shared_ptr<NotificationCallbackReporter> reporter =
            co_await AuthInjection::instance().notificationCallbackReporter();
        // Runs only once the reporter is at hand and before the report is sent; an unset hook is
        // skipped.
        if (action == NotificationCallAction::notified && clearCallRejectedFromNotification)
            clearCallRejectedFromNotification();
        co_return co_await reporter->report(action, std::move(idNotification));
    } catch (...) {
        co_return false;
    }
}

} // namespace zara
