/*
 * Fetches the contact history of one campaign and phone stock, from the backend when online and
 * from a stored preference when not. Each fetch checks the connection, shows a loading state, asks
 * the repository, writes the offline copy and then emits the answer. The member m_shown records
 * whose history the state holds, and it is set before the matching state is emitted, because
 * toJson reads it. After every wait the fetch tests that the bloc still lives and that no reset
 * came in.
 */
#include "campaigns/history/history_contact_bloc.h"

#include "campaigns/campaigns_log.h"
#include "campaigns/history/history_contact_repository.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/store/preferences.h"

namespace zara::campaigns {

namespace {

constexpr const char *kHistoryField = "history_contact";
constexpr const char *kCampaignField = "id_campaign";
constexpr const char *kPhoneStockField = "campaign_phone_stock_id";

} // namespace

HistoryContactBloc::HistoryContactBloc(std::shared_ptr<HistoryContactRepository> repository,
                                       std::shared_ptr<ConnectivityChecker> connectivity,
                                       Preferences &preferences,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), HistoryContactInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
    , m_preferences(preferences)
{
    on<FetchHistoryContact>([this](FetchHistoryContact e) { return fetch(e); });
    on<ResetHistoryContact>([this](ResetHistoryContact) -> QCoro::Task<> {
        // Fetches under way hold the old count and stop at their next test.
        ++m_resets;
        // Cleared before the emit, so that the empty start state belongs to no phone stock.
        m_shown.reset();
        emit(HistoryContactInitial{});
        co_return;
    });
    hydrate();
}

std::optional<nlohmann::json> HistoryContactBloc::toJson(const HistoryContactState &state) const
{
    const auto *loaded = std::get_if<HistoryContactLoaded>(&state);
    // A history whose owner is unknown is not stored, since fromJson would refuse it without the
    // two ids.
    if (!loaded || !m_shown)
        return std::nullopt;
    return nlohmann::json{{kHistoryField, zara::toJson(loaded->model)},
                          {kCampaignField, m_shown->first},
                          {kPhoneStockField, m_shown->second}};
}

std::optional<HistoryContactState> HistoryContactBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto history = json.find(kHistoryField);
    const auto campaign = json.find(kCampaignField);
    const auto phoneStock = json.find(kPhoneStockField);
    // Both ids must be whole numbers; an id kept as the text "12" refuses the entry.
    if (history == json.end() || history->is_null() || campaign == json.end() ||
        phoneStock == json.end() || !campaign->is_number_integer() ||
        !phoneStock->is_number_integer())
        return std::nullopt;
    // Converted before m_shown is set, so that a conversion that throws leaves m_shown as it was.
    auto model = zara::fromJson<HistoryContactModel>(*history);
    // The restored pair lets the first fetch of the same phone stock keep the restored list while
    // loading.
    m_shown = Pair{campaign->get<qint64>(), phoneStock->get<qint64>()};
    return HistoryContactState(HistoryContactLoaded{std::move(model)});
}

QCoro::Task<> HistoryContactBloc::fetch(FetchHistoryContact event)
{
    std::weak_ptr<bool> alive = m_alive;
    // Taken before the first wait, so that one value serves all three tests below.
    const int resets = m_resets;
    const Pair pair{event.idCampaign, event.idCampaignPhonestock};
    auto check = isOnline(m_connectivity);
    const bool online = co_await std::move(check);
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!online) {
        emitOfflineCopy(pair);
        co_return;
    }
    // The list shown stays while loading, unless it is another phone stock's.
    HistoryContactModel shown = m_shown == pair ? historyOf(state()) : HistoryContactModel{};
    // Set only after the comparison above, which needs the old pair. With 7 and 12 shown, a fetch
    // for 7 and 13 starts from an empty list.
    m_shown = pair;
    emit(HistoryContactLoading{std::move(shown)});
    std::optional<HistoryContactModel> answer;
    QString failure;
    try {
        // The repository takes the phone stock first, the reverse of Pair; both are qint64, so the
        // compiler would not notice a swap.
        auto asking = m_repository->getHistoryContact(event.idCampaignPhonestock, event.idCampaign);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qCDebug(lcCampaigns).noquote() << "HistoryContactBloc: the fetch failed:" << failure;
        m_shown = pair;
        emit(HistoryContactError{HistoryContactModel{}, failure});
        co_return;
    }
    // Both ids go into the copy, since one preference serves all phone stocks and each new answer
    // replaces the last.
    const nlohmann::json copy{{kCampaignField, pair.first},
                              {kPhoneStockField, pair.second},
                              {kHistoryField, zara::toJson(*answer)}};
    auto store = m_preferences.setString(QString::fromLatin1(preferenceKey),
                                         QString::fromStdString(copy.dump()));
    co_await std::move(store);
    // Writing the preference was another wait, so a reset may have come in meanwhile.
    if (alive.expired() || resets != m_resets)
        co_return;
    // Set again because another fetch may have changed it during the waits, and toJson must not
    // store this history under the other pair.
    m_shown = pair;
    emit(HistoryContactLoaded{std::move(*answer)});
}

void HistoryContactBloc::emitOfflineCopy(Pair pair)
{
    // Set ahead of both outcomes, so the error state belongs to the requested pair too.
    m_shown = pair;
    const auto stored = m_preferences.getString(QString::fromLatin1(preferenceKey));
    // A missing copy, broken JSON and a copy of another pair all end in the same error state; only
    // the log tells them apart.
    try {
        if (!stored)
            throw std::runtime_error("no offline copy");
        const auto copy = nlohmann::json::parse(stored->toStdString());
        // A missing id reads as null, which equals no number, so it counts as a mismatch. A copy
        // of 7 and 12 is refused when 7 and 13 is asked for.
        if (!copy.is_object() || copy.value(kCampaignField, nlohmann::json()) != pair.first ||
            copy.value(kPhoneStockField, nlohmann::json()) != pair.second)
            throw std::runtime_error("the offline copy is of another phone stock");
        const auto history = copy.find(kHistoryField);
        if (history == copy.end())
            throw std::runtime_error("the offline copy holds no history");
        emit(HistoryContactLoaded{zara::fromJson<HistoryContactModel>(*history)});
    } catch (const std::exception &error) {
        qCDebug(lcCampaigns) << "HistoryContactBloc: offline:" << error.what();
        emit(HistoryContactError{HistoryContactModel{},
                                 QStringLiteral("No offline history for this phone stock")});
    }
}

} // namespace zara::campaigns
