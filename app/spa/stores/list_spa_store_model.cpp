/*
 * Flattens the typed store list into text maps holding only the id, name and hours. An answer
 * without data gives an empty list.
 */
#include "spa/stores/list_spa_store_model.h"

namespace zara::spa {

QList<QMap<QString, QString>> storeMapsOf(const ListSpaStore &stores)
{
    QList<QMap<QString, QString>> maps;
    if (!stores.data)
        return maps;
    // Keeps a missing hour apart from midnight: 0 becomes "0", an absent one an empty text. A 9
    // becomes "9", which parseTimeOfDay reads as 9:00.
    const auto hourText = [](const std::optional<qint64> &hour) {
        return hour ? QString::number(*hour) : QString();
    };
    for (const StoreData &store : *stores.data) {
        QMap<QString, QString> entry;
        entry.insert(QStringLiteral("id"), QString::number(store.idStore));
        entry.insert(QStringLiteral("name"), store.name);
        entry.insert(QStringLiteral("open_time_hour"), hourText(store.openTimeHour));
        entry.insert(QStringLiteral("close_time_hour"), hourText(store.closeTimeHour));
        maps.append(std::move(entry));
    }
    return maps;
}

} // namespace zara::spa
