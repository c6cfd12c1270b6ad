#pragma once

#include <QString>

namespace zara {

// Where log records are posted and the token that authorises the posts: settings of the
// deployment, read at start from the environment (ZARA_LOG_COLLECTOR_URL,
// ZARA_LOG_COLLECTOR_TOKEN) or else from the user's settings file (group "logCollector", keys
// "baseUrl" and "accessToken").
struct LogCollectorSettings
{
    QString baseUrl;
    QString accessToken;

    static LogCollectorSettings load();
};

} // namespace zara
