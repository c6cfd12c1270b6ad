/*
 * Writes lines unquoted to a category whose warning threshold hides them by default.
 */
#include "notifications/notifications_log.h"

namespace zara::notifications {

Q_LOGGING_CATEGORY(notificationsLog, "zara.notifications.centre", QtWarningMsg)

void logCentre(const QString &line)
{
    qCDebug(notificationsLog).noquote() << line;
}

} // namespace zara::notifications
