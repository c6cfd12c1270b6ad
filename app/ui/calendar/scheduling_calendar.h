#pragma once

#include "ui/calendar/calendar_data_source.h"
#include "ui/calendar/calendar_style.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class QPainter;

namespace zara {

enum class CalendarView { schedule, month, week, day };

// The settings of a SchedulingCalendar. Formats are ICU patterns; sizes are logical pixels
// (callers pass them through their relative units).
struct SchedulingCalendarSettings
{
    double headerHeight = 56;
    QString headerDateFormat = QStringLiteral("MMMM yyyy");
    bool showDatePickerButton = true;
    QColor todayHighlightColor = QColor(CalendarStyle::todayHighlight);
    // Week and day views: one-hour slots of this height from startHour to endHour (the whole day
    // unless narrowed; endHour 24 is midnight), under a day header of dayHeaderHeight (0: none).
    double timeIntervalHeight = 40;
    int startHour = 0;
    int endHour = 24;
    double dayHeaderHeight = 56;
    // The time labels' colour and text size; invalid and 0 keep the kit's muted small text.
    QColor timeTextColor;
    double timeTextSize = 0;
    QString timeFormat = QStringLiteral("h a");
    QString dateFormat = QStringLiteral("d");
    QString dayFormat = QStringLiteral("EE");
    QList<Qt::DayOfWeek> nonWorkingDays = {Qt::Saturday, Qt::Sunday};
    // Schedule view.
    QString scheduleMonthHeaderFormat = QStringLiteral("MMMM, yyyy");
    QString scheduleWeekHeaderFormat = QStringLiteral("dd MMM");
    QString scheduleDayFormat = QStringLiteral("EEEE");
    QString appointmentTimeFormat = QStringLiteral("HH:mm");
};

// What a tap on the calendar hit: the slot's date (the hour slot's start in the week and day
// views, the day at 00:00 in the month and schedule views) and the indexes of the appointments
// at that place, in the order the calendar shows them.
struct CalendarTapDetails
{
    QDateTime date;
    QList<int> appointments;

    friend bool operator==(const CalendarTapDetails &, const CalendarTapDetails &) = default;
};

// The kit's scheduling calendar: a schedule agenda, a six-week month grid whose days carry a
// marker per appointment, and week and day grids of hour slots where overlapping appointments
// share the width in equal columns. Weeks start on Sunday; navigation stays between the minimum
// and maximum dates. Appointment cells are drawn by the given painter; taps are reported with
// the slot's date and its appointments.
class SchedulingCalendar final : public QWidget
{
public:
    // Draws the cell of appointments (indexes into the source) inside rect.
    using AppointmentPainter =
        std::function<void(QPainter &painter, const QRectF &rect, const QList<int> &indexes)>;
    using TapHandler = std::function<void(const CalendarTapDetails &details)>;

    explicit SchedulingCalendar(SchedulingCalendarSettings settings = {},
                                QWidget *parent = nullptr);
    ~SchedulingCalendar() override;

    void setDataSource(std::shared_ptr<const CalendarDataSource> source);
    std::shared_ptr<const CalendarDataSource> dataSource() const { return m_source; }
    void setAppointmentPainter(AppointmentPainter painter);
    void setTapHandler(TapHandler handler) { m_onTap = std::move(handler); }
    void setCalendarLocale(const QLocale &locale);

    CalendarView view() const { return m_view; }
    void setView(CalendarView view);

    // The date shown; the week and day views scroll to its time, the schedule to its day. It is
    // kept between the minimum and maximum dates.
    QDateTime displayDate() const { return m_displayDate; }
    void setDisplayDate(const QDateTime &date);

    // Invalid dates leave that side open.
    void setMinMaxDates(const QDateTime &minDate, const QDateTime &maxDate);
    QDateTime minDate() const { return m_minDate; }
    QDateTime maxDate() const { return m_maxDate; }

    // The days the current view shows (the schedule: every day between the bounds that it
    // lists).
    QList<QDate> visibleDates() const;
    bool canGoBackward() const;
    bool canGoForward() const;
    void backward();
    void forward();

    // What a tap at pos of body() hits; no date when it hits nothing.
    CalendarTapDetails hitTest(const QPointF &pos) const;
    // The part below the header that draws the view and takes the taps.
    QWidget *body() const;
    // The header's title (the displayed month, in the header format).
    QString headerText() const;
    // The vertical scroll of the week, day and schedule views, in pixels.
    double scrollOffset() const { return m_scroll; }

    const SchedulingCalendarSettings &settings() const { return m_settings; }

private:
    class Body;
    friend class Body;
    struct Placed
    {
        int index = 0;
        QRectF rect; // content coordinates (before the scroll)
    };
    struct AgendaRow
    {
        enum Kind { month, week, day } kind = day;
        QDate date;
        double top = 0;
        double height = 0;
        QList<int> appointments;
    };

    void rebuildIndex();
    void relayout();
    void refreshHeader();
    void setScroll(double offset);
    double contentHeight() const;
    void scrollToDisplayDate();
    void pickDate();
    QDate periodStart(const QDate &date) const;
    QDate stepped(const QDate &date, int direction) const;
    bool periodInBounds(const QDate &start) const;
    QString format(const QDateTime &value, const QString &icuPattern) const;
    QList<int> appointmentsOn(const QDate &date) const;

    // Geometry of the views, in body coordinates.
    QRectF timeGridArea() const;
    // The hours the week and day views span: startHour, and at least one hour after it.
    int firstHour() const;
    int lastHour() const;
    double dayColumnWidth() const;
    QRectF monthCell(int row, int column) const;

    void paintBody(QPainter &painter);
    void paintTimeGrid(QPainter &painter);
    void paintMonth(QPainter &painter);
    void paintSchedule(QPainter &painter);
    void paintAppointment(QPainter &painter, const QRectF &rect, const QList<int> &indexes);
    void tapAt(const QPointF &pos);
    void wheelBy(double pixels);

    SchedulingCalendarSettings m_settings;
    std::shared_ptr<const CalendarDataSource> m_source;
    AppointmentPainter m_painter;
    TapHandler m_onTap;
    QLocale m_locale;
    CalendarView m_view = CalendarView::schedule;
    QDateTime m_displayDate;
    QDateTime m_minDate;
    QDateTime m_maxDate;
    double m_scroll = 0;
    bool m_followDisplayDate = true;

    // Appointments by the days they touch, each day's in start order.
    QHash<QDate, QList<int>> m_byDay;
    QList<qint64> m_startMs;
    QList<qint64> m_endMs;
    // The current view's laid-out cells.
    QList<Placed> m_placed;
    QList<AgendaRow> m_agenda;

    QWidget *m_header;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_title;
    QList<QToolButton *> m_viewButtons;
    Body *m_body;
};

} // namespace zara
