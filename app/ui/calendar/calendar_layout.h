#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace zara::calendar_layout {

// A pattern of the ICU form the calendar's settings are written in ("EE", "EEEE", "h a", "d",
// "MMMM, yyyy") as the QLocale format that prints the same: weekday names become "ddd" or
// "dddd", the day period "a" becomes "AP", a lone "y" the full year. Quoted text is kept.
QString toQtFormat(const QString &icuPattern);

// The Sunday on or before date: the first day of its calendar week.
QDate weekStart(const QDate &date);

// The first day of the six-week month grid of date's month: the Sunday on or before the 1st.
QDate monthGridStart(const QDate &date);

// Where an appointment sits among the ones it overlaps: its column and the number of equal
// columns of its group of overlapping appointments.
struct Column
{
    int column = 0;
    int columns = 1;

    friend bool operator==(const Column &, const Column &) = default;
};

// One time span, start inclusive and end exclusive, in any unit.
struct Span
{
    qint64 start = 0;
    qint64 end = 0;
};

// Lays spans out side by side: each group of spans that overlap one another, directly or
// through others, shares the width in equal columns, each span in the first column free at
// its start. Spans are taken in the given order; the result follows it.
QList<Column> columnsOf(const QList<Span> &spans);

} // namespace zara::calendar_layout
