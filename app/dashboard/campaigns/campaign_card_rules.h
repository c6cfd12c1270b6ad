#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace zara::dashboard {

// The calendar date of an ISO 8601 date or date-time: a year of four to six digits with an
// optional sign, two-digit month and day, dashes optional; optionally a time after "T" or a
// space; optionally "Z" or a numeric offset. With a zone the date is the instant's UTC date,
// without one the date as written. None for any other text.
std::optional<QDate> isoCalendarDate(const QString &text);

// The end-date warning: the end is no more than seven whole days after today (past ends too).
// An empty text, or one that is not ISO 8601, never warns.
bool is7DaysBeforeEnd(const QString &endDate, QDate today = QDate::currentDate());

// The campaign-wide denominator: the total text as a decimal integer, 0 when it is not one.
int campaignTotalOf(const QString &total);

// A bucket's share of the denominator as a whole percentage, halves upward ("13" for 1 of 8);
// "0.00" when the denominator is 0 (nothing is divided by zero).
QString bucketPercentage(int bucketTotal, int denominator);

// The text after a bucket's count chip: " name (p%)"; the personal success row has no space
// before the parenthesis.
QString bucketRowText(const QString &name, const QString &percentage, bool tight = false);

} // namespace zara::dashboard
