/*
 * Runs the dashboard fetch as one coroutine that makes its requests in sequence, gathers the
 * answers in a local copy and emits them together at the end. After each wait it compares the
 * bloc's life and generation with what it noted at the start, so a clear or the bloc's destruction
 * ends it silently. Only the loaded state is turned into JSON, and restoring it needs all three
 * objects.
 */
#include "core/preloads/dashboard_old_bloc.h"

#include "core/preloads/caught_error.h"
#include "data/preloads/preloads_repository.h"
#include "data/record/record_read_error.h"
#include "platform/connectivity/connectivity_checker.h"

#include <QDateTime>
#include <QDebug>

namespace zara {

namespace {

// An absent, null or non-object entry throws an error naming the key; an empty object goes on to
// the record reader.
template <typename R> R requiredRecord(const nlohmann::json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object())
        throw RecordReadError(key, "expected an object");
    return zara::fromJson<R>(*it);
}

// Call it only inside a catch block: elsewhere std::current_exception() is null and the text would
// be "none".
void logFailure(const char *tag)
{
    qDebug().noquote() << QLatin1String(tag) + CaughtError{std::current_exception()}.text();
}

} // namespace

DashboardOldBloc::DashboardOldBloc(std::shared_ptr<PreloadsRepository> repository,
                                   std::shared_ptr<ConnectivityChecker> connectivity,
                                   std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), DashboardOldInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
{
    on<FetchDashboardOld>([this](FetchDashboardOld e) { return onFetch(e); });
    on<ClearDashboardOld>([this](ClearDashboardOld e) { return onClear(e); });
    hydrate();
}

QCoro::Task<> DashboardOldBloc::onFetch(FetchDashboardOld)
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    // The order matters: once alive has expired, reading m_generation would touch a destroyed
    // bloc.
    const auto ended = [&] { return alive.expired() || m_generation != generation; };
    // Local copies keep both services alive in the coroutine even if the bloc is destroyed during
    // a wait.
    auto repository = m_repository;
    auto connectivity = m_connectivity;

    emit(DashboardOldLoading{values()});
    const bool online = co_await isOnline(connectivity);
    if (ended())
        co_return;
    if (!online) {
        emit(DashboardOldError{values()});
        co_return;
    }

    // Each value falls back to what this fetch started with when its own request fails.
    DashboardOldValues result = values();
    // Each request has its own try, so one failure does not skip the rest. If only the daily tasks
    // fail, the result holds a new summary, the old chart and a new MQTT configuration.
    try {
        result.dashboardSummary = co_await repository->getDashboardSummary();
    } catch (...) {
        logFailure("[DashboardSummary] error: ");
    }
    // Checked after a failure as well, since the session may have ended during that wait too.
    if (ended())
        co_return;
    try {
        result.dailyTasks = co_await repository->getDailyTasks(QDateTime::currentDateTime());
    } catch (...) {
        logFailure("[DailyTasks] error: ");
    }
    if (ended())
        co_return;
    try {
        result.mqttModel = co_await repository->getConfigMqtt();
    } catch (...) {
        logFailure("[MqttModel] error: ");
    }
    if (ended())
        co_return;
    // Reached even when all three requests failed; the state then carries the values copied after
    // the connectivity check.
    emit(DashboardOldLoaded{std::move(result)});
}

QCoro::Task<> DashboardOldBloc::onClear(ClearDashboardOld)
{
    // A fetch that started at generation 0 now finds 1 and returns at its next ended() check.
    ++m_generation;
    emit(DashboardOldInitial{});
    clear();
    co_return;
}

std::optional<nlohmann::json> DashboardOldBloc::toJson(const DashboardOldState &state) const
{
    const auto *loaded = std::get_if<DashboardOldLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    // fromJson requires these same keys, so renaming one makes copies already stored unreadable.
    return nlohmann::json{{"dashboard_summary", zara::toJson(loaded->dashboardSummary)},
                          {"daily_tasks", zara::toJson(loaded->dailyTasks)},
                          {"mqtt_model", zara::toJson(loaded->mqttModel)}};
}

std::optional<DashboardOldState> DashboardOldBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    // A single bad entry throws out of this method, so a partly readable copy never gives a
    // half-filled state.
    DashboardOldLoaded restored;
    restored.dashboardSummary = requiredRecord<DashboardSummary>(json, "dashboard_summary");
    restored.dailyTasks = requiredRecord<DailyTasks>(json, "daily_tasks");
    restored.mqttModel = requiredRecord<MqttModel>(json, "mqtt_model");
    return restored;
}

} // namespace zara
