/*
 * Runs a calendar with schedule, month, week and day views: a header for navigation above a body
 * that is painted by hand. setDataSource makes rebuildIndex file the appointments under the days
 * they touch, and relayout turns that index into placed rectangles or agenda rows for the current
 * view. hitTest reads the same layout, so a change of data, view, date or size has to pass through
 * relayout first. Taps travel from Body through tapAt and hitTest to the callback. The views share
 * one scroll offset, which setScroll keeps within the content.
 */
#include "ui/calendar/scheduling_calendar.h"

#include "ui/calendar/calendar_layout.h"
#include "ui/calendar/calendar_style.h"
#include "ui/l10n/kit_texts.h"
#include "ui/theme/app_fonts.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>
#include <algorithm>

namespace zara {

using style = CalendarStyle;
using calendar_layout::columnsOf;
using calendar_layout::monthGridStart;
using calendar_layout::Span;
using calendar_layout::weekStart;

namespace {

constexpr qint64 hourMs = 3600LL * 1000;
// A malformed appointment spanning years touches at most this many days.
constexpr int maximumDaysTouched = 366;

QString viewName(CalendarView view, bool vietnamese)
{
    switch (view) {
    case CalendarView::schedule:
        return KitTexts::text(vietnamese, KitText::calendarSchedule);
    case CalendarView::month:
        return KitTexts::text(vietnamese, KitText::calendarMonth);
    case CalendarView::week:
        return KitTexts::text(vietnamese, KitText::calendarWeek);
    case CalendarView::day:
        return KitTexts::text(vietnamese, KitText::calendarDay);
    }
    return {};
}

// Button i of the header belongs to entry i here; setCalendarLocale and refreshHeader rely on that
// order.
constexpr CalendarView kViews[] = {CalendarView::schedule, CalendarView::month, CalendarView::week,
                                   CalendarView::day};

// Uses the day's real first moment, which is not 00:00 where a clock change skips midnight.
qint64 msOf(const QDate &date)
{
    return date.startOfDay().toMSecsSinceEpoch();
}

} // namespace

// The drawing surface below the header.
class SchedulingCalendar::Body final : public QWidget
{
public:
    explicit Body(SchedulingCalendar *calendar)
        : QWidget(calendar)
        , m_calendar(calendar)
    {
        // Qt no longer erases the background with this set, so paintEvent has to fill the whole
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        m_calendar->paintBody(painter);
    }
    void resizeEvent(QResizeEvent *) override
    {
        // The layout comes first because scrolling reads the agenda rows and the content height.
        m_calendar->relayout();
        // Until the user scrolls, the view keeps the display date in sight.
        if (m_calendar->m_followDisplayDate)
            m_calendar->scrollToDisplayDate();
    }
    void mousePressEvent(QMouseEvent *event) override { m_pressed = event->position(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The distance is the sum of both axes: 5 across and 2 down still counts as a tap, 5 and 3
        // is a drag.
        if ((event->position() - m_pressed).manhattanLength() < 8)
            m_calendar->tapAt(event->position());
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint pixels = event->pixelDelta();
        // Devices that report pixels are followed exactly, others by notches. The sign flips
        // because the offset grows downwards: a notch of -120 scrolls 60 forward.
        const double delta =
            !pixels.isNull() ? -pixels.y() : -event->angleDelta().y() / 120.0 * style::wheelStep;
        m_calendar->wheelBy(delta);
        event->accept();
    }

private:
    SchedulingCalendar *m_calendar;
    QPointF m_pressed;
};

SchedulingCalendar::SchedulingCalendar(SchedulingCalendarSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_displayDate(QDateTime::currentDateTime())
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("SchedulingCalendar.header"));
    m_header->setFixedHeight(int(m_settings.headerHeight));
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(style::headerSide, 0, style::headerSide, 0);
    row->setSpacing(style::headerSpacing);
    m_title = new QToolButton(m_header);
    m_title->setObjectName(QStringLiteral("SchedulingCalendar.title"));
    m_title->setAutoRaise(true);
    m_title->setFont(AppFonts::inter(style::titleText, 600));
    m_title->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_title, &QToolButton::clicked, this, [this] { pickDate(); });
    row->addWidget(m_title);
    row->addStretch(1);
    // The loop appends the buttons in the order of kViews, which the later lookups by index need.
    for (CalendarView view : kViews) {
        auto *button = new QToolButton(m_header);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFont(AppFonts::inter(style::smallText, 500));
        connect(button, &QToolButton::clicked, this, [this, view] { setView(view); });
        m_viewButtons << button;
        row->addWidget(button);
    }
    m_previous = new QToolButton(m_header);
    m_previous->setObjectName(QStringLiteral("SchedulingCalendar.previous"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setAutoRaise(true);
    connect(m_previous, &QToolButton::clicked, this, [this] { backward(); });
    m_next = new QToolButton(m_header);
    m_next->setObjectName(QStringLiteral("SchedulingCalendar.next"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setAutoRaise(true);
    connect(m_next, &QToolButton::clicked, this, [this] { forward(); });
    row->addWidget(m_previous);
    row->addWidget(m_next);

    m_body = new Body(this);
    m_body->setObjectName(QStringLiteral("SchedulingCalendar.body"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_body, 1);
    // Comes last because it writes to the title, the view buttons, the arrows and the body, which
    // all have to exist by now.
    setCalendarLocale(QLocale());
}

SchedulingCalendar::~SchedulingCalendar() = default;

QWidget *SchedulingCalendar::body() const
{
    return m_body;
}

void SchedulingCalendar::setDataSource(std::shared_ptr<const CalendarDataSource> source)
{
    m_source = std::move(source);
    // The index has to be rebuilt before relayout, which reads the day lists and the copied times.
    // Subjects and colours are not copied; the plain cell asks the source for them while painting.
    rebuildIndex();
    relayout();
}

void SchedulingCalendar::setAppointmentPainter(AppointmentPainter painter)
{
    // An empty painter brings back the plain cell of paintAppointment.
    m_painter = std::move(painter);
    m_body->update();
}

void SchedulingCalendar::setCalendarLocale(const QLocale &locale)
{
    m_locale = locale;
    const bool vietnamese = locale.language() == QLocale::Vietnamese;
    for (int i = 0; i < m_viewButtons.size(); ++i)
        m_viewButtons[i]->setText(viewName(kViews[i], vietnamese));
    refreshHeader();
    m_body->update();
}

void SchedulingCalendar::setView(CalendarView view)
{
    m_view = view;
    // The agenda rows of the new view have to exist before scrollToDisplayDate can look for the
    // date in them.
    relayout();
    scrollToDisplayDate();
}

void SchedulingCalendar::setDisplayDate(const QDateTime &date)
{
    // An invalid bound means no limit on that side. The date is brought within the bounds before
    // it is stored, so the layout and the header start from the adjusted value.
    QDateTime shown = date;
    if (m_minDate.isValid() && shown < m_minDate)
        shown = m_minDate;
    if (m_maxDate.isValid() && shown > m_maxDate)
        shown = m_maxDate;
    m_displayDate = shown;
    relayout();
    scrollToDisplayDate();
}

void SchedulingCalendar::setMinMaxDates(const QDateTime &minDate, const QDateTime &maxDate)
{
    m_minDate = minDate;
    m_maxDate = maxDate;
    // Passing the current date through the setter again applies the new bounds and refreshes the
    // layout and the arrows.
    setDisplayDate(m_displayDate);
}

QDate SchedulingCalendar::periodStart(const QDate &date) const
{
    switch (m_view) {
    case CalendarView::schedule:
    case CalendarView::month:
        return QDate(date.year(), date.month(), 1);
    case CalendarView::week:
        return weekStart(date);
    case CalendarView::day:
        return date;
    }
    return date;
}

QDate SchedulingCalendar::stepped(const QDate &date, int direction) const
{
    // Steps are counted from the start of the period, not from the date: a month step from 31
    // January lands on 1 February, and a week step from a Wednesday lands on the next Sunday.
    const QDate start = periodStart(date);
    switch (m_view) {
    case CalendarView::schedule:
    case CalendarView::month:
        return start.addMonths(direction);
    case CalendarView::week:
        return start.addDays(7 * direction);
    case CalendarView::day:
        return start.addDays(direction);
    }
    return start;
}

// Whether the period that starts at start holds a day between the bounds.
bool SchedulingCalendar::periodInBounds(const QDate &start) const
{
    QDate last = start;
    switch (m_view) {
    case CalendarView::schedule:
    case CalendarView::month:
        last = start.addMonths(1).addDays(-1);
        break;
    case CalendarView::week:
        last = start.addDays(6);
        break;
    case CalendarView::day:
        break;
    }
    // One day inside the bounds is enough. With a minimum of 10 May the whole of May can be
    // reached from June, because 31 May is not before the minimum, while April cannot.
    if (m_minDate.isValid() && last < m_minDate.date())
        return false;
    if (m_maxDate.isValid() && start > m_maxDate.date())
        return false;
    return true;
}

bool SchedulingCalendar::canGoBackward() const
{
    return periodInBounds(stepped(m_displayDate.date(), -1));
}

bool SchedulingCalendar::canGoForward() const
{
    return periodInBounds(stepped(m_displayDate.date(), 1));
}

void SchedulingCalendar::backward()
{
    if (!canGoBackward())
        return;
    // The time of day is carried over, so the week and day views scroll to the same hour after the
    // step.
    QDateTime target(stepped(m_displayDate.date(), -1), m_displayDate.time());
    // The last day of the earlier period when its start lies before the minimum.
    if (m_minDate.isValid() && target < m_minDate)
        target = m_minDate;
    setDisplayDate(target);
}

void SchedulingCalendar::forward()
{
    if (!canGoForward())
        return;
    // setDisplayDate pulls the target back if the carried time would take it past the maximum.
    setDisplayDate(QDateTime(stepped(m_displayDate.date(), 1), m_displayDate.time()));
}

QList<QDate> SchedulingCalendar::visibleDates() const
{
    QList<QDate> dates;
    const QDate shown = m_displayDate.date();
    switch (m_view) {
    case CalendarView::month: {
        const QDate first = monthGridStart(shown);
        // Six full weeks are listed whatever the month's length, so the grid includes days of the
        // neighbouring months.
        for (int i = 0; i < 42; ++i)
            dates << first.addDays(i);
        break;
    }
    case CalendarView::week: {
        const QDate first = weekStart(shown);
        for (int i = 0; i < 7; ++i)
            dates << first.addDays(i);
        break;
    }
    case CalendarView::day:
        dates << shown;
        break;
    case CalendarView::schedule:
        // These dates come from the rows that relayout built, so they are current only after it
        // has run, and days without a row are missing.
        for (const AgendaRow &row : m_agenda) {
            if (row.kind == AgendaRow::day)
                dates << row.date;
        }
        break;
    }
    return dates;
}

QString SchedulingCalendar::format(const QDateTime &value, const QString &icuPattern) const
{
    return m_locale.toString(value, calendar_layout::toQtFormat(icuPattern));
}

QString SchedulingCalendar::headerText() const
{
    return m_title->text();
}

void SchedulingCalendar::refreshHeader()
{
    m_title->setText(format(m_displayDate, m_settings.headerDateFormat));
    m_title->setEnabled(m_settings.showDatePickerButton);
    // A click toggles a checkable button by itself. Setting each state from m_view leaves one
    // button checked, also when the current view's button is clicked again.
    for (int i = 0; i < m_viewButtons.size(); ++i)
        m_viewButtons[i]->setChecked(kViews[i] == m_view);
    m_previous->setEnabled(canGoBackward());
    m_next->setEnabled(canGoForward());
}

void SchedulingCalendar::pickDate()
{
    auto *menu = new QMenu(this);
    // popup returns at once, so the menu has to free itself on closing; the picker goes with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto *picker = new QCalendarWidget(menu);
    picker->setFirstDayOfWeek(Qt::Sunday);
    picker->setLocale(m_locale);
    if (m_minDate.isValid())
        picker->setMinimumDate(m_minDate.date());
    if (m_maxDate.isValid())
        picker->setMaximumDate(m_maxDate.date());
    // Set after the limits, since those can move the picker's selection.
    picker->setSelectedDate(m_displayDate.date());
    connect(picker, &QCalendarWidget::clicked, this, [this, menu](const QDate &date) {
        // The picker supplies a day only, so the time of day stays as it was.
        setDisplayDate(QDateTime(date, m_displayDate.time()));
        menu->close();
    });
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(picker);
    menu->addAction(action);
    menu->popup(m_title->mapToGlobal(QPoint(0, m_title->height())));
}

QList<int> SchedulingCalendar::appointmentsOn(const QDate &date) const
{
    // A day without an entry gives an empty list; otherwise the indexes are in order of start
    // time.
    return m_byDay.value(date);
}

void SchedulingCalendar::rebuildIndex()
{
    m_byDay.clear();
    m_startMs.clear();
    m_endMs.clear();
    // Without a source the count is zero and the index is simply left empty.
    const int count = m_source ? m_source->count() : 0;
    m_startMs.reserve(count);
    m_endMs.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDateTime start = m_source->startTime(i);
        QDateTime end = m_source->endTime(i);
        // A missing or reversed end makes the appointment zero long at its start, so the later
        // steps can rely on the end not lying before the start.
        if (!end.isValid() || end < start)
            end = start;
        // One entry is added for each source index, even if its start is invalid, so m_startMs[i]
        // and m_endMs[i] stay matched to appointment i.
        m_startMs << start.toMSecsSinceEpoch();
        m_endMs << end.toMSecsSinceEpoch();
        QDate day = start.date();
        // An end at exactly midnight does not touch the next day.
        QDate last = end.addMSecs(end > start ? -1 : 0).date();
        if (day.daysTo(last) > maximumDaysTouched)
            last = day.addDays(maximumDaysTouched);
        // An appointment is filed under each day it touches: 22:00 to 00:00 gives one day, 22:00
        // to 00:01 gives two. An invalid start is filed under none.
        for (; day.isValid() && day <= last; day = day.addDays(1))
            m_byDay[day] << i;
    }
    for (auto it = m_byDay.begin(); it != m_byDay.end(); ++it) {
        // The agenda cells and the tap lookup use this order; equal starts keep the order of the
        // source.
        std::stable_sort(it->begin(), it->end(),
                         [this](int a, int b) { return m_startMs[a] < m_startMs[b]; });
    }
}

QRectF SchedulingCalendar::timeGridArea() const
{
    // The area is in body coordinates, right of the hour ruler and below the day header; its size
    // stops at zero when the body is too small.
    const double dayHeader = std::max(0.0, m_settings.dayHeaderHeight);
    return QRectF(style::timeRulerWidth, dayHeader,
                  std::max(0.0, m_body->width() - style::timeRulerWidth),
                  std::max(0.0, m_body->height() - dayHeader));
}

int SchedulingCalendar::firstHour() const
{
    // Stopping at 23 leaves room for at least one hour before the end of the day.
    return std::clamp(m_settings.startHour, 0, 23);
}

int SchedulingCalendar::lastHour() const
{
    // The end lies at least one hour after the start, so the grid has height: a start of 8 with an
    // end of 5 shows 8 to 9.
    return std::clamp(m_settings.endHour, firstHour() + 1, 24);
}

double SchedulingCalendar::dayColumnWidth() const
{
    const int days = m_view == CalendarView::week ? 7 : 1;
    return timeGridArea().width() / days;
}

QRectF SchedulingCalendar::monthCell(int row, int column) const
{
    const double width = m_body->width() / 7.0;
    // A body of 700 by 628 gives cells of 100 by 100 once the weekday row of 28 is taken off.
    const double height = std::max(0.0, m_body->height() - style::weekdayRowHeight) / 6.0;
    return QRectF(column * width, style::weekdayRowHeight + row * height, width, height);
}

void SchedulingCalendar::relayout()
{
    // Both lists are emptied whatever the view, so nothing of the previous one can be hit. The
    // month view fills neither, as monthCell computes its cells on demand.
    m_placed.clear();
    m_agenda.clear();
    const double slot = m_settings.timeIntervalHeight;
    if (m_view == CalendarView::week || m_view == CalendarView::day) {
        const QList<QDate> days = visibleDates();
        const QRectF area = timeGridArea();
        const double columnWidth = dayColumnWidth();
        for (int d = 0; d < days.size(); ++d) {
            const QList<int> indexes = appointmentsOn(days[d]);
            const qint64 dayStart = msOf(days[d]);
            const qint64 gridStart = dayStart + firstHour() * hourMs;
            const qint64 gridEnd = dayStart + lastHour() * hourMs;
            QList<int> shown;
            QList<Span> spans;
            // The start is tested along with the end so that a zero-length appointment exactly at
            // the first hour is kept.
            for (int index : indexes) {
                // What lies wholly outside the hours shown is not placed.
                if (m_endMs[index] <= gridStart && m_startMs[index] < gridStart)
                    continue;
                if (m_startMs[index] >= gridEnd)
                    continue;
                // Cut to the hours shown: 7:00 to 9:00 in a grid from 8 is placed as 8:00 to 9:00.
                // An appointment that runs overnight gets a separate piece on each day.
                const qint64 start = std::max(m_startMs[index], gridStart);
                const qint64 end = std::min(m_endMs[index], gridEnd);
                shown << index;
                spans << Span{start, std::max(end, start + 1)};
            }
            // columnsOf answers in the order of its input, so entry k of shown, spans and columns
            // is the same appointment.
            const auto columns = columnsOf(spans);
            for (int k = 0; k < shown.size(); ++k) {
                // The vertical position counts from the first hour shown, without day header or
                // scroll offset: 9:30 in a grid from 8 with 60 per hour lies at 90. The horizontal
                // one already includes the ruler.
                const double top = double(spans[k].start - gridStart) / 3600000.0 * slot;
                const double height =
                    std::max(double(spans[k].end - spans[k].start) / 3600000.0 * slot,
                             style::minimumAppointmentHeight);
                // Each member of an overlapping group gets an equal share: a day column of 120
                // with three columns gives 40 each, less the gap.
                const double width = columnWidth / columns[k].columns;
                const QRectF rect(area.left() + d * columnWidth + columns[k].column * width, top,
                                  width - style::appointmentGap, height - style::appointmentGap);
                m_placed << Placed{shown[k], rect};
            }
        }
    } else if (m_view == CalendarView::schedule) {
        // Every month and week between the bounds (or around the appointments), each day that
        // holds appointments, and today.
        QDate first = m_minDate.isValid() ? m_minDate.date() : QDate();
        QDate last = m_maxDate.isValid() ? m_maxDate.date() : QDate();
        if (!first.isValid() || !last.isValid()) {
            // A missing bound is replaced on its own by the earliest or latest day that holds an
            // appointment, widened to include today.
            QDate earliest = QDate::currentDate();
            QDate latest = earliest;
            for (auto it = m_byDay.cbegin(); it != m_byDay.cend(); ++it) {
                earliest = std::min(earliest, it.key());
                latest = std::max(latest, it.key());
            }
            if (!first.isValid())
                first = earliest;
            if (!last.isValid())
                last = latest;
        }
        const QDate today = QDate::currentDate();
        double top = 0;
        QDate day = first;
        while (day.isValid() && day <= last) {
            // The range may begin in mid-month, so its first day opens with a month heading too.
            if (day == first || day.day() == 1) {
                m_agenda << AgendaRow{AgendaRow::month, day, top, style::agendaMonthHeight, {}};
                top += style::agendaMonthHeight;
            }
            // A month that begins in mid-week gets its own week row after the month heading, so
            // the week across the boundary appears in both months.
            if (day == first || day.dayOfWeek() == Qt::Sunday || day.day() == 1) {
                m_agenda << AgendaRow{AgendaRow::week, day, top, style::agendaWeekHeight, {}};
                top += style::agendaWeekHeight;
            }
            const QList<int> indexes = appointmentsOn(day);
            // Other days are left out, which keeps long empty stretches short; today stays as a
            // landmark.
            if (!indexes.isEmpty() || day == today) {
                const double height =
                    indexes.isEmpty()
                        ? style::agendaEmptyDayHeight
                        : indexes.size() * (style::agendaCellHeight + style::agendaPadding) +
                              style::agendaPadding;
                m_agenda << AgendaRow{AgendaRow::day, day, top, height, indexes};
                top += height;
            }
            day = day.addDays(1);
        }
    }
    // The same offset is passed through setScroll again because the content may have become
    // shorter than the current position.
    setScroll(m_scroll);
    refreshHeader();
    // Needed as well, since setScroll repaints only when the offset changes.
    m_body->update();
}

double SchedulingCalendar::contentHeight() const
{
    switch (m_view) {
    case CalendarView::week:
    case CalendarView::day:
        return (lastHour() - firstHour()) * m_settings.timeIntervalHeight;
    case CalendarView::schedule:
        // Rows are stacked without gaps, so the bottom of the last one is the full height.
        return m_agenda.isEmpty() ? 0 : m_agenda.last().top + m_agenda.last().height;
    case CalendarView::month:
        // The month grid is divided to fit the body, so its scroll limit is zero.
        return 0;
    }
    return 0;
}

void SchedulingCalendar::setScroll(double offset)
{
    double viewport = m_body->height();
    // The day header lies outside the scrolled area, so the visible part is the grid alone.
    if (m_view == CalendarView::week || m_view == CalendarView::day)
        viewport = timeGridArea().height();
    // A content of 1440 in a viewport of 600 scrolls up to 840; content that fits gives 0.
    const double limit = std::max(0.0, contentHeight() - viewport);
    const double clamped = std::clamp(offset, 0.0, limit);
    if (clamped != m_scroll) {
        m_scroll = clamped;
        m_body->update();
    }
}

void SchedulingCalendar::wheelBy(double pixels)
{
    // Once the user has scrolled, a resize keeps the position until scrollToDisplayDate runs
    // again.
    m_followDisplayDate = false;
    setScroll(m_scroll + pixels);
}

void SchedulingCalendar::scrollToDisplayDate()
{
    m_followDisplayDate = true;
    if (m_view == CalendarView::week || m_view == CalendarView::day) {
        const QTime time = m_displayDate.time();
        // With 60 per hour and a grid from 8, 10:30 scrolls to 150. A time before the first hour
        // gives a negative offset, which setScroll raises to 0.
        setScroll((time.hour() + time.minute() / 60.0 - firstHour()) *
                  m_settings.timeIntervalHeight);
    } else if (m_view == CalendarView::schedule) {
        const QDate target = m_displayDate.date();
        double top = 0;
        for (const AgendaRow &row : m_agenda) {
            // Rows are in date order, so the search can stop at the first later one.
            if (row.date > target)
                break;
            // The last matching row wins. A date without a row of its own therefore scrolls to the
            // nearest earlier day or month row.
            if (row.kind == AgendaRow::day || row.kind == AgendaRow::month)
                top = row.top;
        }
        setScroll(top);
    } else {
        setScroll(0);
    }
}

CalendarTapDetails SchedulingCalendar::hitTest(const QPointF &pos) const
{
    // The date stays invalid unless a branch below sets it, and tapAt drops such a result.
    CalendarTapDetails details;
    switch (m_view) {
    case CalendarView::week:
    case CalendarView::day: {
        const QRectF area = timeGridArea();
        const QList<QDate> days = visibleDates();
        const int d = int((pos.x() - area.left()) / dayColumnWidth());
        // The ruler needs its own test, because the conversion to int rounds towards zero and
        // would take a point just left of the grid for day 0.
        if (pos.x() < area.left() || d < 0 || d >= days.size())
            return details;
        // A tap on the day header names the day without an hour or an appointment.
        if (pos.y() < area.top()) {
            details.date = days[d].startOfDay();
            return details;
        }
        // Undoes the header and scroll offsets to reach the coordinates in which relayout placed
        // the rectangles.
        const QPointF content(pos.x(), pos.y() - area.top() + m_scroll);
        // Rounds down to the full hour: 150 at 60 per hour in a grid from 8 gives 10:00. The upper
        // limit keeps the hour at 23 or less, as QTime requires.
        const int hour = std::clamp(firstHour() + int(content.y() / m_settings.timeIntervalHeight),
                                    firstHour(), lastHour() - 1);
        details.date = QDateTime(days[d], QTime(hour, 0));
        // The minimum height can make rectangles overlap, so the search runs backwards and the one
        // placed last wins.
        for (auto it = m_placed.crbegin(); it != m_placed.crend(); ++it) {
            if (it->rect.contains(content)) {
                details.appointments << it->index;
                break;
            }
        }
        return details;
    }
    case CalendarView::month: {
        if (pos.y() < style::weekdayRowHeight)
            return details;
        const QRectF first = monthCell(0, 0);
        // The limits keep a point on the right or bottom edge in the last column or row.
        const int column = std::clamp(int(pos.x() / first.width()), 0, 6);
        const int row = std::clamp(int((pos.y() - first.top()) / first.height()), 0, 5);
        // Cells count from the grid's first Sunday: row 2, column 3 is 17 days later.
        const QDate date = monthGridStart(m_displayDate.date()).addDays(row * 7 + column);
        // Cells outside the bounds return no date, so a tap there does nothing.
        if ((m_minDate.isValid() && date < m_minDate.date()) ||
            (m_maxDate.isValid() && date > m_maxDate.date()))
            return details;
        details.date = date.startOfDay();
        details.appointments = appointmentsOn(date);
        return details;
    }
    case CalendarView::schedule: {
        const double y = pos.y() + m_scroll;
        for (const AgendaRow &row : m_agenda) {
            // Month and week headings are passed over, so tapping one gives no date.
            if (row.kind != AgendaRow::day || y < row.top || y >= row.top + row.height)
                continue;
            details.date = row.date.startOfDay();
            // The date column stands for the whole day and returns all its appointments.
            if (pos.x() < style::agendaDayColumn) {
                details.appointments = row.appointments;
                return details;
            }
            // Each cell is counted with the gap below it: a point 70 under the row's top gives (70
            // - 6) / 58, so the second appointment.
            const int k = int((y - row.top - style::agendaPadding) /
                              (style::agendaCellHeight + style::agendaPadding));
            // An empty today row has no cells, so the tap reports the date alone.
            if (k >= 0 && k < row.appointments.size())
                details.appointments << row.appointments[k];
            return details;
        }
        return details;
    }
    }
    return details;
}

void SchedulingCalendar::tapAt(const QPointF &pos)
{
    const CalendarTapDetails details = hitTest(pos);
    if (details.date.isValid() && m_onTap)
        m_onTap(details);
}

void SchedulingCalendar::paintAppointment(QPainter &painter, const QRectF &rect,
                                          const QList<int> &indexes)
{
    if (m_painter) {
        // The clip and the saved state keep a custom painter inside its rectangle and its settings
        // away from later drawing; intersecting respects a clip that is already set.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        m_painter(painter, rect, indexes);
        painter.restore();
        return;
    }
    // The plain cell: the first appointment's colour and subject.
    const int index = indexes.value(0, -1);
    if (index < 0)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_source->color(index));
    painter.drawRoundedRect(rect, style::appointmentRadius, style::appointmentRadius);
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::inter(style::smallText));
    // The text is shortened to the width less 8, which matches the insets of 4 on each side.
    painter.drawText(rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                     painter.fontMetrics().elidedText(m_source->subject(index), Qt::ElideRight,
                                                      int(rect.width() - 8)));
}

void SchedulingCalendar::paintBody(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter arrives with the background already filled white by Body, so each view draws
    // just its own lines and contents.
    switch (m_view) {
    case CalendarView::week:
    case CalendarView::day:
        paintTimeGrid(painter);
        break;
    case CalendarView::month:
        paintMonth(painter);
        break;
    case CalendarView::schedule:
        paintSchedule(painter);
        break;
    }
}

} // namespace zara
