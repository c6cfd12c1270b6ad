/*
 * Gathers the two shell controllers' modules and the features' modules into one registry and
 * passes the start-up steps on to them. initEnv has to come first, because it fills the list that
 * inject and localizationsDelegates walk; before it they find an empty one. installScreens is
 * static and asks for a fresh feature list, so it uses nothing the registry holds.
 */
#include "core/screens/modules/app_modules.h"

#include "auth/auth_module.h"
#include "core/modules/core_module.h"
#include "core/modules/inject_all.h"
#include "core/screens/controllers/app_auth_controller.h"
#include "core/screens/controllers/app_core_controller.h"
#include "core/screens/features/bookings/bookings_shell_feature.h"
#include "core/screens/features/calling/calling_shell_feature.h"
#include "core/screens/features/campaigns/campaigns_shell_feature.h"
#include "core/screens/features/chatting/chatting_shell_feature.h"
#include "core/screens/features/customers/customers_shell_feature.h"
#include "core/screens/features/menu/menu_shell_feature.h"
#include "core/screens/features/notifications/notifications_shell_feature.h"
#include "core/screens/features/orders/orders_shell_feature.h"
#include "core/screens/features/programmes/programmes_shell_feature.h"
#include "core/screens/features/spa/spa_shell_feature.h"
#include "core/screens/features/tasks/tasks_shell_feature.h"
#include "core/screens/features/tickets/tickets_shell_feature.h"
#include "dashboard/dashboard_module.h"
#include "platform/service_locator.h"
#include "ui/l10n/ui_kit_texts.h"

namespace zara {

namespace {

// The features in the order of the module list; each shell folder makes its own entry, and a
// feature without screens of the shell's gives only its module.
std::vector<ShellFeature> shellFeatures()
{
    return {callingShellFeature(),
            campaignsShellFeature(),
            chattingShellFeature(),
            customersShellFeature(),
            {dashboard::DashboardModule::instance(), {}, {}},
            menuShellFeature(),
            notificationsShellFeature(),
            ordersShellFeature(),
            programmesShellFeature(),
            spaShellFeature(),
            tasksShellFeature(),
            ticketsShellFeature(),
            bookingsShellFeature()};
}

} // namespace

void AppModules::initEnv()
{
    const std::vector<ShellFeature> features = shellFeatures();
    for (const ShellFeature &feature : features) {
        // A hook can be absent, as the dashboard's entry with only its module shows, so it is
        // tested before the call. This loop stands ahead of the early return below and so runs at
        // each start-up.
        if (feature.initEnv)
            feature.initEnv();
    }
    if (!m_modules.empty()) {
        // A later start-up of the same registry (after the services were reset) finds the
        // controllers it made the first time.
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<CoreController>())
            locator.registerSingleton<CoreController>(m_coreController);
        if (!locator.isRegistered<AuthController>())
            locator.registerSingleton<AuthController>(m_authController);
        // The modules made the first time stay in use; on this path the feature list built above
        // has served only for its initEnv hooks.
        return;
    }
    m_coreController = std::make_shared<AppCoreController>(true);
    m_authController = std::make_shared<AppAuthController>();
    auto core = CoreModule::newInstance(m_coreController);
    auto auth = AuthModule::newInstance(m_authController);
    // Core and auth take the first two places and the features follow in the order of
    // shellFeatures. injectAll receives the list in this order, and the text tables are collected
    // in it.
    m_modules = {core, auth};
    for (const ShellFeature &feature : features)
        m_modules.push_back(feature.module);
}

QCoro::Task<> AppModules::inject()
{
    co_await injectAll(m_modules);
}

void AppModules::installScreens(App *app)
{
    for (const ShellFeature &feature : shellFeatures()) {
        if (feature.install)
            feature.install(app);
    }
}

LocalizationsDelegates AppModules::localizationsDelegates() const
{
    LocalizationsDelegates delegates;
    for (const auto &module : m_modules) {
        if (auto delegate = module->localizationsDelegate())
            delegates.push_back(std::move(delegate));
    }
    // App::applyLanguage puts AppLocalization's table in front of this list, so the whole order is
    // application, modules, UI kit.
    delegates.push_back(ui::UiKitTexts::delegate());
    return delegates;
}

} // namespace zara
