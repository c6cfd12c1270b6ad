/*
 * Defines the order log category, starting at info level under NDEBUG.
 */
#include "orders/orders_log.h"

namespace zara::orders {

#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcOrders, "zara.orders", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcOrders, "zara.orders")
#endif

} // namespace zara::orders
