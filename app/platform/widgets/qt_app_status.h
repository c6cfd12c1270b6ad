#pragma once

#include "platform/lifecycle/app_status.h"

#include <QNetworkInformation>
#include <optional>

namespace zara {

// The app status over Qt: the life cycle follows the application state (active, inactive,
// hidden, suspended) and the internet status follows the system's network reachability. Only
// full reachability counts as online; a local or site-only network does not reach the
// internet. The internet status is unknown until the program's first frame stands (when the
// backend loads) and stays unknown without a network information backend.
class QtAppStatus final : public AppStatus
{
    Q_OBJECT
public:
    explicit QtAppStatus(QObject *parent = nullptr);

    static AppLifecycle lifecycleFor(Qt::ApplicationState state);
    // Nothing for an unknown reachability.
    static std::optional<bool> onlineFor(QNetworkInformation::Reachability reachability);

private:
    void followNetwork();
    void reachabilityChanged(QNetworkInformation::Reachability reachability);
};

} // namespace zara
