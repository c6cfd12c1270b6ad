/*
 * Turns a store's bookings into the appointments of one room on one day, draws them in a day
 * calendar and answers taps on it. The constructor filters the bookings once through
 * roomAppointments and keeps the result in m_appointments, while a copy feeds the calendar through
 * a data source. The calendar's paint and tap callbacks speak in list indexes, so both lists must
 * keep the same order. A tap leads either to the booking form or to the list of bookings at that
 * time, and both pages are pushed on the navigator with the room, store and day of this calendar.
 */
#include "spa/screens/booking_spa_calendar.h"

#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/list_booking_spa.h"
#include "spa/screens/spa_style.h"
#include "spa/screens/spa_texts.h"
#include "ui/calendar/scheduling_calendar.h"
#include "ui/dates/wall_clock.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::spa {

namespace {

// Joins a day and an "HH:mm" text into a local date and time. A text of another shape, such as
// "09:30:00", does not read and gives nullopt, so the caller can drop the booking instead of
// placing it at a wrong hour.
std::optional<QDateTime> bookingMoment(const QDate &day, const QString &time)
{
    const QTime at = QTime::fromString(time, QStringLiteral("HH:mm"));
    if (!day.isValid() || !at.isValid())
        return std::nullopt;
    return QDateTime(day, at);
}

// Serves the prepared appointments to the calendar by position. The accessors do not check the
// index, so it must lie between 0 and count() - 1.
class RoomDataSource final : public CalendarDataSource
{
public:
    explicit RoomDataSource(QList<SpaAppointment> items)
        : m_items(std::move(items))
    {
    }
    int count() const override { return int(m_items.size()); }
    QDateTime startTime(int i) const override { return m_items[i].start; }
    QDateTime endTime(int i) const override { return m_items[i].end; }
    QString subject(int i) const override { return m_items[i].subject; }
    QColor color(int i) const override { return m_items[i].color; }

private:
    QList<SpaAppointment> m_items;
};

} // namespace

// Filters by store, then room, then day, and makes one appointment for each bed of a booking that
// passes. A booking of beds 3 and 7 from 10:00 to 11:00 gives two entries with the same times,
// customer and booking code but different bed ids.
QList<SpaAppointment> roomAppointments(const QList<BookingData> &bookings,
                                       const QList<qint64> &storeIds, qint64 roomId,
                                       const QDate &day, const QDateTime &now)
{
    QList<SpaAppointment> out;
    for (const BookingData &booking : bookings) {
        if (!booking.store || !storeIds.contains(booking.store->idStore))
            continue;
        if (!booking.hall || booking.hall->id != roomId)
            continue;
        // A date that does not read is invalid and so differs from a valid day. Should day be
        // invalid as well, the two compare equal here and bookingMoment rejects the booking
        // further down.
        const QDate date = QDate::fromString(booking.bookingDate, QStringLiteral("yyyy-MM-dd"));
        if (date != day)
            continue;
        const auto start = bookingMoment(date, booking.bookingHour);
        const auto end = bookingMoment(date, booking.bookingEndHour);
        if (!start || !end)
            continue;
        for (const TableInfo &bed : booking.table) {
            SpaAppointment appointment;
            appointment.start = *start;
            appointment.end = *end;
            appointment.bedId = bed.id;
            appointment.bedName = bed.name;
            appointment.subject = booking.customerName;
            appointment.notes = booking.bookingCode + QLatin1Char('_') + QString::number(bed.id);
            // The end must lie strictly before now to count as ended: with an end at 11:00, the
            // colour changes for a now after 11:00:00 and not at that very moment. The colour is
            // fixed here and does not follow the clock later.
            appointment.color =
                QColor::fromRgba(*end < now ? SpaStyle::appointmentEnded : SpaStyle::appointment);
            out.append(std::move(appointment));
        }
    }
    // The stable sort keeps appointments of the same bed in the order in which their bookings
    // came.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto &a, const auto &b) { return a.bedId < b.bedId; });
    return out;
}

