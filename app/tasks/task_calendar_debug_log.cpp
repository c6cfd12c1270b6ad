/*
 * Defines the calendar's logging category; under QT_NO_DEBUG its debug messages are disabled by
 * default.
 */
#include "tasks/task_calendar_debug_log.h"

namespace zara::tasks {

#ifdef QT_NO_DEBUG
Q_LOGGING_CATEGORY(lcTaskCalendarDebug, "zara.tasks.calendar.debug", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcTaskCalendarDebug, "zara.tasks.calendar.debug")
#endif

} // namespace zara::tasks
