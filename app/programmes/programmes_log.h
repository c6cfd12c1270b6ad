#pragma once

#include <QLoggingCategory>

namespace zara::programmes {

// The programmes feature's debug lines (gift answers, handover replies, attendance and contract
// pages, refused contract file links): off unless the logging rules ask for
// "zara.programmes.debug". Signatures never reach it.
Q_DECLARE_LOGGING_CATEGORY(programmesLog)

} // namespace zara::programmes
