/*
 * Turns a campaign's raw texts and counts into what its card shows: whether the end date is near,
 * and the text of each bucket row. The functions share no state. Unreadable text comes back as
 * nullopt, false or 0 instead of an error. The warning builds on isoCalendarDate, and the number
 * from campaignTotalOf can serve as the denominator of bucketPercentage, whose text then goes into
 * bucketRowText.
 */
#include "dashboard/campaigns/campaign_card_rules.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace zara::dashboard {

std::optional<QDate> isoCalendarDate(const QString &text)
{
    // Date: [+-]YYYY[YY]-MM-DD or [+-]YYYY[YY]MMDD; time: HH[:MM[:SS[.fff]]]; zone: Z or ±HH[:MM].
    static const QRegularExpression iso(
        QStringLiteral("^([+-]?\\d{4,6})(?:-(\\d{2})-(\\d{2})|(\\d{2})(\\d{2}))"
                       "(?:[T ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,]\\d+)?)?)?"
                       "(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const auto match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    // Groups 2 and 3 hold the dashed month and day, groups 4 and 5 the undashed ones, so one pair
    // is empty. Without dashes the year gives digits back until four are left for the rest:
    // "20240501" reads as 2024, 05, 01.
    const int month = (match.captured(2).isEmpty() ? match.captured(4) : match.captured(2)).toInt();
    const int day = (match.captured(3).isEmpty() ? match.captured(5) : match.captured(3)).toInt();
    const QDate date(year, month, day);
    // The pattern checks digit counts only, so a date such as 30 February is turned away here.
    if (!date.isValid())
        return std::nullopt;
    const QString zone = match.captured(9);
    if (zone.isEmpty())
        return date;
    const int hour = match.captured(6).toInt();
    const int minute = match.captured(7).toInt();
    const int second = match.captured(8).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int offsetHours = digits.left(2).toInt();
        const int offsetMinutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
    }
    // The zone can move the date: 02:00 on 2024-05-01 at +07:00 has an offset of 25200 seconds and
    // is 19:00 UTC on 2024-04-30.
    const QDateTime instant(date, QTime(hour, minute, second), QTimeZone(offsetSeconds));
    return instant.toUTC().date();
}

bool is7DaysBeforeEnd(const QString &endDate, QDate today)
{
    if (endDate.isEmpty())
        return false;
    const auto end = isoCalendarDate(endDate);
    if (!end)
        return false;
    // From 1 May, an end on 8 May is 7 days off and warns, while one on 9 May is 8 days off and
    // does not.
    return today.daysTo(*end) <= 7;
}

int campaignTotalOf(const QString &total)
{
    bool ok = false;
    const int value = total.toInt(&ok, 10);
    return ok ? value : 0;
}

QString bucketPercentage(int bucketTotal, int denominator)
{
    if (denominator == 0)
        return QStringLiteral("0.00");
    const double share = double(bucketTotal) / double(denominator) * 100.0;
    // Adding 0.5 before floor rounds halves up: 2 of 3 is 66.67, becomes 67.17 and gives "67".
    return QString::number(static_cast<long long>(std::floor(share + 0.5)));
}

QString bucketRowText(const QString &name, const QString &percentage, bool tight)
{
    return QStringLiteral(" ") + name + (tight ? QStringLiteral("(") : QStringLiteral(" (")) +
           percentage + QStringLiteral("%)");
}

} // namespace zara::dashboard
