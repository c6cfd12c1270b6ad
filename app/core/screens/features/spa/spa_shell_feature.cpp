#include "core/screens/features/spa/spa_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/spa/spa_screens_wiring.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "spa/spa_logout.h"
#include "spa/spa_module.h"

namespace zara {

ShellFeature spaShellFeature()
{
    ShellFeature feature;
    feature.module = spa::SpaModule::instance();
    feature.initEnv = [] {
        // The spa package resets its persisting state machines and deletes their stored entries
        // in the spa's place of the logout order.
        LogoutResets::global().define(
            QStringLiteral("ListBookingSpaBloc"), [](ProviderScope &scope) {
                spawn(
                    [&scope] {
                        return spa::SpaLogout::resetAtLogout(scope, StateStorage::global());
                    },
                    QStringLiteral("spa reset at logout"));
            });
    };
    feature.install = [](App *app) { SpaScreensWiring::install(app); };
    return feature;
}

} // namespace zara
