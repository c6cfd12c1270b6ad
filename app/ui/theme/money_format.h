#pragma once

#include <QString>
#include <optional>

namespace zara {

// An amount of money as the customer and order screens write it: digits grouped by three with a
// full stop (the "#,###" pattern of the vi_VN locale), no decimal part (a real is rounded to a
// whole number); zero is "0". 1234567 gives "1.234.567".
QString formatMoney(double amount);

// A decimal number given as text ("50000", "1250000.5"), read as the money formatter reads it;
// nothing for an empty text or one that is not a decimal number.
std::optional<double> readMoney(const QString &text);

} // namespace zara
