#pragma once

#include <QString>

class QObject;

namespace zara {

// The language of the kit's own texts at a place of the screen tree: Vietnamese while the kit's
// table there is the Vietnamese one ("vi-VN"), English otherwise.
struct KitTexts final
{
    static bool vietnamese(const QObject *context);
    // vi or en, as the kit's table at context says.
    static QString pick(const QObject *context, const QString &vi, const QString &en);
    // The speech locale id of the kit's table at context: "vi-VN" or "en_US".
    static QString localeId(const QObject *context);
};

} // namespace zara
