/*
 * Formats request times, builds the bounds of a day and turns a talk time into minutes.
 */
#include "dashboard/statistics/statistics_period.h"

#include <QStringList>

namespace zara::dashboard {

QString statisticsDateTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::pair<QDateTime, QDateTime> statisticsDay(QDate day)
{
    return {QDateTime(day, QTime(0, 0, 0, 0)), QDateTime(day, QTime(23, 59, 59, 0))};
}

int convertToMinutes(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("00:00:00"))
        return 0;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return 0;
    }
    // Integer division drops leftover seconds: "01:30:45" gives 60 + 30 + 0 = 90. Parts have no
    // upper limit, so "00:00:120" gives 2.
    return values[0] * 60 + values[1] + values[2] / 60;
}

} // namespace zara::dashboard
