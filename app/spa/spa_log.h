#pragma once

#include <QLoggingCategory>
#include <QString>

namespace zara::spa {

// The spa feature's debug lines (answers, restored states): off unless the logging rules ask for
// "zara.spa.debug". Customer phones in them are masked with maskPhonesForLog.
Q_DECLARE_LOGGING_CATEGORY(spaLog)

// Masks every digit of a text but the last three, for the debug lines that print bookings.
QString maskPhonesForLog(QString text);

} // namespace zara::spa
