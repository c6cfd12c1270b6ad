#pragma once

#include "programmes/gifts/gift_campaign_model.h"

#include <QDate>
#include <optional>

namespace zara::programmes {

// How an end date is coloured: urgent when it is past or at most seven days ahead.
enum class EndDateTone { urgent, normal };

// The tone of an end date "dd-MM-yyyy" seen on today; an empty or unreadable date is normal.
EndDateTone endDateTone(const QString &endDate, const QDate &today);

// What one campaign card shows for the user's stores.
struct StoreFigures
{
    CampaignStore entry;
    qint64 remaining = 0;
    qint64 total = 0;
};
struct CampaignFigures
{
    QList<StoreFigures> stores; // the campaign's stores that the user works in, in its order
    qint64 giftsHandedOut = 0;  // hand-outs of those stores
    qint64 remaining = 0;
    qint64 total = 0;
};

CampaignFigures campaignFiguresOf(const GiftCampaignData &campaign, const QList<qint64> &storeIds);

// The recipients filter: the query within the customer's name (case aside, not trimmed), the
// store by id and the staff member by full name, each when chosen.
QList<ProcessLog> filterLogs(const QList<ProcessLog> &logs, const QString &query,
                             std::optional<qint64> storeId, std::optional<QString> owner);

// The distinct stores of a campaign's quotas and the distinct recorders of its hand-outs, in the
// order of first appearance.
QList<StoreInfo> distinctStores(const GiftCampaignData &campaign);
QStringList distinctOwners(const GiftCampaignData &campaign);

// "*" and the last three characters of a phone; "" for an empty one.
QString maskedPhone(const QString &phone);
// A hand-out's day in local time, "dd-MM-yyyy".
QString giftDateOf(qint64 createdAt);
// The number of items of one hand-out.
qint64 itemsOf(const ProcessLog &log);

} // namespace zara::programmes
