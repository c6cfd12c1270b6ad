/*
 * Collects the provisioning address, key and IV through three separate lookups, each with its own
 * environment name and a key in one shared settings group.
 */
#include "auth/remote/provisioning_settings.h"

#include "platform/deployment_settings.h"

namespace zara {

ProvisioningSettings ProvisioningSettings::load()
{
    const QString group = QStringLiteral("provisioning");
    ProvisioningSettings settings;
    settings.serviceUrl = deploymentSetting("ZARA_PROVISIONING_URL", group, QStringLiteral("url"));
    settings.key = deploymentSetting("ZARA_PROVISIONING_KEY", group, QStringLiteral("key"));
    settings.iv = deploymentSetting("ZARA_PROVISIONING_IV", group, QStringLiteral("iv"));
    return settings;
}

} // namespace zara
