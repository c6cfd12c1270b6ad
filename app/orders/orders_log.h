#pragma once

#include <QLoggingCategory>

namespace zara::orders {

// The order package's answers and request bodies, for a developer's eyes: "zara.orders", whose
// debug lines are off in release builds.
Q_DECLARE_LOGGING_CATEGORY(lcOrders)

} // namespace zara::orders
