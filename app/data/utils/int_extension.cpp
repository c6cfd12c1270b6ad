/*
 * Turns plain integers into display texts: a number with its English ordinal ending, and a minute
 * count split into hours and minutes with their words.
 */
#include "data/utils/int_extension.h"

namespace zara {

QString IntExtension::enOrder(int value)
{
    const char *suffix = "th";
    if (value != 11 && value != 12 && value != 13) {
        // The C++ remainder takes the sign of the value, so adding 10 first keeps the digit in
        // 0..9.
        switch (((value % 10) + 10) % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(value) + QLatin1String(suffix);
}

QString IntExtension::getHM(int minutes, LanguageType language)
{
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    QString hourWord;
    QString minuteWord;
    if (language == LanguageType::vi) {
        hourWord = QStringLiteral("Giờ");
        minuteWord = QStringLiteral("Phút");
    } else {
        // Each word follows its own number: 61 gives "1 hour 1 minute", 120 gives "2 hours 0
        // minutes".
        hourWord = hours == 1 ? QStringLiteral("Hour") : QStringLiteral("Hours");
        minuteWord = rest == 1 ? QStringLiteral("Minute") : QStringLiteral("Minutes");
    }
    return QStringLiteral("%1 %2 %3 %4")
        .arg(hours)
        .arg(hourWord.toLower())
        .arg(rest)
        .arg(minuteWord.toLower());
}

} // namespace zara
