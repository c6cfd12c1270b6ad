/*
 * format resolves the currency through of and leaves grouping and rounding to the locale, so
 * 1234.5 in USD is written with two decimals.
 */
#include "orders/screens/currency_text.h"

#include <cmath>

namespace zara::orders {

namespace {

struct CurrencyEntry
{
    const char *code;
    const char *symbol;
    int minorUnits;
};

constexpr CurrencyEntry kCurrencies[] = {
    {"VND", "₫", 0},   {"USD", "$", 2}, {"EUR", "€", 2}, {"JPY", "¥", 0},  {"KRW", "₩", 0},
    {"CNY", "CN¥", 2}, {"GBP", "£", 2}, {"THB", "฿", 2}, {"SGD", "S$", 2}, {"AUD", "A$", 2},
    {"INR", "₹", 2},   {"LAK", "₭", 0}, {"KHR", "៛", 0},
};

} // namespace

CurrencyText::Currency CurrencyText::of(const QString &isoCode)
{
    // Trimming and upper-casing let " vnd " find the VND entry.
    const QString code = isoCode.trimmed().toUpper();
    for (const CurrencyEntry &entry : kCurrencies) {
        if (code == QLatin1String(entry.code))
            return {QString::fromUtf8(entry.symbol), entry.minorUnits};
    }
    return {code, 2};
}

QString CurrencyText::format(double amount, const QString &isoCode, const QLocale &locale)
{
    // NaN and infinity are written as zero money.
    if (!std::isfinite(amount))
        amount = 0;
    const Currency currency = of(isoCode);
    return locale.toCurrencyString(amount, currency.symbol, currency.minorUnits);
}

} // namespace zara::orders
