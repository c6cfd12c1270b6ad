#pragma once

#include "notifications/notification_call_action.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zara::notifications {

// Reports to the backend what happened to a call notification (shown, answered, rated). Used by
// the telephony engine, the call rating screen and the push-message handlers, also from a
// process where the application's start-up has not run (the sign-in services are then
// registered first).
class StaticNotificationRepository
{
public:
    // Answers the backend's "success" (false when it has none); every failure answers false.
    static QCoro::Task<bool> notificationCallback(NotificationCallAction action,
                                                  QString idNotification);

    // Set by the telephony engine: clears its flag that an incoming call was rejected from its
    // notification; run for the action "notified".
    static inline std::function<void()> clearCallRejectedFromNotification;
};

} // namespace zara::notifications
