/*
 * Feeds the campaign list from the repository and defines how its loaded state is saved and
 * brought back. The constructor ties the fetch event to a repository call that runs through the
 * base's fetch, and the shape's loaded wraps an answer as the loaded state. store and restore work
 * on one shared key, so they must change together.
 */
#include "programmes/gifts/gift_campaign_bloc.h"

#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/programmes_log.h"

namespace zara::programmes {

namespace {

constexpr const char *kCampaignListKey = "gift_campaign_model";

} // namespace

GiftCampaignBloc::GiftCampaignBloc(std::shared_ptr<GiftCampaignRepository> repository,
                                   std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("GiftCampaignBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchGiftCampaign>([this](FetchGiftCampaign) {
        return fetch([this] { return m_repository->getGiftCampaigns(); });
    });
}

GiftCampaignLoaded GiftCampaignShape::loaded(GiftCampaignModel answer)
{
    GiftCampaignLoaded loaded;
    loaded.campaignModel = std::move(answer);
    return loaded;
}

std::optional<nlohmann::json> GiftCampaignShape::store(const GiftCampaignLoaded &loaded)
{
    return nlohmann::json{{kCampaignListKey, zara::toJson(loaded.campaignModel)}};
}

std::optional<GiftCampaignLoaded> GiftCampaignShape::restore(const nlohmann::json &json)
{
    // The checks run before the read because operator[] on a const json needs the key to be there.
    // A null value counts as nothing stored.
    if (!json.is_object() || !json.contains(kCampaignListKey) || json[kCampaignListKey].is_null())
        return std::nullopt;
    try {
        GiftCampaignLoaded loaded;
        loaded.campaignModel = zara::fromJson<GiftCampaignModel>(json[kCampaignListKey]);
        qCDebug(programmesLog).noquote()
            << "Successfully parsed GiftCampaignModel:" << zara::toText(loaded.campaignModel);
        return loaded;
    } catch (const std::exception &error) {
        // Stored data that cannot be read gives no state rather than an exception.
        qCDebug(programmesLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::programmes
