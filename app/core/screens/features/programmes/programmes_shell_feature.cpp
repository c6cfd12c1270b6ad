#include "core/screens/features/programmes/programmes_shell_feature.h"

#include "core/controllers/logout_resets.h"
#include "core/screens/features/programmes/programme_screens_wiring.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "programmes/programmes_logout.h"
#include "programmes/programmes_module.h"

namespace zara {

ShellFeature programmesShellFeature()
{
    ShellFeature feature;
    feature.module = programmes::ProgrammesModule::instance();
    feature.initEnv = [] {
        // The gift package resets its state machines and deletes their stored entries in the
        // programmes' place of the logout order.
        LogoutResets::global().define(QStringLiteral("CheckInBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return programmes::ProgrammesLogout::resetAtLogout(scope,
                                                                       StateStorage::global());
                },
                QStringLiteral("programme reset at logout"));
        });
    };
    feature.install = [](App *app) { ProgrammeScreensWiring::install(app); };
    return feature;
}

} // namespace zara
