#pragma once

#include <QLoggingCategory>

namespace zara::bookings {

// The booking package's answers and failures, for a developer's eyes: "zara.bookings", whose
// debug lines are off in release builds.
Q_DECLARE_LOGGING_CATEGORY(lcBookings)

} // namespace zara::bookings
