#pragma once

#include "data/models/daily_tasks.h"
#include "data/models/dashboard_summary.h"
#include "data/models/mqtt_model.h"

#include <QString>
#include <variant>

namespace zara {

// What every summary dashboard state carries.
struct DashboardOldValues
{
    DashboardSummary dashboardSummary;
    DailyTasks dailyTasks;
    MqttModel mqttModel;

    bool operator==(const DashboardOldValues &) const = default;
};

// Start state: empty counters, no chart, the default (unsuccessful) MQTT configuration.
struct DashboardOldInitial : DashboardOldValues
{
    bool operator==(const DashboardOldInitial &) const = default;
};

struct DashboardOldLoading : DashboardOldValues
{
    bool operator==(const DashboardOldLoading &) const = default;
};

// A fetch has finished (a value whose request failed is the previous one); also the state
// restored from the stored copy.
struct DashboardOldLoaded : DashboardOldValues
{
    bool operator==(const DashboardOldLoaded &) const = default;
};

// The device has no internet connection.
struct DashboardOldError : DashboardOldValues
{
    QString message = QStringLiteral("No internet connection");
    bool operator==(const DashboardOldError &) const = default;
};

using DashboardOldState =
    std::variant<DashboardOldInitial, DashboardOldLoading, DashboardOldLoaded, DashboardOldError>;

inline const DashboardOldValues &dashboardOldValues(const DashboardOldState &state)
{
    return std::visit([](const auto &s) -> const DashboardOldValues & { return s; }, state);
}

} // namespace zara
