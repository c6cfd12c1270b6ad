#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace zara {

// The id lists of the saved list filters, kept in a filter map as lists of numbers.
struct FilterMap
{
    // The ids a map entry holds.
    static QList<int> idsOf(const QVariant &value);
    // Puts ids under key when there are any; none and an empty list leave the key out.
    static void putIds(QVariantMap &map, const QString &key, const std::optional<QList<int>> &ids);
};

} // namespace zara
