#include "ui/dates/date.h"

#include "ui/l10n/ui_kit_text_table.h"

namespace zara {

namespace {

QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString figure(qint64 v, bool vi, const char *viWord, const char *en, const char *ens)
{
    const QString word = vi ? QString::fromUtf8(viWord) : QString::fromLatin1(v == 1 ? en : ens);
    return twoDigits(v) + QLatin1Char(' ') + word;
}

} // namespace

QString Date::getTimeFromSeconds(qint64 seconds, const ui::UiKitTextTable &table)
{
    const bool vi = table.id() == QStringLiteral("vi-VN");
    const QString secondText = figure(seconds % 60, vi, "giây", "second", "seconds");
    if (seconds < 60)
        return figure(seconds, vi, "giây", "second", "seconds");
    const QString minuteText = figure((seconds / 60) % 60, vi, "phút", "minute", "minutes");
    if (seconds < 3600)
        return figure(seconds / 60, vi, "phút", "minute", "minutes") + QLatin1Char(' ') +
               secondText;
    return figure(seconds / 3600, vi, "giờ", "hour", "hours") + QLatin1Char(' ') + minuteText +
           QLatin1Char(' ') + secondText;
}

} // namespace zara
