/*
 * Gives each call action its backend word; the switch has no default, and a value outside the enum
 * drops through to "notified" after it.
 */
#include "notifications/notification_call_action.h"

namespace zara::notifications {

QString toWireText(NotificationCallAction action)
{
    switch (action) {
    case NotificationCallAction::notified:
        return QStringLiteral("notified");
    case NotificationCallAction::answered:
        return QStringLiteral("answered");
    case NotificationCallAction::good:
        return QStringLiteral("rated-good");
    case NotificationCallAction::bad:
        return QStringLiteral("rated-bad");
    }
    return QStringLiteral("notified");
}

} // namespace zara::notifications
