#pragma once

#include "core/personal_dashboard/personal_dashboard_event.h"
#include "core/personal_dashboard/personal_dashboard_state.h"
#include "data/models/personal_dashboard.h"
#include "platform/hydrated_bloc.h"

#include <memory>
#include <variant>

namespace zara {

class ConnectivityChecker;
class PersonalDashboardRepository;
class Preferences;

// The user's personal dashboard configuration (which home sections show), app-wide and kept
// through logout. A fetch asks the connectivity checker first: online it loads the
// configuration and keeps its JSON text in the preference "perDashboard"; offline it uses that
// copy. The last loaded configuration is also kept in the persisted state storage under
// "PersonalDashboardBloc" ({"personal_dashboard": ...}), so the home screen shows it at once on
// the next start; only the preference copy serves the offline branch.
class PersonalDashboardBloc final
    : public HydratedBloc<FetchPersonalDashboard, PersonalDashboardState>
{
public:
    static constexpr const char *preferenceKey = "perDashboard";
    static constexpr const char *noCachedConfigurationMessage =
        "No internet and no cached personal dashboard";

    PersonalDashboardBloc(std::shared_ptr<PersonalDashboardRepository> repository,
                          std::shared_ptr<ConnectivityChecker> connectivity,
                          Preferences &preferences, std::shared_ptr<StateStorage> storage,
                          QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("PersonalDashboardBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const PersonalDashboardState &state) const override;
    std::optional<PersonalDashboardState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();

    std::shared_ptr<PersonalDashboardRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    Preferences &m_preferences;
};

} // namespace zara
