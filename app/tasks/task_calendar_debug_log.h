#pragma once

#include <QLoggingCategory>

namespace zara::tasks {

// The task calendar's debug prints (tasks received from the app-wide bus). Off in release
// builds; Qt's messages never reach the remote log collector.
Q_DECLARE_LOGGING_CATEGORY(lcTaskCalendarDebug)

} // namespace zara::tasks
