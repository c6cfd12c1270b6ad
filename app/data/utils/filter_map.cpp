/*
 * Converts id lists between QVariant form and QList<int> for filter maps.
 */
#include "data/utils/filter_map.h"

namespace zara {

QList<int> FilterMap::idsOf(const QVariant &value)
{
    QList<int> ids;
    for (const QVariant &id : value.toList())
        ids << id.toInt();
    // An entry that does not convert to an integer becomes 0 and is kept.
    return ids;
}

void FilterMap::putIds(QVariantMap &map, const QString &key, const std::optional<QList<int>> &ids)
{
    if (!ids || ids->isEmpty())
        return;
    QVariantList list;
    for (int id : *ids)
        list << id;
    map.insert(key, list);
}

} // namespace zara
