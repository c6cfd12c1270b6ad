#pragma once

#include "data/models/personal_dashboard_data.h"
#include "data/record/record.h"

namespace zara {

// The user's personal dashboard configuration, the whole answer.
struct PersonalDashboard
{
    bool success = true;
    std::optional<PersonalDashboardData> data;

    static constexpr auto fields()
    {
        return recordTable("PersonalDashboard", ZARA_FIELD(PersonalDashboard, success, "success"),
                           ZARA_FIELD(PersonalDashboard, data, "data"));
    }
};

} // namespace zara
