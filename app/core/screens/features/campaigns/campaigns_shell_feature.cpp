#include "core/screens/features/campaigns/campaigns_shell_feature.h"

#include "campaigns/campaigns_logout.h"
#include "campaigns/campaigns_module.h"
#include "core/controllers/logout_resets.h"
#include "core/screens/features/campaigns/campaign_screens_wiring.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

namespace zara {

ShellFeature campaignsShellFeature()
{
    ShellFeature feature;
    feature.module = campaigns::CampaignsModule::instance();
    feature.initEnv = [] {
        // The campaign package resets its state machines and deletes their stored entries in
        // the campaign list's place of the logout order.
        LogoutResets::global().define(QStringLiteral("CampaignBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return campaigns::CampaignsLogout::resetAtLogout(scope, StateStorage::global(),
                                                                     &Preferences::instance());
                },
                QStringLiteral("campaign reset at logout"));
        });
    };
    feature.install = [](App *app) { CampaignScreensWiring::install(app); };
    return feature;
}

} // namespace zara
