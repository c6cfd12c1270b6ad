#pragma once

#include "data/models/language_type.h"

#include <QString>

namespace zara {

// Operations on integers that screens share.
struct IntExtension
{
    // The number with its English ordinal suffix ("1st", "12th", "22nd"), for days of the month.
    static QString enOrder(int value);

    // A number of minutes as whole hours and remaining minutes with their words in lower case:
    // "1 hour 30 minutes" with the English texts, "1 giờ 30 phút" with the Vietnamese ones.
    static QString getHM(int minutes, LanguageType language);
};

} // namespace zara
