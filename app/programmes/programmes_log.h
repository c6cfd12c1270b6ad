#pragma once

#include <QLoggingCategory>

namespace zara::programmes {

// The gift feature's debug lines (answers, handover replies): off unless the logging rules ask
// for "zara.programmes.debug". Signatures never reach it.
Q_DECLARE_LOGGING_CATEGORY(programmesLog)

} // namespace zara::programmes
