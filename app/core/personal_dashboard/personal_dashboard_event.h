#pragma once

namespace zara {

// The events of PersonalDashboardBloc.
struct FetchPersonalDashboard
{
};

} // namespace zara
