// The drawing of the scheduling calendar's three kinds of views.
#include "ui/calendar/calendar_layout.h"
#include "ui/calendar/calendar_style.h"
#include "ui/calendar/scheduling_calendar.h"
#include "ui/theme/app_fonts.h"

#include <QPainter>
#include <algorithm>

namespace zara {

using style = CalendarStyle;

namespace {

QColor rgb(QRgb value)
{
    // Unlike the QColor(QRgb) constructor, which makes every colour opaque, fromRgba keeps the
    // alpha byte, so a translucent style value is painted translucent.
    return QColor::fromRgba(value);
}

// A filled circle behind today's date.
void drawToday(QPainter &painter, const QPointF &centre, const QColor &fill)
{
    // The painter is left with no pen and with this brush, so callers must set a pen again before
    // drawing the date's text, or the text would not show.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, style::todayCircle / 2, style::todayCircle / 2);
}

} // namespace

// Paints the week and day views in three passes: the clipped grid with its appointments, the
// clipped label column, then the day header. The first two follow m_scroll; the header stays put.
// The cells come ready from m_placed, in content coordinates, so that list must match the current
// view before painting.
void SchedulingCalendar::paintTimeGrid(QPainter &painter)
{
    const QRectF area = timeGridArea();
    const QList<QDate> days = visibleDates();
    const double columnWidth = dayColumnWidth();
    const double slot = m_settings.timeIntervalHeight;
    const QDate today = QDate::currentDate();
    const QFont small = AppFonts::inter(style::smallText);
    const QFont large = AppFonts::inter(style::largeText, 500);

    // Non-working days and the days outside the bounds are shaded.
    painter.save();
    // Partly scrolled cells and lines would otherwise spill into the day header and the label
    // column.
    painter.setClipRect(area);
    for (int d = 0; d < days.size(); ++d) {
        const QRectF column(area.left() + d * columnWidth, area.top(), columnWidth, area.height());
        // Bounds are compared by date, so the day that holds a bound is not shaded even if the
        // bound falls at noon. An invalid bound shades nothing on its side.
        const bool outside = (m_minDate.isValid() && days[d] < m_minDate.date()) ||
                             (m_maxDate.isValid() && days[d] > m_maxDate.date());
        if (outside)
            painter.fillRect(column, rgb(style::outOfRangeFill));
        else if (m_settings.nonWorkingDays.contains(Qt::DayOfWeek(days[d].dayOfWeek())))
            painter.fillRect(column, rgb(style::nonWorkingFill));
    }
    // Hour lines.
    painter.setPen(QPen(rgb(style::gridLine), 1));
    const int firstShown = firstHour();
    const int lastShown = lastHour();
    // The end is inclusive so that the last slot gets its closing line: hours 0 to 24 give 25
    // lines. With a first hour of 8, slots of 40 and a scroll of 100, the line for 12 lies 4 * 40
    // - 100 = 60 below the area's top.
    for (int hour = firstShown; hour <= lastShown; ++hour) {
        const double y = area.top() + (hour - firstShown) * slot - m_scroll;
        if (y < area.top() - 1 || y > area.bottom() + 1)
            continue;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // Starting at 1 draws lines between columns only; a single day gets none.
    for (int d = 1; d < days.size(); ++d) {
        const double x = area.left() + d * columnWidth;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // Appointments.
    painter.translate(0, area.top() - m_scroll);
    // After the translation the painter works in content coordinates, where the visible strip
    // starts at m_scroll: a scroll of 100 in an area 400 high shows 100 to 500. Cells outside it
    // are skipped.
    const QRectF visible(area.left(), m_scroll, area.width(), area.height());
    for (const Placed &placed : m_placed) {
        if (placed.rect.intersects(visible))
            paintAppointment(painter, placed.rect, {placed.index});
    }
    painter.restore();

    // Time labels at the left.
    painter.save();
    painter.setClipRect(QRectF(0, area.top(), area.left(), area.height()));
    painter.setFont(m_settings.timeTextSize > 0 ? AppFonts::inter(m_settings.timeTextSize) : small);
    painter.setPen(m_settings.timeTextColor.isValid() ? m_settings.timeTextColor
                                                      : rgb(style::mutedText));
    // A view narrowed to later hours also names its first row, just under its top line.
    for (int hour = firstShown > 0 ? firstShown : firstShown + 1; hour < lastShown; ++hour) {
        const double y = area.top() + (hour - firstShown) * slot - m_scroll;
        // A label reaches above and below its hour line, so it can still be partly visible when
        // the line is not. One slot of slack keeps it, and the clip cuts the rest.
        if (y < area.top() - slot || y > area.bottom() + slot)
            continue;
        // The date only completes the QDateTime to be formatted, with today as the fallback for an
        // empty list. The loop stops before lastShown, which also keeps hour 24, an invalid QTime,
        // out of here.
        const QString label =
            format(QDateTime(days.value(0, today), QTime(hour, 0)), m_settings.timeFormat);
        // Labels are 16 high and centred on their line by the offset of 8. The first row's line
        // sits at the area's top when unscrolled, where centring would lose the upper half to the
        // clip, so that label goes 2 below it.
        const double top = hour == firstShown ? y + 2 : y - 8;
        painter.drawText(QRectF(0, top, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         label);
    }
    // Dropping the clip is what lets the header, which lies above the area, be painted next.
    painter.restore();

    // Day header: weekday above the date; today's date on the highlight.
    if (area.top() <= 0)
        return;
    painter.fillRect(QRectF(0, 0, body()->width(), area.top()), rgb(style::headerFill));
    for (int d = 0; d < days.size(); ++d) {
        const double left = area.left() + d * columnWidth;
        const QDateTime at = days[d].startOfDay();
        painter.setFont(small);
        painter.setPen(
            rgb(days[d] == today ? m_settings.todayHighlightColor.rgba() : style::mutedText));
        painter.drawText(QRectF(left, 2, columnWidth, 18), Qt::AlignCenter,
                         format(at, m_settings.dayFormat));
        // These offsets are fixed: the weekday takes 2 to 20 and the date 22 to 50, which fits the
        // default dayHeaderHeight of 56.
        const QPointF centre(left + columnWidth / 2, 36);
        if (days[d] == today)
            drawToday(painter, centre, m_settings.todayHighlightColor);
        painter.setFont(large);
        painter.setPen(days[d] == today ? Qt::white : rgb(style::text));
        painter.drawText(QRectF(centre.x() - 20, centre.y() - 14, 40, 28), Qt::AlignCenter,
                         format(at, m_settings.dateFormat));
    }
    painter.setPen(QPen(rgb(style::gridLine), 1));
    painter.drawLine(QPointF(0, area.top()), QPointF(body()->width(), area.top()));
}

// Paints 42 days from monthGridStart, row by row: row 2, column 3 is 2 * 7 + 3 = 17 days after the
// first. This view ignores m_scroll and m_placed and reads its appointments straight from m_byDay.
void SchedulingCalendar::paintMonth(QPainter &painter)
{
    const QDate shown = m_displayDate.date();
    const QDate first = calendar_layout::monthGridStart(shown);
    const QDate today = QDate::currentDate();
    const QFont small = AppFonts::inter(style::smallText);
    const QFont bodyFont = AppFonts::inter(style::bodyText);

    // Weekday names.
    painter.setFont(small);
    painter.setPen(rgb(style::mutedText));
    for (int c = 0; c < 7; ++c) {
        const QRectF cell = monthCell(0, c);
        painter.drawText(QRectF(cell.left(), 0, cell.width(), style::weekdayRowHeight),
                         Qt::AlignCenter,
                         format(first.addDays(c).startOfDay(), m_settings.dayFormat));
    }
    painter.setPen(QPen(rgb(style::gridLine), 1));
    // Row 6 lies past the last week; its top is used only for the closing line.
    for (int r = 0; r <= 6; ++r) {
        const double y = monthCell(r, 0).top();
        painter.drawLine(QPointF(0, y), QPointF(body()->width(), y));
    }

    painter.setFont(bodyFont);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QDate date = first.addDays(r * 7 + c);
            const QRectF cell = monthCell(r, c);
            const bool outside = (m_minDate.isValid() && date < m_minDate.date()) ||
                                 (m_maxDate.isValid() && date > m_maxDate.date());
            // The fill starts one pixel lower to keep the grid line, already drawn along the
            // cell's top, visible.
            if (outside)
                painter.fillRect(cell.adjusted(0, 1, 0, 0), rgb(style::outOfRangeFill));
            const QPointF centre(cell.center().x(), cell.top() + 4 + style::todayCircle / 2);
            if (date == today)
                drawToday(painter, centre, m_settings.todayHighlightColor);
            // Today is tested first because its number sits on the highlight circle, even when the
            // day is outside the bounds or in another month.
            QColor ink = rgb(style::text);
            if (date == today)
                ink = Qt::white;
            else if (date.month() != shown.month() || outside)
                ink = rgb(style::otherMonthText);
            painter.setPen(ink);
            painter.drawText(QRectF(centre.x() - 20, centre.y() - 14, 40, 28), Qt::AlignCenter,
                             format(date.startOfDay(), m_settings.dateFormat));
            // One marker per appointment, in its colour, up to a few.
            const auto found = m_byDay.constFind(date);
            // Skips only the markers, as the day's number is already drawn. constFind looks the
            // day up without adding an entry to the hash.
            if (found == m_byDay.cend() || found->isEmpty() || !m_source)
                continue;
            const int markers = std::min<int>(int(found->size()), style::maximumMarkers);
            // There is one gap fewer than markers: three take three sizes and two gaps. Half of
            // this width left of the cell's centre is where the row starts.
            const double width = markers * style::markerSize + (markers - 1) * style::markerGap;
            double x = cell.center().x() - width / 2;
            const double y = centre.y() + style::todayCircle / 2 + 4;
            painter.setPen(Qt::NoPen);
            for (int k = 0; k < markers; ++k) {
                // Each day's indexes are in start order, so when there are more than
                // maximumMarkers the earliest appointments get the markers.
                painter.setBrush(m_source->color(found->at(k)));
                painter.drawEllipse(QRectF(x, y, style::markerSize, style::markerSize));
                x += style::markerSize + style::markerGap;
            }
        }
    }
}

// Paints the agenda from m_agenda, whose rows must be ordered from top to bottom: the binary
// search for the first row and the early exit both rely on it.
void SchedulingCalendar::paintSchedule(QPainter &painter)
{
    const double width = body()->width();
    const double height = body()->height();
    const QDate today = QDate::currentDate();
    const QFont small = AppFonts::inter(style::smallText);
    const QFont bodyFont = AppFonts::inter(style::bodyText, 500);
    const QFont large = AppFonts::inter(style::largeText, 600);
    // The first row that reaches into view.
    auto row =
        std::lower_bound(m_agenda.cbegin(), m_agenda.cend(), m_scroll,
                         [](const AgendaRow &r, double top) { return r.top + r.height <= top; });
    // A row ending exactly at the scroll offset counts as passed: with rows at 0 to 40 and 40 to
    // 100 and a scroll of 40, painting starts at the second.
    for (; row != m_agenda.cend(); ++row) {
        const double top = row->top - m_scroll;
        if (top > height)
            break;
        const QDateTime at = row->date.startOfDay();
        switch (row->kind) {
        case AgendaRow::month:
            painter.fillRect(QRectF(0, top, width, row->height), rgb(style::nonWorkingFill));
            painter.setFont(large);
            painter.setPen(rgb(style::text));
            painter.drawText(QRectF(16, top, width - 32, row->height),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             format(at, m_settings.scheduleMonthHeaderFormat));
            break;
        case AgendaRow::week: {
            // The end is counted from the start of the week, not from row->date, so it stays the
            // week's last day even if the row's date falls midweek.
            QDate end = calendar_layout::weekStart(row->date).addDays(6);
            painter.setFont(small);
            painter.setPen(rgb(style::mutedText));
            painter.drawText(QRectF(style::agendaDayColumn, top, width, row->height),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             format(at, m_settings.scheduleWeekHeaderFormat) +
                                 QStringLiteral(" - ") +
                                 format(end.startOfDay(), m_settings.scheduleWeekHeaderFormat));
            break;
        }
        case AgendaRow::day: {
            const bool isToday = row->date == today;
            painter.setFont(small);
            painter.setPen(isToday ? m_settings.todayHighlightColor : rgb(style::mutedText));
            painter.drawText(QRectF(0, top + style::agendaPadding, style::agendaDayColumn, 16),
                             Qt::AlignCenter, format(at, m_settings.scheduleDayFormat));
            const QPointF centre(style::agendaDayColumn / 2,
                                 top + style::agendaPadding + 18 + style::todayCircle / 2);
            if (isToday)
                drawToday(painter, centre, m_settings.todayHighlightColor);
            painter.setFont(bodyFont);
            painter.setPen(isToday ? Qt::white : rgb(style::text));
            painter.drawText(QRectF(centre.x() - 20, centre.y() - 14, 40, 28), Qt::AlignCenter,
                             format(at, m_settings.dateFormat));
            // n appointments take n * (agendaCellHeight + agendaPadding) below the top padding.
            // The row heights in m_agenda must allow for the same sum, or cells would run into the
            // next row.
            double y = top + style::agendaPadding;
            for (int index : row->appointments) {
                const QRectF cell(style::agendaDayColumn, y, width - style::agendaDayColumn - 8,
                                  style::agendaCellHeight);
                // A day with many appointments can be taller than the view, so each cell is tested
                // on its own; y still advances past the skipped ones.
                if (cell.bottom() >= 0 && cell.top() <= height)
                    paintAppointment(painter, cell, {index});
                y += style::agendaCellHeight + style::agendaPadding;
            }
            break;
        }
        }
    }
}

} // namespace zara
