#pragma once

#include "ui/dates/time_difference.h"

#include <QDateTime>
#include <QString>

namespace zara {

namespace ui {
class UiKitTextTable;
}

// The kit's operations on date-time values: the relative texts of lists, messages and cards, the
// day label of chat separators and the small calendar arithmetic of calendars and forms. Texts
// follow the language of the given kit table (Vietnamese for "vi-VN", English otherwise) and
// compare with the wall clock's now, read once per call. All calendar fields are local.
struct DateTimeExtension
{
    // "Vừa xong" within a minute, "HH:mm" today, "Hôm qua" yesterday, else "dd/MM[/yyyy]".
    static QString shortHintTime(const QDateTime &d, const ui::UiKitTextTable &table);
    // As shortHintTime with the clock time before the day ("HH:mm hôm qua", "HH:mm dd/MM").
    static QString shortHintDateWithTime(const QDateTime &d, const ui::UiKitTextTable &table);
    // "Vừa xong" within a minute, else "HH:mm".
    static QString shortHintDateWithTime2(const QDateTime &d, const ui::UiKitTextTable &table);
    // The date line of cards: "Ngày mai", "Hôm nay", "Hôm qua" or the written-out date.
    static QString longHintTime(const QDateTime &d, const ui::UiKitTextTable &table);
    // The day label of chat date separators; its words are Vietnamese in both languages.
    static QString customChatDateFormat(const QDateTime &d);

    // The span d - other in whole days, hours, minutes and seconds (later moment first).
    static TimeDifference differenceTime(const QDateTime &d, const QDateTime &other);
    static bool isSameDate(const QDateTime &d, const QDateTime &other);
    // d minus or plus 24 hours (a fixed span, not a calendar day).
    static QDateTime previous(const QDateTime &d);
    static QDateTime next(const QDateTime &d);
    // d's hour at minute 0 or 30, or the next full hour, by the nearest half hour.
    static QDateTime round30(const QDateTime &d);
    static QDateTime getDateOnly(const QDateTime &d);
    static QDateTime getEndOfDate(const QDateTime &d);
    // The Sunday before d at the same time of day (a week earlier for a Sunday).
    static QDateTime firstDayOfWeek(const QDateTime &d);
};

} // namespace zara
