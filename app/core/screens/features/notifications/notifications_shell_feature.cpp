#include "core/screens/features/notifications/notifications_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/notifications/notification_shell_bridge.h"
#include "notifications/notifications_logout.h"
#include "notifications/notifications_module.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"

namespace zara {

ShellFeature notificationsShellFeature()
{
    ShellFeature feature;
    feature.module = notifications::NotificationsModule::instance();
    feature.initEnv = [] {
        NotificationShellBridge::registerScreens();
        // Each list machine in its place of the logout order; the statistics go with the
        // centre's list. Their stored entries are deleted.
        for (const QString &machine : notifications::NotificationsLogout::listMachines()) {
            LogoutResets::global().define(machine, [machine](ProviderScope &scope) {
                spawn(
                    [machine, &scope] {
                        return notifications::NotificationsLogout::resetAtLogout(
                            machine, scope, StateStorage::global());
                    },
                    QStringLiteral("notification reset at logout"));
            });
        }
    };
    return feature;
}

} // namespace zara
