#pragma once

#include "core/preloads/dashboard_old_event.h"
#include "core/preloads/dashboard_old_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara {

class ConnectivityChecker;
class PreloadsRepository;

// The home screens' summary after sign-in: the dashboard counters, today's task chart and the
// MQTT configuration with which the home screen connects the real-time client. One fetch loads
// all three, one after another; a failed request keeps its previous value and only reaches the
// debug log. The last loaded state is kept under "DashboardOldBloc" in the persisted state
// storage.
class DashboardOldBloc final : public HydratedBloc<DashboardOldEvent, DashboardOldState>
{
public:
    DashboardOldBloc(std::shared_ptr<PreloadsRepository> repository,
                     std::shared_ptr<ConnectivityChecker> connectivity,
                     std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("DashboardOldBloc"); }

    const DashboardOldValues &values() const { return dashboardOldValues(state()); }

protected:
    std::optional<nlohmann::json> toJson(const DashboardOldState &state) const override;
    std::optional<DashboardOldState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onFetch(FetchDashboardOld event);
    QCoro::Task<> onClear(ClearDashboardOld event);

    std::shared_ptr<PreloadsRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    quint64 m_generation = 0; // raised by a clear; older fetches then emit nothing
};

} // namespace zara
