#include "programmes/gifts/gift_campaign_id_bloc.h"

#include "platform/guarded_zone.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/programmes_log.h"

namespace zara::programmes {

namespace {

constexpr const char *kOneCampaignKey = "gift_campaign_id_model";

} // namespace

GiftCampaignIdBloc::GiftCampaignIdBloc(std::shared_ptr<GiftCampaignRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), GiftCampaignIdInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchGiftCampaignId>([this](FetchGiftCampaignId e) { return fetch(e.id); });
    on<ResetGiftCampaignId>([this](ResetGiftCampaignId) -> QCoro::Task<> {
        ++m_resets;
        emit(GiftCampaignIdInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> GiftCampaignIdBloc::fetch(qint64 id)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    GiftCampaignIdLoading loading;
    loading.campaignModel = campaignModelOf(state());
    emit(std::move(loading));
    std::optional<GiftCampaignModel> answer;
    QString failure;
    try {
        auto request = m_repository->getGiftCampaignId(id);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        GiftCampaignIdError error;
        error.campaignModel = campaignModelOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    GiftCampaignIdLoaded loaded;
    loaded.campaignModel = std::move(*answer);
    emit(std::move(loaded));
}

std::optional<nlohmann::json> GiftCampaignIdBloc::toJson(const GiftCampaignIdState &state) const
{
    const auto *loaded = std::get_if<GiftCampaignIdLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    return nlohmann::json{{kOneCampaignKey, zara::toJson(loaded->campaignModel)}};
}

std::optional<GiftCampaignIdState> GiftCampaignIdBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains(kOneCampaignKey) || json[kOneCampaignKey].is_null())
        return std::nullopt;
    try {
        GiftCampaignIdLoaded loaded;
        loaded.campaignModel = zara::fromJson<GiftCampaignModel>(json[kOneCampaignKey]);
        qCDebug(programmesLog).noquote()
            << "Successfully parsed GiftCampaignModel:" << zara::toText(loaded.campaignModel);
        return loaded;
    } catch (const std::exception &error) {
        qCDebug(programmesLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::programmes
