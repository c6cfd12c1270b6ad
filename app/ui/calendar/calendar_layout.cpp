/*
 * Holds the calendar's date and layout arithmetic: translating ICU patterns for QLocale, finding
 * the Sunday that opens a week or month grid, and placing overlapping spans in columns. The
 * functions keep no state between calls, so they can be called in any order.
 */
#include "ui/calendar/calendar_layout.h"

#include <algorithm>
#include <numeric>

namespace zara::calendar_layout {

namespace {

QString translateRun(QChar letter, int length)
{
    switch (letter.unicode()) {
    case 'E':
        return length >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
    case 'a':
        return QStringLiteral("AP");
    case 'y':
        return length == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    default:
        return QString(length, letter);
    }
}

} // namespace

QString toQtFormat(const QString &icuPattern)
{
    QString out;
    int i = 0;
    const int n = int(icuPattern.size());
    while (i < n) {
        const QChar c = icuPattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted literal text, copied with its quotes ('' is one quote in both forms).
            int j = i + 1;
            while (j < n && icuPattern.at(j) != QLatin1Char('\''))
                ++j;
            // The min keeps the copy inside the pattern when the closing quote is missing; the
            // loop then ends.
            out += icuPattern.mid(i, std::min(j, n - 1) - i + 1);
            i = j + 1;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        int j = i;
        while (j < n && icuPattern.at(j) == c)
            ++j;
        out += translateRun(c, j - i);
        i = j;
    }
    return out;
}

QDate weekStart(const QDate &date)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder makes Sunday 0 and sends a Wednesday back
    // 3 days.
    return date.addDays(-(date.dayOfWeek() % 7));
}

QDate monthGridStart(const QDate &date)
{
    return weekStart(QDate(date.year(), date.month(), 1));
}

QList<Column> columnsOf(const QList<Span> &spans)
{
    QList<Column> result(spans.size());
    QList<int> order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&spans](int a, int b) { return spans[a].start < spans[b].start; });
    // Walk in start order; a group ends when the next span starts after every span of it ended.
    QList<int> group;
    // Entry c is the end of the latest span in column c of the open group, so the list's size is
    // the group's column count.
    QList<qint64> columnEnds;
    qint64 groupEnd = 0;
    const auto closeGroup = [&]() {
        for (int index : group)
            result[index].columns = int(columnEnds.size());
        group.clear();
        columnEnds.clear();
    };
    for (int index : order) {
        const Span &span = spans[index];
        // An empty span counts as one unit long, so it still occupies a column.
        const qint64 end = std::max(span.end, span.start + 1);
        if (!group.isEmpty() && span.start >= groupEnd)
            closeGroup();
        int column = 0;
        // Spans 0-10, 5-15 and 10-20 get columns 0, 1 and 0: the third reuses the column that is
        // free at 10, and all three share a count of 2.
        while (column < columnEnds.size() && columnEnds[column] > span.start)
            ++column;
        if (column == columnEnds.size())
            columnEnds << end;
        else
            columnEnds[column] = end;
        result[index].column = column;
        groupEnd = group.isEmpty() ? end : std::max(groupEnd, end);
        group << index;
    }
    // The last group is still open after the loop; with no spans this does nothing.
    closeGroup();
    return result;
}

} // namespace zara::calendar_layout
