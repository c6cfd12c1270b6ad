/*
 * Supplies an opener that does nothing; it is created on the first request and then shared by all
 * callers.
 */
#include "platform/device/app_settings_opener.h"

namespace zara {

AppSettingsOpener::~AppSettingsOpener() = default;

void AppSettingsOpener::openAppSettings()
{
}

std::shared_ptr<AppSettingsOpener> AppSettingsOpener::platformOpener()
{
    static const auto opener = std::make_shared<AppSettingsOpener>();
    return opener;
}

} // namespace zara
