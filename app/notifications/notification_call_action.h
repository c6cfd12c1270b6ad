#pragma once

#include <QString>

namespace zara::notifications {

// What happened to a call notification, as reported to the backend.
enum class NotificationCallAction {
    notified, // the notification was shown
    answered, // the call was answered from it
    good,     // the call was rated good
    bad,      // the call was rated bad
};

// The wire text: "notified", "answered", "rated-good", "rated-bad".
QString toWireText(NotificationCallAction action);

} // namespace zara::notifications
