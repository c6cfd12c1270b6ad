/*
 * Turns moments into relative texts and does small calendar sums on them. The text methods that
 * take a kit table or label a chat day read the clock once, then test from the nearest case to the
 * farthest, so the first match decides the text. Words come from the table's language, while
 * numeric patterns go through the default locale. The calendar helpers below are pure functions of
 * their arguments, and the text methods reuse some of them.
 */
#include "ui/dates/date_time_extension.h"

#include "ui/dates/wall_clock.h"
#include "ui/l10n/kit_texts.h"
#include "ui/l10n/ui_kit_text_table.h"

#include <QLocale>

namespace zara {

namespace {

constexpr qint64 kDaySeconds = 24 * 3600;

bool isVietnamese(const ui::UiKitTextTable &table)
{
    return table.id() == QStringLiteral("vi-VN");
}

QString pick(const ui::UiKitTextTable &table, KitText entry)
{
    return KitTexts::text(isVietnamese(table), entry);
}

// Fewer than 60 whole seconds from d to now; every moment after now counts as well.
bool withinMinute(const QDateTime &d, const QDateTime &now)
{
    return d.secsTo(now) < 60;
}

// Numeric patterns in the application's default locale.
QString numeric(const QDateTime &d, const QString &pattern)
{
    return QLocale().toString(d, pattern);
}

QString enOrdinal(int day)
{
    // The last two digits are checked first because 11, 12 and 13 keep "th" although they end in
    // 1, 2 and 3: 12 gives "12th", 22 gives "22nd".
    const int tens = day % 100;
    QString suffix = QStringLiteral("th");
    if (tens < 11 || tens > 13) {
        switch (day % 10) {
        case 1:
            suffix = QStringLiteral("st");
            break;
        case 2:
            suffix = QStringLiteral("nd");
            break;
        case 3:
            suffix = QStringLiteral("rd");
            break;
        default:
            break;
        }
    }
    return QString::number(day) + suffix;
}

} // namespace

QString DateTimeExtension::shortHintTime(const QDateTime &d, const ui::UiKitTextTable &table)
{
    const QDateTime now = WallClock::global().now();
    // This test must come first: it also catches moments after now, so the day and year cases
    // below see only the past.
    if (withinMinute(d, now))
        return pick(table, KitText::justNow);
    if (isSameDate(d, now))
        return numeric(d, QStringLiteral("HH:mm"));
    if (isSameDate(d, previous(now)))
        return pick(table, KitText::yesterday);
    if (d.date().year() == now.date().year())
        return numeric(d, QStringLiteral("dd/MM"));
    return numeric(d, QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeExtension::shortHintDateWithTime(const QDateTime &d,
                                                 const ui::UiKitTextTable &table)
{
    const QDateTime now = WallClock::global().now();
    if (withinMinute(d, now))
        return pick(table, KitText::justNow);
    if (isSameDate(d, now))
        return numeric(d, QStringLiteral("HH:mm"));
    // The clock time leads here, so the day word is the form meant for the middle of a line.
    if (isSameDate(d, previous(now)))
        return numeric(d, QStringLiteral("HH:mm")) + QLatin1Char(' ') +
               pick(table, KitText::yesterdayInLine);
    if (d.date().year() == now.date().year())
        return numeric(d, QStringLiteral("HH:mm dd/MM"));
    return numeric(d, QStringLiteral("HH:mm dd/MM/yyyy"));
}

QString DateTimeExtension::shortHintDateWithTime2(const QDateTime &d,
                                                  const ui::UiKitTextTable &table)
{
    const QDateTime now = WallClock::global().now();
    if (withinMinute(d, now))
        return pick(table, KitText::justNow);
    return numeric(d, QStringLiteral("HH:mm"));
}

QString DateTimeExtension::longHintTime(const QDateTime &d, const ui::UiKitTextTable &table)
{
    const QDateTime now = WallClock::global().now();
    const bool vi = isVietnamese(table);
    // A copy is taken because replace() changes the string in place; "vi-VN" becomes "vi_VN" for
    // QLocale.
    QString localeName = table.id();
    const QLocale locale(localeName.replace(QLatin1Char('-'), QLatin1Char('_')));
    const QString year = QString::number(d.date().year());
    // The future is handled before withinMinute, which would otherwise answer "just now" for every
    // later moment.
    if (d > now) {
        if (isSameDate(d, next(now)))
            return pick(table, KitText::tomorrow);
        if (vi)
            return QStringLiteral("Ngày ") + locale.toString(d, QStringLiteral("dd")) +
                   QLatin1Char(' ') + locale.toString(d, QStringLiteral("MMMM")) +
                   QStringLiteral(", ") + year;
        return locale.toString(d, QStringLiteral("MMMM")) + QLatin1Char(' ') +
               enOrdinal(d.date().day()) + QStringLiteral(", ") + year;
    }
    if (withinMinute(d, now))
        return pick(table, KitText::justNow);
    if (isSameDate(d, now))
        return pick(table, KitText::today);
    if (isSameDate(d, previous(now)))
        return pick(table, KitText::yesterday);
    // For the past, Vietnamese puts the two-digit day before the month name, while English uses an
    // ordinal: day 5 gives "05" in the first and "5th" in the second.
    if (vi)
        return QStringLiteral("Ngày ") + locale.toString(d, QStringLiteral("dd")) +
               locale.toString(d, QStringLiteral(" MMMM")) + QStringLiteral(", ") + year;
    return enOrdinal(d.date().day()) + locale.toString(d, QStringLiteral(" MMMM")) +
           QStringLiteral(", ") + year;
}

QString DateTimeExtension::customChatDateFormat(const QDateTime &d)
{
    const QDateTime now = WallClock::global().now();
    // Both moments are cut to midnight so that the comparisons below look at the day and not at
    // the time.
    const QDateTime day = getDateOnly(d);
    const QDateTime today = getDateOnly(now);
    if (day == today)
        return QStringLiteral("Hôm nay");
    if (day == today.addSecs(-kDaySeconds))
        return QStringLiteral("Hôm qua");
    // No year is shown, and a day after today also ends up here.
    return numeric(d, QStringLiteral("dd/MM"));
}

TimeDifference DateTimeExtension::differenceTime(const QDateTime &d, const QDateTime &other)
{
    // Positive when d is the later moment, which is the order callers must keep.
    const qint64 span = other.msecsTo(d);
    // Whole units cut toward zero, remainders taken into 0 .. divisor - 1.
    const auto wrap = [](qint64 v, qint64 m) { return ((v % m) + m) % m; };
    const qint64 wholeSeconds = span / 1000;
    TimeDifference t;
    // Each field builds on the one before it. For 93780 seconds: days 1; hours 1 * 24 + 26 % 24 =
    // 26; minutes 26 * 60 + 1563 % 60 = 1563; seconds 1563 * 60 + 0 = 93780.
    t.days = wholeSeconds / kDaySeconds;
    t.hours = t.days * 24 + wrap(wholeSeconds / 3600, 24);
    t.minutes = t.hours * 60 + wrap(wholeSeconds / 60, 60);
    t.seconds = t.minutes * 60 + wrap(wholeSeconds, 60);
    return t;
}

bool DateTimeExtension::isSameDate(const QDateTime &d, const QDateTime &other)
{
    return d.date() == other.date();
}

QDateTime DateTimeExtension::previous(const QDateTime &d)
{
    return d.addSecs(-kDaySeconds);
}

QDateTime DateTimeExtension::next(const QDateTime &d)
{
    return d.addSecs(kDaySeconds);
}

QDateTime DateTimeExtension::round30(const QDateTime &d)
{
    const int minute = d.time().minute();
    // Starting from the full hour drops seconds and milliseconds, so 10:44:59 gives 10:30 and
    // 10:45 gives 11:00. Adding seconds carries over midnight: 23:50 gives 00:00 of the next day.
    const QDateTime hour(d.date(), QTime(d.time().hour(), 0));
    if (minute < 15)
        return hour;
    if (minute < 45)
        return hour.addSecs(30 * 60);
    return hour.addSecs(3600);
}

QDateTime DateTimeExtension::getDateOnly(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(0, 0));
}

QDateTime DateTimeExtension::getEndOfDate(const QDateTime &d)
{
    // The last whole second of the day, with milliseconds at zero.
    return QDateTime(d.date(), QTime(23, 59, 59));
}

// Goes back as many days as the weekday's number: a Wednesday, 3, goes back three days to Sunday.
QDateTime DateTimeExtension::firstDayOfWeek(const QDateTime &d)
{
    // Monday 1 .. Sunday 7, so a Sunday goes back a whole week (as the task calendar expects).
    return d.addSecs(-qint64(d.date().dayOfWeek()) * kDaySeconds);
}

} // namespace zara
