/*
 * Works out what the campaign card and the recipients screen show, from campaign data already
 * read. The functions are free of shared state and leave their input unchanged. The lists from
 * distinctStores and distinctOwners hold values that filterLogs can take, the store by its id and
 * the owner by full name.
 */
#include "programmes/gifts/gift_campaign_figures.h"

#include <QDateTime>

namespace zara::programmes {

EndDateTone endDateTone(const QString &endDate, const QDate &today)
{
    if (endDate.isEmpty())
        return EndDateTone::normal;
    const QDate end = QDate::fromString(endDate, QStringLiteral("dd-MM-yyyy"));
    // This check has to come before daysTo, which returns 0 for an invalid date and would make it
    // urgent.
    if (!end.isValid())
        return EndDateTone::normal;
    // Seen on 10-05-2024, an end of 17-05-2024 is 7 days ahead and urgent, 18-05-2024 is 8 and
    // normal; a past date gives a negative number and is urgent.
    return today.daysTo(end) <= 7 ? EndDateTone::urgent : EndDateTone::normal;
}

CampaignFigures campaignFiguresOf(const GiftCampaignData &campaign, const QList<qint64> &storeIds)
{
    CampaignFigures figures;
    QList<qint64> listed;
    for (const CampaignStore &entry : campaign.statistic.stores) {
        if (!storeIds.contains(entry.store.id))
            continue;
        // Sums start at zero for each entry: products with 4 of 10 and 1 of 5 left give remaining
        // 5 and total 15. A store without products is still listed, with zeros.
        StoreFigures store{entry, 0, 0};
        for (const CampaignProduct &product : entry.products) {
            store.remaining += product.remainQuantity;
            store.total += product.quantity;
        }
        figures.remaining += store.remaining;
        figures.total += store.total;
        figures.stores.append(store);
        listed.append(entry.store.id);
    }
    // Counts log entries, not items, and only for stores listed above: a hand-out in one of the
    // user's stores that has no quota here is left out.
    for (const ProcessLog &log : campaign.processLog)
        if (listed.contains(log.store.id))
            ++figures.giftsHandedOut;
    return figures;
}

QList<ProcessLog> filterLogs(const QList<ProcessLog> &logs, const QString &query,
                             std::optional<qint64> storeId, std::optional<QString> owner)
{
    const QString needle = query.toLower();
    QList<ProcessLog> shown;
    for (const ProcessLog &log : logs) {
        // An empty query is contained in every name, so it filters nothing.
        if (!log.customerName.toLower().contains(needle))
            continue;
        if (storeId && log.store.id != *storeId)
            continue;
        // Once an owner is chosen, a log without a creator cannot match and is dropped.
        if (owner && (!log.creator || log.creator->fullName != *owner))
            continue;
        shown.append(log);
    }
    return shown;
}

QList<StoreInfo> distinctStores(const GiftCampaignData &campaign)
{
    QList<StoreInfo> stores;
    for (const CampaignStore &entry : campaign.statistic.stores)
        if (!stores.contains(entry.store))
            stores.append(entry.store);
    return stores;
}

QStringList distinctOwners(const GiftCampaignData &campaign)
{
    QStringList owners;
    // Names are compared, not ids, so two staff members with the same full name share one entry.
    for (const ProcessLog &log : campaign.processLog)
        if (log.creator && !owners.contains(log.creator->fullName))
            owners.append(log.creator->fullName);
    return owners;
}

QString maskedPhone(const QString &phone)
{
    if (phone.isEmpty())
        return {};
    return QLatin1Char('*') + phone.right(3);
}

QString giftDateOf(qint64 createdAt)
{
    // createdAt is in seconds and Qt wants milliseconds. Day and month are padded to two digits,
    // as in "05-03-2024".
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(createdAt * 1000);
    const QDate day = when.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year());
}

qint64 itemsOf(const ProcessLog &log)
{
    qint64 items = 0;
    for (const ProcessLogProduct &product : log.products)
        items += product.sendQuantity;
    return items;
}

} // namespace zara::programmes
