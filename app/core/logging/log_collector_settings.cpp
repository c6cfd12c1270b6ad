#include "core/logging/log_collector_settings.h"

#include <QSettings>

namespace zara {

LogCollectorSettings LogCollectorSettings::load()
{
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zara"),
                   QStringLiteral("zara"));
    file.beginGroup(QStringLiteral("logCollector"));
    LogCollectorSettings settings;
    settings.baseUrl = qEnvironmentVariable("ZARA_LOG_COLLECTOR_URL",
                                            file.value(QStringLiteral("baseUrl")).toString());
    settings.accessToken = qEnvironmentVariable(
        "ZARA_LOG_COLLECTOR_TOKEN", file.value(QStringLiteral("accessToken")).toString());
    return settings;
}

} // namespace zara
