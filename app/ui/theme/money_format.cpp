/*
 * Converts money between doubles and text, with Vietnamese grouping for output and plain C-locale
 * number syntax for input.
 */
#include "ui/theme/money_format.h"

#include <QLocale>
#include <cmath>

namespace zara {

QString formatMoney(double amount)
{
    static const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
    // NaN and infinities have no whole number to round to.
    if (!std::isfinite(amount))
        return QString();
    return vietnamese.toString(qint64(std::llround(amount)));
}

std::optional<double> readMoney(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace zara
