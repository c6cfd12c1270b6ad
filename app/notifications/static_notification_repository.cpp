/*
 * Passes one report on to the module's reporter and turns whatever is thrown on the way into
 * false, so callers need no handler of their own.
 */
#include "notifications/static_notification_repository.h"

#include "notifications/notification_callback_reporter.h"
#include "notifications/notifications_module.h"

namespace zara::notifications {

QCoro::Task<bool> StaticNotificationRepository::notificationCallback(NotificationCallAction action,
                                                                     QString idNotification)
{
    try {
        auto reporting = NotificationsModule::callbackReporter();
        const std::shared_ptr<NotificationCallbackReporter> reporter = co_await reporting;
        // Runs before the report is sent, so the flag is cleared even when the report then fails.
        if (action == NotificationCallAction::notified && clearCallRejectedFromNotification)
            clearCallRejectedFromNotification();
        const bool success = co_await reporter->report(action, std::move(idNotification));
        co_return success;
    } catch (...) {
        co_return false;
    }
}

} // namespace zara::notifications
