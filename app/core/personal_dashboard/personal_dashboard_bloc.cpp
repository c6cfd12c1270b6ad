/*
 * Loads the dashboard configuration on request and turns the outcome into states. A fetch goes
 * from Loading to Loaded or Error, with the choice between server and offline copy left to
 * fetchWithOfflineCopy. Separately, toJson and fromJson translate the loaded state for the
 * persisted storage.
 */
#include "core/personal_dashboard/personal_dashboard_bloc.h"

#include "core/pickers/offline_copy.h"
#include "data/personal_dashboard/personal_dashboard_repository.h"
#include "platform/connectivity/connectivity_checker.h"

#include <QDebug>

namespace zara {

const PersonalDashboard &personalDashboardOf(const PersonalDashboardState &state)
{
    // The spelled-out return type keeps this a reference into state, so the result must not
    // outlive the state passed in.
    return std::visit(
        [](const auto &s) -> const PersonalDashboard & { return s.personalDashboard; }, state);
}

PersonalDashboardBloc::PersonalDashboardBloc(
    std::shared_ptr<PersonalDashboardRepository> repository,
    std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
    std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), PersonalDashboardInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
    , m_preferences(preferences)
{
    on<FetchPersonalDashboard>(
        [this](FetchPersonalDashboard) -> QCoro::Task<> { co_await fetch(); });
    // Called in this constructor's body because virtual calls made while the base is under
    // construction would not reach the overrides below.
    hydrate();
}

QCoro::Task<> PersonalDashboardBloc::fetch()
{
    emit(PersonalDashboardLoading{});
    // The machine may be gone when a wait ends; the services stay alive for the running waits.
    // (The task is made before it is awaited: temporaries inside an awaited expression are not
    // safe with this compiler.)
    auto refresh = fetchWithOfflineCopy<PersonalDashboard>(
        m_alive, m_connectivity,
        [repository = m_repository] { return repository->getConfigPersonalDashboard(); },
        OfflineCopy(m_preferences, QString::fromLatin1(preferenceKey), typeName()),
        QString::fromLatin1(noCachedConfigurationMessage),
        QStringLiteral("Cached personal dashboard unreadable: "));
    const auto outcome = co_await std::move(refresh);
    // Without an outcome nothing is emitted and no member is touched, as this object may already
    // be destroyed.
    if (!outcome)
        co_return;
    if (const auto *config = std::get_if<PersonalDashboard>(&*outcome))
        emit(PersonalDashboardLoaded{*config});
    else
        emit(PersonalDashboardError{{}, std::get<QString>(*outcome)});
}

std::optional<nlohmann::json>
PersonalDashboardBloc::toJson(const PersonalDashboardState &state) const
{
    // Only Loaded yields JSON; the empty configurations of the other states are not offered for
    // saving. The zara:: prefix is needed because the member toJson hides the free function.
    if (const auto *loaded = std::get_if<PersonalDashboardLoaded>(&state))
        return nlohmann::json{{"personal_dashboard", zara::toJson(loaded->personalDashboard)}};
    return std::nullopt;
}

std::optional<PersonalDashboardState>
PersonalDashboardBloc::fromJson(const nlohmann::json &json) const
{
    try {
        const auto it = json.is_object() ? json.find("personal_dashboard") : json.end();
        // The object test comes first, so the iterator is dereferenced only for a key that was
        // found. An array, {} and {"personal_dashboard": null} all give nullopt.
        if (!json.is_object() || it == json.end() || it->is_null()) {
            qDebug().noquote() << "Missing or null \"personal_dashboard\" in JSON";
            return std::nullopt;
        }
        return PersonalDashboardLoaded{zara::fromJson<PersonalDashboard>(*it)};
    } catch (const std::exception &error) {
        qDebug().noquote() << "Error parsing JSON in fromJson: " + QString::fromUtf8(error.what());
        qDebug().noquote() << "Stack trace: " + typeName() + "::fromJson";
        return std::nullopt;
    }
}

} // namespace zara
