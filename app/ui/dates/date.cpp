/*
 * Writes a number of seconds out in words, taking it apart by division and remainder and starting
 * at the largest unit that is not zero.
 */
#include "ui/dates/date.h"

#include "ui/l10n/kit_texts.h"
#include "ui/l10n/ui_kit_text_table.h"

namespace zara {

namespace {

QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString figure(qint64 v, bool vi, KitText one, KitText many)
{
    // Only exactly 1 takes the singular, so 0 reads as a plural.
    return twoDigits(v) + QLatin1Char(' ') + KitTexts::text(vi, v == 1 ? one : many);
}

} // namespace

QString Date::getTimeFromSeconds(qint64 seconds, const ui::UiKitTextTable &table)
{
    const bool vi = table.id() == QStringLiteral("vi-VN");
    const QString secondText = figure(seconds % 60, vi, KitText::secondOne, KitText::secondMany);
    if (seconds < 60)
        return figure(seconds, vi, KitText::secondOne, KitText::secondMany);
    const QString minuteText =
        figure((seconds / 60) % 60, vi, KitText::minuteOne, KitText::minuteMany);
    if (seconds < 3600)
        return figure(seconds / 60, vi, KitText::minuteOne, KitText::minuteMany) +
               QLatin1Char(' ') + secondText;
    // Hours are not carried into days: 90000 seconds gives 25 hours, 00 minutes and 00 seconds.
    return figure(seconds / 3600, vi, KitText::hourOne, KitText::hourMany) + QLatin1Char(' ') +
           minuteText + QLatin1Char(' ') + secondText;
}

} // namespace zara
