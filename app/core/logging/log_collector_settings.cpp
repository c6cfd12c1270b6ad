/*
 * Fills both collector settings from the deployment without checking them; ApiService::sendLog()
 * refuses an empty token or an address that is not https when it posts.
 */
#include "core/logging/log_collector_settings.h"

#include "platform/deployment_settings.h"

namespace zara {

LogCollectorSettings LogCollectorSettings::load()
{
    const QString group = QStringLiteral("logCollector");
    LogCollectorSettings settings;
    settings.baseUrl =
        deploymentSetting("ZARA_LOG_COLLECTOR_URL", group, QStringLiteral("baseUrl"));
    settings.accessToken =
        deploymentSetting("ZARA_LOG_COLLECTOR_TOKEN", group, QStringLiteral("accessToken"));
    return settings;
}

} // namespace zara
