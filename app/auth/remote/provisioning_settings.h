#pragma once

#include <QString>

namespace zara {

// Settings of the deployment's provisioning service, shared with that service and never kept in
// the source tree: its base address (environment ZARA_PROVISIONING_URL, or "url" in the group
// "provisioning" of the user's settings file), and the payload cipher's 32-character key and
// 16-character IV (ZARA_PROVISIONING_KEY / "key", ZARA_PROVISIONING_IV / "iv"). The key and IV
// are secrets: nothing logs or shows them.
struct ProvisioningSettings
{
    QString serviceUrl;
    QString key;
    QString iv;

    static ProvisioningSettings load();
};

} // namespace zara
