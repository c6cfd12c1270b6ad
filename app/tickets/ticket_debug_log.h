#pragma once

#include <QLoggingCategory>

namespace zara::tickets {

// The ticket package's debug prints (answers received, failed option loads). Off in release
// builds; Qt's messages never reach the remote log collector.
Q_DECLARE_LOGGING_CATEGORY(lcTicketDebug)

} // namespace zara::tickets
