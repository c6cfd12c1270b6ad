#include "programmes/gifts/gift_campaign_bloc.h"

#include "platform/guarded_zone.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/programmes_log.h"

namespace zara::programmes {

namespace {

constexpr const char *kCampaignListKey = "gift_campaign_model";

} // namespace

GiftCampaignBloc::GiftCampaignBloc(std::shared_ptr<GiftCampaignRepository> repository,
                                   std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), GiftCampaignInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchGiftCampaign>([this](FetchGiftCampaign) { return fetch(); });
    on<ResetGiftCampaign>([this](ResetGiftCampaign) -> QCoro::Task<> {
        ++m_resets;
        emit(GiftCampaignInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> GiftCampaignBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    GiftCampaignLoading loading;
    loading.campaignModel = campaignModelOf(state());
    emit(std::move(loading));
    std::optional<GiftCampaignModel> answer;
    QString failure;
    try {
        auto request = m_repository->getGiftCampaigns();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        GiftCampaignError error;
        error.campaignModel = campaignModelOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    GiftCampaignLoaded loaded;
    loaded.campaignModel = std::move(*answer);
    emit(std::move(loaded));
}

std::optional<nlohmann::json> GiftCampaignBloc::toJson(const GiftCampaignState &state) const
{
    const auto *loaded = std::get_if<GiftCampaignLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    return nlohmann::json{{kCampaignListKey, zara::toJson(loaded->campaignModel)}};
}

std::optional<GiftCampaignState> GiftCampaignBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains(kCampaignListKey) || json[kCampaignListKey].is_null())
        return std::nullopt;
    try {
        GiftCampaignLoaded loaded;
        loaded.campaignModel = zara::fromJson<GiftCampaignModel>(json[kCampaignListKey]);
        qCDebug(programmesLog).noquote()
            << "Successfully parsed GiftCampaignModel:" << zara::toText(loaded.campaignModel);
        return loaded;
    } catch (const std::exception &error) {
        qCDebug(programmesLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::programmes
