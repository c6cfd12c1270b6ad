#pragma once

#include <QLoggingCategory>

namespace zara::notifications {

// The notification centre's debug lines (answers, titles and contents): off unless Qt's logging
// rules ask for "zara.notifications.centre".
Q_DECLARE_LOGGING_CATEGORY(notificationsLog)

// One debug line of the centre (callable from coroutines, whose frames may not hold the
// category's local helper).
void logCentre(const QString &line);

} // namespace zara::notifications
