#pragma once

#include "data/models/personal_dashboard.h"

#include <qcoro/qcorotask.h>

namespace zara {

// The user's personal dashboard configuration. Failures reach the caller as they came.
class PersonalDashboardRepository
{
public:
    virtual ~PersonalDashboardRepository() = default;

    virtual QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() = 0;
};

} // namespace zara
