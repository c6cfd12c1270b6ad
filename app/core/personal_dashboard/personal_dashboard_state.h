#pragma once

#include "data/models/personal_dashboard.h"

#include <QString>
#include <variant>

namespace zara {

// The states of PersonalDashboardBloc.
//
// Every state carries a configuration; all but the loaded state carry the empty one (success
// true, no data).
struct PersonalDashboardInitial
{
    PersonalDashboard personalDashboard;
    friend bool operator==(const PersonalDashboardInitial &,
                           const PersonalDashboardInitial &) = default;
};
struct PersonalDashboardLoading
{
    PersonalDashboard personalDashboard;
    friend bool operator==(const PersonalDashboardLoading &,
                           const PersonalDashboardLoading &) = default;
};
struct PersonalDashboardLoaded
{
    PersonalDashboard personalDashboard;
    friend bool operator==(const PersonalDashboardLoaded &,
                           const PersonalDashboardLoaded &) = default;
};
struct PersonalDashboardError
{
    PersonalDashboard personalDashboard;
    QString message;
    friend bool operator==(const PersonalDashboardError &,
                           const PersonalDashboardError &) = default;
};
using PersonalDashboardState = std::variant<PersonalDashboardInitial, PersonalDashboardLoading,
                                            PersonalDashboardLoaded, PersonalDashboardError>;

// The configuration a state carries.
const PersonalDashboard &personalDashboardOf(const PersonalDashboardState &state);

} // namespace zara
