/*
 * Reads gift campaigns through the client, for all of them or for one id. Both public calls only
 * prepare a query and await fetch, which logs the outcome and gives failures their common form.
 */
#include "programmes/gifts/gift_campaign_repository.h"

#include "platform/guarded_zone.h"
#include "programmes/programmes_log.h"

#include <stdexcept>

namespace zara::programmes {

GiftCampaignRepositoryImp::GiftCampaignRepositoryImp(std::shared_ptr<HttpClient> http,
                                                     ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<GiftCampaignModel> GiftCampaignRepositoryImp::getGiftCampaigns()
{
    auto request = fetch(QueryParams{});
    auto model = co_await request;
    co_return model;
}

QCoro::Task<GiftCampaignModel> GiftCampaignRepositoryImp::getGiftCampaignId(qint64 id)
{
    QueryParams query;
    query.set(QStringLiteral("id_promotion_campaign"), id);
    auto request = fetch(std::move(query));
    auto model = co_await request;
    co_return model;
}

QCoro::Task<GiftCampaignModel> GiftCampaignRepositoryImp::fetch(QueryParams query)
{
    QString failure;
    try {
        auto request = m_client.getGiftCampaign(std::move(query));
        GiftCampaignModel model = co_await request;
        qCDebug(programmesLog).noquote() << "API response:" << toText(model);
        co_return model;
    } catch (...) {
        // The cause is turned into text inside the handler, where current_exception still refers
        // to it; failure is declared outside the try so that the text outlives it.
        failure = GuardedZone::describe(std::current_exception());
    }
    qCDebug(programmesLog).noquote() << "Error getting gift campaigns:" << failure;
    // The original exception type is lost here: a cause "timeout" arrives as a runtime_error
    // reading "Failed to fetch gift campaigns: timeout".
    throw std::runtime_error("Failed to fetch gift campaigns: " + failure.toStdString());
}

} // namespace zara::programmes
