#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>

namespace zara::dashboard {

// A date-time as the statistics endpoints read it: "yyyy-MM-dd HH:mm:ss.zzz", local, no zone.
QString statisticsDateTimeText(const QDateTime &time);

// The period of one day: 00:00:00.000 to 23:59:59.000 local time.
std::pair<QDateTime, QDateTime> statisticsDay(QDate day);

// The whole minutes of a talk time "HH:MM:SS": h * 60 + m + s / 60 (truncated); 0 for an empty
// text, "00:00:00", anything but three parts, or a part that is not a decimal integer.
int convertToMinutes(const QString &text);

} // namespace zara::dashboard
