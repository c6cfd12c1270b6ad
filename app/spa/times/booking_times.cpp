/*
 * Computes the start and end times that a booking form can offer, working in minutes since
 * midnight. Texts are split and read as integers, the close is range-checked, and stepsBetween
 * lays a 15-minute grid from the first allowed time to the last. Starts end 45 minutes before the
 * close, and ends begin 45 minutes after the start. Parsing faults travel as exceptions; the two
 * option builders catch them, log them and return an empty list.
 */
#include "spa/times/booking_times.h"

#include "spa/spa_log.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

namespace zara::spa {

namespace {

constexpr int bookingStepMinutes = 15;
constexpr int bookingMinimumMinutes = 45;
constexpr int minutesPerDay = 24 * 60;

// Accepts any integer, negative ones too, so range checks are left to the caller. An empty part
// fails: "10:" splits into "10" and an empty text, and the second throws.
int readTimePart(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("Invalid number: \"%1\"").arg(part).toStdString());
    return value;
}

// The close of a store as "H" or "H:mm" in range; none otherwise, with a debug line when asked.
// A part that is not an integer throws.
std::optional<TimeOfDay> readCloseTime(const QString &close, bool logFaults)
{
    const QStringList parts = close.split(QLatin1Char(':'));
    if (parts.size() != 1 && parts.size() != 2) {
        if (logFaults)
            qCDebug(spaLog).noquote()
                << QStringLiteral("Lỗi: Định dạng thời gian kết thúc không hợp lệ: ") + close;
        return std::nullopt;
    }
    const int hour = readTimePart(parts[0]);
    const int minute = parts.size() == 2 ? readTimePart(parts[1]) : 0;
    // Hour 24 is refused, so a close at midnight cannot be written as "24"; the latest one
    // accepted is "23:59".
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        if (logFaults)
            qCDebug(spaLog).noquote()
                << QStringLiteral("Lỗi: Thời gian kết thúc không hợp lệ: ") + close;
        return std::nullopt;
    }
    return TimeOfDay{hour, minute};
}

// Both ends are inclusive, but the grid is anchored at first, so last appears only if it lies a
// multiple of 15 minutes away. From 10:45 to 11:20 gives 10:45, 11:00 and 11:15.
QList<TimeOfDay> stepsBetween(int first, int last)
{
    QList<TimeOfDay> steps;
    for (int at = first; at <= last; at += bookingStepMinutes)
        if (at < minutesPerDay)
            steps.append(TimeOfDay::fromMinutes(at));
    return steps;
}

} // namespace

TimeOfDay parseTimeOfDay(const QString &text)
{
    try {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() == 1)
            return {readTimePart(parts[0]), 0};
        if (parts.size() == 2)
            return {readTimePart(parts[0]), readTimePart(parts[1])};
        throw std::invalid_argument("Chuỗi không hợp lệ");
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << QStringLiteral("Lỗi parseTimeOfDay: ") +
                                         QString::fromUtf8(error.what());
        // Rethrows the same exception after logging, so the caller still has to handle it.
        throw;
    }
}

QList<TimeOfDay> getTimeOptionsFromString(const QString &start, const QString &close)
{
    try {
        const TimeOfDay from = parseTimeOfDay(start);
        const std::optional<TimeOfDay> closing = readCloseTime(close, true);
        if (!closing)
            return {};
        // For a close of "22:30" this is 1350 - 45 = 1305, or 21:45, the latest start offered.
        const int last = closing->minutes() - bookingMinimumMinutes;
        if (last < 0) {
            qCDebug(spaLog).noquote()
                << QStringLiteral("Lỗi: Thời gian kết thúc sau khi trừ 45 phút nhỏ hơn 00:00");
            return {};
        }
        // With that close, a start of "22" is 1320 and exceeds 1305, so 21:45 is the only option.
        // An hour beyond the day, such as "30", also ends up here, as the start is not
        // range-checked.
        if (from.minutes() > last)
            return {TimeOfDay::fromMinutes(last)};
        return stepsBetween(from.minutes(), last);
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << QStringLiteral("Lỗi khi tạo danh sách giờ: ") +
                                         QString::fromUtf8(error.what());
        return {};
    }
}

QList<TimeOfDay> getTimeOptionsFromTime(TimeOfDay start, const QString &close)
{
    try {
        // False silences only the shape and range messages; a part that is not an integer still
        // throws and is logged in the catch below.
        const std::optional<TimeOfDay> closing = readCloseTime(close, false);
        if (!closing)
            return {};
        const int first = start.minutes() + bookingMinimumMinutes;
        // Starting at 22:00 with a close of "22:30", first is 1365 against 1350, so the close
        // itself is offered although it leaves less than 45 minutes. Starting at 21:45, first
        // equals the close and the grid yields just 22:30.
        if (first > closing->minutes())
            return {*closing};
        return stepsBetween(first, closing->minutes());
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << QStringLiteral("Lỗi khi tạo danh sách giờ: ") +
                                         QString::fromUtf8(error.what());
        return {};
    }
}

// Pads both parts to two digits, so 9:05 becomes "09:05".
QString formatTime(TimeOfDay time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute, 2, 10, QLatin1Char('0'));
}

} // namespace zara::spa
