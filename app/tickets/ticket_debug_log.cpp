/*
 * Defines the log category, starting at info level when QT_NO_DEBUG is set.
 */
#include "tickets/ticket_debug_log.h"

namespace zara::tickets {

#ifdef QT_NO_DEBUG
Q_LOGGING_CATEGORY(lcTicketDebug, "zara.tickets.debug", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcTicketDebug, "zara.tickets.debug")
#endif

} // namespace zara::tickets
