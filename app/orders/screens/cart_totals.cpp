/*
 * Sums cart or order lines by currency and writes the sums as text. The sequence of currencies is
 * settled first, then the lines are added up for each one.
 */
#include "orders/screens/cart_totals.h"

#include "orders/screens/currency_text.h"
#include "orders/screens/order_widgets.h"

#include <algorithm>

namespace zara::orders {

double CartTotals::lineTotal(const Cart &line)
{
    return linePrice(line.basePrice, line.discount, line.tax, line.quantity);
}

QList<QPair<QString, double>> CartTotals::of(const QList<Cart> &lines, const QStringList &order)
{
    QStringList currencies;
    for (const QString &currency : order) {
        if (!currencies.contains(currency))
            currencies << currency;
    }
    // With order USD, VND and lines in EUR and VND, the result is VND, then EUR.
    for (const Cart &line : lines) {
        if (!currencies.contains(line.currency))
            currencies << line.currency;
    }
    QList<QPair<QString, double>> totals;
    for (const QString &currency : currencies) {
        double sum = 0;
        bool any = false;
        for (const Cart &line : lines) {
            if (line.currency != currency)
                continue;
            sum += lineTotal(line);
            any = true;
        }
        // Cut off at 0 after summing, so a negative line still lowers the others: 50 and -80 give
        // 0, not 50.
        if (any)
            totals.append({currency, std::max(0.0, sum)});
    }
    return totals;
}

QString CartTotals::text(const QList<QPair<QString, double>> &totals)
{
    if (totals.isEmpty())
        return QStringLiteral("0");
    QStringList parts;
    for (const auto &[currency, amount] : totals)
        parts << CurrencyText::format(amount, currency);
    return parts.join(QStringLiteral(" + "));
}

} // namespace zara::orders