// Sets up the calendar for the single day, then its data, painter and tap handler. The
// appointments are worked out here and nowhere else in the class, so new bookings need a new
// widget.
BookingSpaCalendar::BookingSpaCalendar(SpaScreensDeps deps, RoomCalendarInput input,
                                       QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_input(std::move(input))
{
    const RelativeUnit &sy = m_deps.sy;
    SchedulingCalendarSettings settings;
    settings.headerHeight = 0;
    settings.dayHeaderHeight = 0;
    settings.showDatePickerButton = false;
    settings.timeIntervalHeight = sy(SpaStyle::slotHeight);
    settings.startHour = m_input.openHour;
    // With a close at 21 the calendar's end hour is 22. The hour after the close is thus on show,
    // but tapSlot refuses a start in it.
    settings.endHour = m_input.closeHour + 1;
    settings.timeFormat = QStringLiteral("HH:mm");
    settings.timeTextColor = QColor::fromRgba(SpaStyle::black);
    settings.timeTextSize = sy(SpaStyle::slotLabelFont);
    settings.nonWorkingDays = {};
    m_calendar = new SchedulingCalendar(settings, this);
    m_calendar->setView(CalendarView::day);
    // Both limits lie on the same day, which keeps the calendar from moving to a day whose
    // bookings it was not given.
    m_calendar->setMinMaxDates(m_input.day.startOfDay(), m_input.day.endOfDay());
    m_calendar->setDisplayDate(m_input.day.startOfDay());

    QList<SpaAppointment> appointments =
        roomAppointments(m_input.bookings, {m_input.storeId}, m_input.room.id, m_input.day,
                         WallClock::global().now());
    // The copy must be taken before the move on the next line empties the local list. Painter and
    // tap handler look up the calendar's indexes in this copy.
    m_appointments = appointments;
    m_calendar->setDataSource(std::make_shared<RoomDataSource>(std::move(appointments)));
    m_calendar->setAppointmentPainter([this](QPainter &painter, const QRectF &rect,
                                             const QList<int> &indexes) {
        // Only the first index is drawn. An empty list or an index past the end draws nothing.
        if (indexes.isEmpty() || indexes.first() >= m_appointments.size())
            return;
        const SpaAppointment &appointment = m_appointments[indexes.first()];
        // The booking behind the appointment, by the code before the first "_".
        const QString code = appointment.notes.section(QLatin1Char('_'), 0, 0);
        const auto booking =
            std::find_if(m_input.bookings.begin(), m_input.bookings.end(),
                         [&](const BookingData &b) { return b.bookingCode == code; });
        // An appointment whose booking is not found, or has a log id of 0, is left unpainted,
        // though it stays in the data source.
        if (booking == m_input.bookings.end() || booking->idBookingLog == 0)
            return;
        const RelativeUnit &sy = m_deps.sy;
        // One unit is taken off the right side, which leaves a gap to whatever is drawn next to
        // the box.
        const QRectF box = rect.adjusted(0, 0, -1, 0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(appointment.color);
        painter.drawRoundedRect(box, sy(SpaStyle::appointmentRadius),
                                sy(SpaStyle::appointmentRadius));
        // The bottom gets no padding, so a short appointment keeps that height for its two lines
        // of text.
        const QRectF inside =
            box.adjusted(sy(SpaStyle::appointmentPadding), sy(SpaStyle::appointmentPadding),
                         -sy(SpaStyle::appointmentPadding), 0);
        const QString first = appointment.bedName + QStringLiteral(" - ") +
                              appointment.start.toString(QStringLiteral("HH:mm")) +
                              QStringLiteral(" - ") +
                              appointment.end.toString(QStringLiteral("HH:mm"));
        painter.setPen(Qt::white);
        QFont small = AppFonts::inter(sy(SpaStyle::smallFont), 500);
        painter.setFont(small);
        const QFontMetricsF smallMetrics(small);
        painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), smallMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         smallMetrics.elidedText(first, Qt::ElideRight, inside.width()));
        QFont name = AppFonts::inter(sy(SpaStyle::textFont), 700);
        painter.setFont(name);
        const QFontMetricsF nameMetrics(name);
        // The name starts one small-font line and a scaled gap of 2 below the top padding. Both
        // lines are cut with an ellipsis at the box's inner width.
        painter.drawText(
            QRectF(inside.left(), inside.top() + smallMetrics.height() + sy(2), inside.width(),
                   nameMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            nameMetrics.elidedText(appointment.subject, Qt::ElideRight, inside.width()));
        painter.restore();
    });
    m_calendar->setTapHandler(
        [this](const CalendarTapDetails &details) { tapSlot(details.date, details.appointments); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_calendar);
}

void BookingSpaCalendar::tapSlot(const QDateTime &slot, const QList<int> &appointments)
{
    // A tap that carries appointments ends here even if its index is out of range, so it cannot
    // fall through and open the form on an occupied slot.
    if (!appointments.isEmpty()) {
        if (appointments.first() < m_appointments.size())
            openSlotList(m_appointments[appointments.first()]);
        return;
    }
    if (!slot.isValid())
        return;
    // A slot counts from its minute: it must lie after the present minute, and leave the 45
    // minutes a booking needs before the close.
    QDateTime now = WallClock::global().now();
    // Seconds are dropped on both sides before comparing. At 10:15:40 the present counts as 10:15,
    // so a slot at 10:15 is refused and one at 10:30 is ahead.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    const QDateTime at(slot.date(), QTime(slot.time().hour(), slot.time().minute()));
    // Counted in minutes from midnight: a close at 21 gives 21 * 60 - 45 = 1215, so 20:15 is the
    // last start accepted.
    const int latestStart = m_input.closeHour * 60 - 45;
    const bool ahead = at > now;
    const bool fits = at.time().hour() * 60 + at.time().minute() <= latestStart;
    if (!ahead || !fits) {
        MyToast::show(spaText(SpaText::invalidTime, m_deps.vietnamese), MyToastType::fail);
        return;
    }
    openForm(at);
}

// Opens the form for a new booking. No booking is put in the input, which is what makes the form
// create one instead of editing.
void BookingSpaCalendar::openForm(const QDateTime &slot)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    EditSpaInput input;
    input.closeHour = QString::number(m_input.closeHour);
    // The form reloads this date range after a save, so it names the day this calendar shows.
    input.fromDate = input.toDate = m_input.day.toString(QStringLiteral("yyyy-MM-dd"));
    // The form reads the day from the first ten characters of this text, so the date must stay in
    // front and in this format.
    input.slotStart = slot.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    input.slotTime = slot.toString(QStringLiteral("HH:mm"));
    input.storeId = m_input.storeId;
    input.room = m_input.room;
    input.services = m_input.services;
    auto pushing = navigator->push(new PageRoute(new EditSpaScreen(m_deps, std::move(input))));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

// Opens the bookings that share the tapped appointment's start time. The list receives the time,
// room and store rather than the appointment itself, so it is not tied to the tapped bed.
void BookingSpaCalendar::openSlotList(const SpaAppointment &appointment)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    SlotListInput input;
    input.room = m_input.room;
    input.roomId = m_input.room.id;
    input.storeId = m_input.storeId;
    input.fromDate = input.toDate = m_input.day.toString(QStringLiteral("yyyy-MM-dd"));
    input.startTime = appointment.start.toString(QStringLiteral("HH:mm"));
    input.closeHour = QString::number(m_input.closeHour);
    input.services = m_input.services;
    auto pushing = navigator->push(new PageRoute(new ListBookingSpa(m_deps, std::move(input))));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

} // namespace zara::spa
