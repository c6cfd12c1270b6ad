/*
 * Defines the lcBookings category, choosing its default threshold by NDEBUG.
 */
#include "bookings/bookings_log.h"

namespace zara::bookings {

#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcBookings, "zara.bookings", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcBookings, "zara.bookings")
#endif

} // namespace zara::bookings
