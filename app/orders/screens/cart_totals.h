#pragma once

#include "orders/cart/cart.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zara::orders {

// The totals per currency of some cart or order lines, recomputed from the lines at every change
// (never kept step by step, so that no currency is lost or goes negative by rounding).
class CartTotals final
{
public:
    // (basePrice - discount) x (1 + tax / 100) x quantity.
    static double lineTotal(const Cart &line);
    // The total of each currency of lines, currencies in the order of `order` first (the order
    // the holder first saw them in), then any other in the order of the lines. A currency
    // without a line has no entry.
    static QList<QPair<QString, double>> of(const QList<Cart> &lines,
                                            const QStringList &order = {});
    // The totals as the footers write them: each in its currency, joined with " + "; "0" when
    // there are none.
    static QString text(const QList<QPair<QString, double>> &totals);
};

} // namespace zara::orders
