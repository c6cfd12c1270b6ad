#pragma once

#include <QString>

class QObject;

namespace zara {

// The named entries of the kit's own texts.
enum class KitText {
    cancel,
    done,
    searchKeywordsHint,
    noSelector,
    noSelectorFound,
    chosen,
    noCameraTitle,
    noCameraMessage,
    setting,
    calendarSchedule,
    calendarMonth,
    calendarWeek,
    calendarDay,
    editPicture,
    crop,
    rotate,
    flip,
    brush,
    text,
    freeRatio,
    apply,
    typeThenTapPicture,
    justNow,
    today,
    yesterday,
    yesterdayInLine,
    tomorrow,
    secondOne,
    secondMany,
    minuteOne,
    minuteMany,
    hourOne,
    hourMany,
    success,
    failure,
    accept,
    reject,
    recording,
    tapToSpeak,
    images,
    files,
    imageSaveCancelled,
    imageSaved,
    imageSlowNetwork,
    imageNetworkError,
    imageSaveError,
};

// The language of the kit's own texts at a place of the screen tree: Vietnamese while the kit's
// table there is the Vietnamese one ("vi-VN"), English otherwise; and the texts themselves, a
// Vietnamese and an English edition of each entry.
struct KitTexts final
{
    static bool vietnamese(const QObject *context);
    // The entry in the language of the kit's table at context.
    static QString text(const QObject *context, KitText entry);
    static QString text(bool vietnamese, KitText entry);
    // The speech locale id of the kit's table at context: "vi-VN" or "en_US".
    static QString localeId(const QObject *context);
};

} // namespace zara
