/*
 * Installs the factory that supplies the programme screens with their dependencies. Each request
 * finds the provider scope around the opening widget and reads the state machines and the handover
 * repository from it, so two screens opened from different places may work on different instances.
 */
#include "core/screens/features/programmes/programme_screens_wiring.h"

#include "core/controllers/core_controller.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/features/programmes/programme_shell_bridge.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "programmes/attendance/check_in_bloc.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/handover/handover_calls.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/screens/programme_screens.h"
#include "programmes/stores/list_store_bloc.h"

#include <QPointer>

namespace zara {

void ProgrammeScreensWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    programmes::ProgrammeScreens::install([root](QWidget *context) {
        programmes::ProgrammeScreensDeps made;
        // If the App is gone or no scope is found, the screens receive default dependencies, so
        // they must cope with empty members.
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.campaigns = ProviderScope::tryRead<programmes::GiftCampaignBloc>(around);
        made.campaign = ProviderScope::tryRead<programmes::GiftCampaignIdBloc>(around);
        made.stores = ProviderScope::tryRead<programmes::ListStoreBloc>(around);
        made.quantities = ProviderScope::tryRead<programmes::ProductQuantityBloc>(around);
        made.handover = programmes::RepositoryHandoverCalls::over(
            ProviderScope::tryRead<programmes::CreateInformationGiftRepository>(around));
        // Made anew for each request, because the bridge keeps a reference to this particular
        // scope. The reference is valid only while the scope lives.
        made.shell = std::make_shared<ProgrammeShellBridge>(*around);
        made.checkIns = ProviderScope::tryRead<programmes::CheckInBloc>(around);
        made.contracts = ProviderScope::tryRead<programmes::ContractBloc>(around);
        // The controller is looked up when a profile is opened, so it may be registered after this
        // factory ran. Until then a request does nothing.
        made.viewUserDetail = [](QWidget *over, const User &user) {
            auto &locator = ServiceLocator::instance();
            if (locator.isRegistered<CoreController>())
                locator.get<CoreController>()->onViewUserDetail(over, user.avatar, user.fullName,
                                                                user.id, user.username);
        };
        // A null context falls back to the App, which was checked above, so there is always a
        // widget to look up the texts from.
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
