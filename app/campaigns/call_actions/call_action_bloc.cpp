/*
 * Fetches the call actions of one phone stock, publishes each step as a state, and converts loaded
 * states to and from JSON for storage. A fetch emits loading, awaits the repository, then emits
 * loaded or error. A reset raises a counter that the fetch compares after its await, so an answer
 * asked for before the reset changes nothing.
 */
#include "campaigns/call_actions/call_action_bloc.h"

#include "campaigns/call_actions/call_action_repository.h"
#include "campaigns/campaigns_log.h"
#include "platform/guarded_zone.h"

namespace zara::campaigns {

CallActionBloc::CallActionBloc(std::shared_ptr<CallActionRepository> repository,
                               std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), CallActionInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchCallAction>([this](FetchCallAction e) { return fetch(e.idCampaignPhonestock); });
    on<ResetCallAction>([this](ResetCallAction) -> QCoro::Task<> {
        ++m_resets;
        emit(CallActionInitial{});
        co_return;
    });
    // Runs in this constructor's body because virtual calls made from a base constructor would not
    // reach this class's toJson and fromJson.
    hydrate();
}

std::optional<nlohmann::json> CallActionBloc::toJson(const CallActionState &state) const
{
    const auto *loaded = std::get_if<CallActionLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    nlohmann::json stored{{"call_action", zara::toJson(loaded->callAction)}};
    // A missing tag is written as null; fromJson accepts only an integer here, so null reads back
    // as no tag.
    stored["id_campaign_phonestock"] = loaded->idCampaignPhonestock
                                           ? nlohmann::json(*loaded->idCampaignPhonestock)
                                           : nlohmann::json(nullptr);
    return stored;
}

std::optional<CallActionState> CallActionBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find("call_action");
    if (it == json.end() || it->is_null())
        return std::nullopt;
    CallActionLoaded restored{zara::fromJson<CallAction>(*it), std::nullopt};
    const auto tag = json.find("id_campaign_phonestock");
    if (tag != json.end() && tag->is_number_integer())
        restored.idCampaignPhonestock = tag->get<qint64>();
    return CallActionState(std::move(restored));
}

QCoro::Task<> CallActionBloc::fetch(qint64 idCampaignPhonestock)
{
    // Both are taken before the await: the bloc may be destroyed or reset while the answer is on
    // its way.
    std::weak_ptr<bool> alive = m_alive;
    const int resets = m_resets;
    const auto [previous, previousTag] = std::visit(
        [](const auto &s) { return std::make_pair(s.callAction, s.idCampaignPhonestock); },
        state());
    emit(CallActionLoading{previous, previousTag});
    std::optional<CallAction> answer;
    QString failure;
    try {
        auto asking = m_repository->getCallAction(idCampaignPhonestock);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // The alive test must come first, since m_resets may be read only while the bloc still exists.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qCDebug(lcCampaigns).noquote() << "CallActionBloc: the fetch failed:" << failure;
        // Read again rather than reusing previous, as another fetch may have finished meanwhile:
        // if 8 loaded while 7 was pending and 7 then fails, the error carries the record of 8,
        // tagged 8.
        const auto [held, heldTag] = std::visit(
            [](const auto &s) { return std::make_pair(s.callAction, s.idCampaignPhonestock); },
            state());
        emit(CallActionError{held, heldTag, failure});
        co_return;
    }
    emit(CallActionLoaded{std::move(*answer), idCampaignPhonestock});
}

} // namespace zara::campaigns
