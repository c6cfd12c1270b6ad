#pragma once

#include "dashboard/statistics/statistics_states.h"
#include "data/record/record.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/hydrated_bloc.h"
#include "platform/store/preferences.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace zara::dashboard {

// The event of a statistics state machine: the period to fetch, as two local date-times.
struct FetchStatistics
{
    QDateTime from;
    QDateTime to;
    friend bool operator==(const FetchStatistics &, const FetchStatistics &) = default;
};

// What a statistics state machine is made of: its names and the fetch of its repository.
struct StatisticsBlocSetup
{
    QString typeName;       // persisted state key
    QString preferenceKey;  // offline copy of the last answer
    QString persistedField; // key of the record in the persisted state
};

// The shared work of the home statistics state machines. A fetch asks the connectivity checker:
// online it passes through loading (with the previous record), fetches, keeps the answer's JSON
// text as a preference and emits it loaded, or the error state with the empty record; offline
// it emits the stored copy loaded at once, or the error state with the empty record when there
// is no readable copy. Only loaded states are persisted, as {persistedField: record}.
template <typename Model>
class StatisticsBloc : public HydratedBloc<FetchStatistics, StatisticsState<Model>>
{
public:
    using State = StatisticsState<Model>;
    using Fetch = std::function<QCoro::Task<Model>(QDateTime, QDateTime)>;

    StatisticsBloc(StatisticsBlocSetup setup, Fetch fetch,
                   std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                   std::shared_ptr<StateStorage> storage, QObject *parent = nullptr)
        : HydratedBloc<FetchStatistics, State>(std::move(storage), StatisticsInitial<Model>{},
                                               parent)
        , m_setup(std::move(setup))
        , m_fetch(std::move(fetch))
        , m_connectivity(std::move(connectivity))
        , m_preferences(preferences)
    {
        this->template on<FetchStatistics>(
            [this](FetchStatistics event) -> QCoro::Task<> { return handle(std::move(event)); });
        this->hydrate();
    }

    QString typeName() const override { return m_setup.typeName; }

protected:
    std::optional<nlohmann::json> toJson(const State &state) const override
    {
        if (const auto *loaded = std::get_if<StatisticsLoaded<Model>>(&state))
            return nlohmann::json{
                {m_setup.persistedField.toStdString(), zara::toJson(loaded->model)}};
        return std::nullopt;
    }

    std::optional<State> fromJson(const nlohmann::json &json) const override
    {
        if (!json.is_object())
            return std::nullopt;
        const auto it = json.find(m_setup.persistedField.toStdString());
        if (it == json.end() || it->is_null())
            return std::nullopt;
        return State(StatisticsLoaded<Model>{zara::fromJson<Model>(*it)});
    }

private:
    QCoro::Task<> handle(FetchStatistics event)
    {
        std::weak_ptr<bool> alive = this->m_alive;
        auto check = isOnline(m_connectivity);
        const bool online = co_await std::move(check);
        if (alive.expired())
            co_return;
        if (!online) {
            emitStoredCopy();
            co_return;
        }
        this->emit(StatisticsLoading<Model>{modelOf(this->state())});
        std::optional<Model> answer;
        QString failure;
        try {
            auto fetching = m_fetch(event.from, event.to);
            answer = co_await std::move(fetching);
        } catch (...) {
            failure = GuardedZone::describe(std::current_exception());
        }
        if (alive.expired())
            co_return;
        if (!answer) {
            this->emit(StatisticsError<Model>{Model{}, failure});
            co_return;
        }
        const std::string text = zara::toJson<nlohmann::ordered_json>(*answer).dump();
        auto store = m_preferences.setString(m_setup.preferenceKey, QString::fromStdString(text));
        const bool stored = co_await std::move(store);
        if (alive.expired())
            co_return;
        if (!stored) {
            this->emit(StatisticsError<Model>{
                Model{}, QStringLiteral("The offline copy could not be stored")});
            co_return;
        }
        this->emit(StatisticsLoaded<Model>{*answer});
    }

    void emitStoredCopy()
    {
        const auto stored = m_preferences.getString(m_setup.preferenceKey);
        if (!stored) {
            this->emit(StatisticsError<Model>{Model{}, QStringLiteral("No connection and no "
                                                                      "stored figures")});
            return;
        }
        try {
            const auto json = nlohmann::json::parse(stored->toStdString());
            if (!json.is_object())
                throw std::runtime_error("the stored figures are not a JSON object");
            this->emit(StatisticsLoaded<Model>{zara::fromJson<Model>(json)});
        } catch (const std::exception &error) {
            this->emit(
                StatisticsError<Model>{Model{}, QStringLiteral("Stored figures unreadable: ") +
                                                    QString::fromUtf8(error.what())});
        }
    }

    StatisticsBlocSetup m_setup;
    Fetch m_fetch;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    Preferences &m_preferences;
};

} // namespace zara::dashboard
