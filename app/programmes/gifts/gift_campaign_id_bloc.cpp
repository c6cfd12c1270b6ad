/*
 * Loads a single campaign by id and keeps its last loaded state in storage. The id travels from
 * the event into the repository call, and the answer has the same model type as the full list. The
 * storage name and key differ from those of the list, so the two saved states stay apart.
 */
#include "programmes/gifts/gift_campaign_id_bloc.h"

#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/programmes_log.h"

namespace zara::programmes {

namespace {

// Written by store and looked up by restore; under a changed key, a state saved earlier would no
// longer be found.
constexpr const char *kOneCampaignKey = "gift_campaign_id_model";

} // namespace

GiftCampaignIdBloc::GiftCampaignIdBloc(std::shared_ptr<GiftCampaignRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("GiftCampaignIdBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchGiftCampaignId>([this](FetchGiftCampaignId e) {
        // The id is copied into the inner closure because the event is a parameter of the handler
        // and is gone once the handler returns.
        return fetch([this, id = e.id] { return m_repository->getGiftCampaignId(id); });
    });
}

GiftCampaignIdLoaded GiftCampaignIdShape::loaded(GiftCampaignModel answer)
{
    GiftCampaignIdLoaded loaded;
    loaded.campaignModel = std::move(answer);
    return loaded;
}

std::optional<nlohmann::json> GiftCampaignIdShape::store(const GiftCampaignIdLoaded &loaded)
{
    return nlohmann::json{{kOneCampaignKey, zara::toJson(loaded.campaignModel)}};
}

std::optional<GiftCampaignIdLoaded> GiftCampaignIdShape::restore(const nlohmann::json &json)
{
    // A value that is not an object, lacks the key or holds null under it means there is nothing
    // to restore, and no parsing is tried.
    if (!json.is_object() || !json.contains(kOneCampaignKey) || json[kOneCampaignKey].is_null())
        return std::nullopt;
    try {
        GiftCampaignIdLoaded loaded;
        loaded.campaignModel = zara::fromJson<GiftCampaignModel>(json[kOneCampaignKey]);
        qCDebug(programmesLog).noquote()
            << "Successfully parsed GiftCampaignModel:" << zara::toText(loaded.campaignModel);
        return loaded;
    } catch (const std::exception &error) {
        // A failed read ends here, with its cause in the debug log and an empty result.
        qCDebug(programmesLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::programmes
