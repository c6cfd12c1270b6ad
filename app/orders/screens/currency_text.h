#pragma once

#include <QLocale>
#include <QString>

namespace zara::orders {

// Money in a currency given by its ISO code, as the order screens write it: the currency's own
// symbol and number of decimals from a small table (VND "₫" and no decimals, USD "$" and two,
// ...), the digits grouped as locale groups them. A code outside the table is written as its own
// symbol with two decimals.
class CurrencyText final
{
public:
    struct Currency
    {
        QString symbol;
        int minorUnits = 2;
    };

    static Currency of(const QString &isoCode);
    static QString format(double amount, const QString &isoCode, const QLocale &locale = QLocale());
};

} // namespace zara::orders
